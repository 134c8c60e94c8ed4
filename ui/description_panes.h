#pragma once

// Which pane of the main window shows which description. The layout's panes
// are Text6 to Text17, all on one rectangle; at most one shows at a time.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/descriptions.h"

namespace tarvelo::ui {

struct DescriptionPane {
    std::string_view entry;  // the DescriptionTable row it shows
    int number;              // the pane is Text<number>
};

// In the order of the DescriptionTable's rows.
inline constexpr std::array<DescriptionPane, DescriptionTable.size()> DescriptionPanes{{
    {"тонзиллит", 16},
    {"грипп", 15},
    {"корь", 14},
    {"ларингит", 13},
    {"гепатит", 12},
    {"мононуклеоз", 11},
    {"ангина", 9},
    {"бронхит", 10},
    {"орз", 8},
    {"простуда", 7},
    {"ринит", 6},
    {"отравление", 17},
}};

inline constexpr int FirstPaneNumber = 6;
inline constexpr int LastPaneNumber = FirstPaneNumber + static_cast<int>(DescriptionPanes.size()) - 1;

// Text<number> of the row's pane, counted from Text6: the order in which the
// main window hides them all.
constexpr std::size_t paneIndexOfRow(std::size_t row)
{
    return static_cast<std::size_t>(DescriptionPanes[row].number - FirstPaneNumber);
}

namespace detail {
constexpr bool panesFollowTheDescriptions()
{
    std::array<bool, DescriptionPanes.size()> used{};
    for (std::size_t row = 0; row < DescriptionPanes.size(); ++row) {
        const int number = DescriptionPanes[row].number;
        if (DescriptionPanes[row].entry != DescriptionTable[row].entry || number < FirstPaneNumber ||
            number > LastPaneNumber || used[paneIndexOfRow(row)]) {
            return false;
        }
        used[paneIndexOfRow(row)] = true;
    }
    return true;
}
}  // namespace detail
static_assert(detail::panesFollowTheDescriptions(),
              "one pane a description, in the DescriptionTable's order, each of Text6 to Text17 once");

}  // namespace tarvelo::ui
