#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "texts/texts.h"

namespace tarvelo {

struct DescriptionRow {
    std::string_view entry;        // the disease entry that finds this row
    const std::string_view* text;  // compiled in from texts/
};

// In the order in which ChooseDisease tests the rows.
inline constexpr std::array<DescriptionRow, 12> DescriptionTable{{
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
}};

// The row whose entry equals entry exactly, if any.
std::optional<std::size_t> DescriptionRowOf(std::string_view entry);

// The description of entry, or an empty text when no row has that entry.
std::string_view DescriptionText(std::string_view entry);

}  // namespace tarvelo
