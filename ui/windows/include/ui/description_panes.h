#pragma once

// The description panes of the main window, one a row of DescriptionTable,
// all on one rectangle; at most one shows at a time. Each row's pane is
// Text<number> as the layout numbers them (ui/main_window_layout.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/descriptions.h"
#include "ui/main_window_layout.h"

namespace tarvelo::ui {

inline constexpr int FirstPaneNumber = layout::FirstPaneNumber;
inline constexpr std::size_t PaneCount = DescriptionTable.size();
// Text1 to Text4 are the main window's other text boxes.
static_assert(FirstPaneNumber > 4, "a pane's name is no other control's");

namespace detail {

constexpr std::size_t rowsWithEntry(std::string_view entry)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(DescriptionTable, [entry](const auto& row) { return row.entry == entry; }));
}

// Counted from the first pane: the layout's place for an illness that it
// numbers, the places after them for the others, in the order of their rows.
constexpr std::array<std::size_t, PaneCount> paneIndices()
{
    std::array<std::size_t, PaneCount> index{};
    std::size_t next = layout::PaneOrder.size();
    for (std::size_t row = 0; row < PaneCount; ++row) {
        const auto* const named = std::ranges::find(layout::PaneOrder, DescriptionTable[row].entry);
        index[row] =
            named != layout::PaneOrder.end() ? static_cast<std::size_t>(named - layout::PaneOrder.begin()) : next++;
    }
    return index;
}

constexpr bool eachPaneOnce(const std::array<std::size_t, PaneCount>& indices)
{
    std::array<bool, PaneCount> taken{};
    for (const std::size_t index : indices) {
        if (index >= PaneCount || taken[index]) {
            return false;
        }
        taken[index] = true;
    }
    return true;
}

}  // namespace detail

inline constexpr auto PaneIndices = detail::paneIndices();

// What the layout numbers are illnesses of the consultation, each once, so
// that the panes run from the first number without a gap.
static_assert(std::ranges::all_of(layout::PaneOrder,
                                  [](std::string_view entry) { return detail::rowsWithEntry(entry) == 1; }),
              "every illness that the layout gives a pane is one row of DescriptionTable");
static_assert(detail::eachPaneOnce(PaneIndices), "the layout numbers each illness's pane once");
static_assert(detail::rowsWithEntry(layout::SetApartPaneEntry) == 1,
              "the pane set apart is one row of DescriptionTable");

// The row's pane counted from the first: the order in which the main window
// hides them all.
constexpr std::size_t paneIndexOfRow(std::size_t row)
{
    return PaneIndices[row];
}
// N of the row's pane, Text<N>.
constexpr int paneNumberOfRow(std::size_t row)
{
    return FirstPaneNumber + static_cast<int>(paneIndexOfRow(row));
}
constexpr bool isSetApart(std::size_t row)
{
    return DescriptionTable[row].entry == layout::SetApartPaneEntry;
}

}  // namespace tarvelo::ui
