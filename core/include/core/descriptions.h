#pragma once

// The illnesses: one row each, with everything the program knows of one
// illness but its rules (core/diagnosis_rules.h). A new illness is one row
// here, its text in texts/ and its rules.

#include <array>
#include <optional>
#include <string_view>

#include "texts/texts.h"

namespace tarvelo {

// How the main window draws an illness's pane. The layout sets one pane apart,
// food poisoning's: a white back, black text and a tooltip of its own.
enum class PaneLook { Plain, SetApart };

struct DescriptionRow {
    std::string_view entry;        // the disease entry that finds this row
    const std::string_view* text;  // compiled in from texts/
    int pane;                      // the main window shows it in Text<pane>
    PaneLook look;
};

// In the order in which ChooseDisease tests the rows. Kept one illness a
// line, however many there are: clang-format would pack the rows into a grid.
// clang-format off
inline constexpr auto DescriptionTable = std::to_array<DescriptionRow>({
    {"тонзиллит", &texts::tonsillitis, 16, PaneLook::Plain},
    {"грипп", &texts::influenza, 15, PaneLook::Plain},
    {"корь", &texts::measles, 14, PaneLook::Plain},
    {"ларингит", &texts::laryngitis, 13, PaneLook::Plain},
    {"гепатит", &texts::hepatitis, 12, PaneLook::Plain},
    {"мононуклеоз", &texts::mononucleosis, 11, PaneLook::Plain},
    {"ангина", &texts::angina, 9, PaneLook::Plain},
    {"бронхит", &texts::bronchitis, 10, PaneLook::Plain},
    {"орз", &texts::ari, 8, PaneLook::Plain},
    {"простуда", &texts::cold, 7, PaneLook::Plain},
    {"ринит", &texts::rhinitis, 6, PaneLook::Plain},
    {"отравление", &texts::food_poisoning, 17, PaneLook::SetApart},
});
// clang-format on

// The row whose entry equals entry exactly, if any.
std::optional<std::size_t> DescriptionRowOf(std::string_view entry);

// The description of entry, or an empty text when no row has that entry.
std::string_view DescriptionText(std::string_view entry);

}  // namespace tarvelo
