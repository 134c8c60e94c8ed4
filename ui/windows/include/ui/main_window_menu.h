#pragma once

// The main window's menu bar: which item does what. The program builds the
// menus from this table, the screen-reader layer names them from it, and
// tests and benchmarks find items by it (tests/support/menu_items.h says
// which window each item shows).

#include <array>
#include <string_view>

#include "ui/layout.h"

namespace tarvelo::ui {

enum class MenuCommand { UpdateNotice, ShowHelp, ShowSite, ShowAbout, None };

struct MenuItem {
    std::string_view menu;  // the object name of its menu
    std::string_view name;  // its own object name
    std::string_view caption;
    MenuCommand command;  // None for the separator line
};

inline constexpr std::string_view MenuBarName = "меню программы";  // to a screen reader

inline constexpr std::array<layout::Menu, 2> Menus{{
    {"aaa", "загрузить", "дополнение базы заболеваний"},
    {"ooo", "вопросы", "справка, сайт автора и сведения о программе"},
}};

// Left to right, top to bottom. No caption has an access key and no item a
// shortcut key.
inline constexpr std::array<MenuItem, 5> MenuItems{{
    // «из интернет», not «из интернета»: the caption as the users have
    // always seen it.
    {"aaa", "sss", "дополнить из интернет", MenuCommand::UpdateNotice},
    {"ooo", "eee", "справка", MenuCommand::ShowHelp},
    {"ooo", "nnn", "сайт", MenuCommand::ShowSite},
    {"ooo", "yop", "-", MenuCommand::None},  // "-": a separator line
    {"ooo", "kkk", "о программе", MenuCommand::ShowAbout},
}};

inline constexpr std::string_view UpdateNotice = "Дополнить бесплатную базу вы можете раз в 15-30 дней на нашем сайте.";

}  // namespace tarvelo::ui
