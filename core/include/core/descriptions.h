#pragma once

// The illnesses: one row each, with everything the consultation knows of
// one illness but its rules (core/diagnosis_rules.h). A new illness is one
// row here, its text in texts/ and its rules; the main window gives it a
// pane of its own.

#include <array>
#include <optional>
#include <string_view>

#include "texts/texts.h"

namespace tarvelo {

struct DescriptionRow {
    std::string_view entry;        // the disease entry that finds this row
    const std::string_view* text;  // compiled in from texts/
};

// In the order in which ChooseDisease tests the rows. Kept one illness a
// line, however many there are: clang-format would pack the rows into a grid.
// clang-format off
inline constexpr auto DescriptionTable = std::to_array<DescriptionRow>({
    {"тонзиллит", &texts::tonsillitis},
    {"грипп", &texts::influenza},
    {"корь", &texts::measles},
    {"ларингит", &texts::laryngitis},
    {"гепатит", &texts::hepatitis},
    {"мононуклеоз", &texts::mononucleosis},
    {"ангина", &texts::angina},
    {"бронхит", &texts::bronchitis},
    {"орз", &texts::ari},
    {"простуда", &texts::cold},
    {"ринит", &texts::rhinitis},
    {"отравление", &texts::food_poisoning},
});
// clang-format on

// The row whose entry equals entry exactly, if any.
std::optional<std::size_t> DescriptionRowOf(std::string_view entry);

}  // namespace tarvelo
