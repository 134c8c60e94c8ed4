// The menu bar of the main window and the commands behind it.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "ui/desktop.h"
#include "ui/main_window.h"
#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

void MainWindow::createMenuBar()
{
    auto* bar = new KeyboardMenuBar(this);
    setMenuBar(bar);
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

    // F10 as the desktop has it (ui/desktop.h).
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, bar, [bar] {
        if constexpr (F10 == MenuKey::LightsMenuBar) {
            bar->toggleAsAltDoes();
        } else if (const auto actions = bar->actions(); !actions.isEmpty()) {
            bar->setActiveAction(actions.first());
            if (QMenu* menu = actions.first()->menu(); menu != nullptr && !menu->actions().isEmpty()) {
                menu->setActiveAction(menu->actions().first());
            }
        }
    });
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
