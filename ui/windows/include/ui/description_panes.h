#pragma once

// The description panes of the main window, derived from the DescriptionTable
// (each row names its pane): Text<FirstPaneNumber> on, one a row, all on one
// rectangle; at most one shows at a time.

#include <algorithm>
#include <cstddef>

#include "core/descriptions.h"

namespace tarvelo::ui {

inline constexpr int FirstPaneNumber = std::ranges::min(DescriptionTable, {}, &DescriptionRow::pane).pane;
inline constexpr std::size_t PaneCount = DescriptionTable.size();
// Text1 to Text4 are the main window's other text boxes.
static_assert(FirstPaneNumber > 4, "a pane's name is no other control's");

// Text<number> of the row's pane, counted from the first: the order in which
// the main window hides them all. core/table_checks.cpp proves it below
// PaneCount and one a row.
constexpr std::size_t paneIndexOfRow(std::size_t row)
{
    return static_cast<std::size_t>(DescriptionTable[row].pane - FirstPaneNumber);
}

}  // namespace tarvelo::ui
