// The menu bar of the main window and the commands behind it.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/main_window.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {

void MainWindow::createMenuBar()
{
    QMenuBar* bar = menuBar();
    // Inside the window, as the layout has it, not in a desktop's global menu.
    bar->setNativeMenuBar(false);

    for (const auto& menuOfBar : Menus) {
        QMenu* menu = bar->addMenu(fromText(menuOfBar.caption));
        menu->setObjectName(fromText(menuOfBar.name));
        menu->menuAction()->setObjectName(fromText(menuOfBar.name));
        for (const auto& item : MenuItems) {
            if (item.menu != menuOfBar.name) {
                continue;
            }
            QAction* action =
                item.command == MenuCommand::None ? menu->addSeparator() : menu->addAction(fromText(item.caption));
            action->setObjectName(fromText(item.name));
            // A separator's caption stays off it: a style would draw it on the line.
            if (item.command != MenuCommand::None) {
                connect(action, &QAction::triggered, this, [this, command = item.command] { runMenuCommand(command); });
            }
        }
    }
}

void MainWindow::runMenuCommand(MenuCommand command)
{
    switch (command) {
    case MenuCommand::UpdateNotice:
        showMessage(this, fromText(UpdateNotice));
        break;
    case MenuCommand::ShowHelp:
        m_help.show();
        break;
    case MenuCommand::ShowSite:
        m_site.show();
        break;
    case MenuCommand::ShowAbout:
        m_about.show();
        break;
    case MenuCommand::None:
        break;
    }
}

}  // namespace tarvelo::ui
