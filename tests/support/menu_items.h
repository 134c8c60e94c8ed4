#pragma once

// Which information window each menu item shows, for the tests, the soak and
// the benchmarks that open a window through its item. Stated here rather
// than in the program, which never asks: MainWindow::runMenuCommand is the
// program's own statement, and the menu test checks the program item by item.

#include <string_view>

#include "ui/about_window.h"
#include "ui/help_window.h"
#include "ui/main_window_menu.h"
#include "ui/site_window.h"

namespace tarvelo::uitest {

// The object name of the information window that a command shows, or an
// empty text.
constexpr std::string_view windowShownBy(ui::MenuCommand command)
{
    switch (command) {
    case ui::MenuCommand::ShowHelp:
        return ui::HelpWindow::ObjectName;
    case ui::MenuCommand::ShowSite:
        return ui::SiteWindow::ObjectName;
    case ui::MenuCommand::ShowAbout:
        return ui::AboutWindow::ObjectName;
    case ui::MenuCommand::UpdateNotice:
    case ui::MenuCommand::None:
        break;
    }
    return {};
}

// The item that shows the information window of that object name.
constexpr const ui::MenuItem* itemShowing(std::string_view window)
{
    for (const auto& item : ui::MenuItems) {
        if (!window.empty() && windowShownBy(item.command) == window) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace tarvelo::uitest
