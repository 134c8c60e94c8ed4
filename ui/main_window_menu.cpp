// The menu bar of the main window and the commands behind it.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string_view>

#include "ui/main_window.h"

namespace tarvelo::ui {
namespace {

constexpr std::string_view UpdateNotice = "Дополнить бесплатную базу вы можете раз в 15-30 дней на нашем сайте.";

QMenu* menu(QMenuBar* bar, const char* name, const char* caption)
{
    auto* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* item(QMenu* menu, const char* name, const char* caption)
{
    auto* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

void MainWindow::createMenuBar()
{
    auto* bar = menuBar();
    // Inside the window, as the layout has it, not in a desktop's global menu.
    bar->setNativeMenuBar(false);

    auto* loadMenu = menu(bar, "aaa", "загрузить");
    connect(item(loadMenu, "sss", "дополнить из интернет"), &QAction::triggered, this, &MainWindow::showUpdateNotice);

    auto* questionsMenu = menu(bar, "ooo", "вопросы");
    connect(item(questionsMenu, "eee", "справка"), &QAction::triggered, this, [this] { m_help.show(); });
    connect(item(questionsMenu, "nnn", "сайт"), &QAction::triggered, this, [this] { m_site.show(); });
    auto* separator = questionsMenu->addSeparator();
    separator->setObjectName(QStringLiteral("yop"));
    separator->setText(QStringLiteral("-"));
    connect(item(questionsMenu, "kkk", "о программе"), &QAction::triggered, this, [this] { m_about.show(); });
}

void MainWindow::showUpdateNotice()
{
    showMessage(this, QString::fromUtf8(UpdateNotice));
}

}  // namespace tarvelo::ui
