#pragma once

// The compiled-in text of an illness, found by its entry as the main window
// finds it; empty for an entry of no row.

#include <string_view>

#include "core/descriptions.h"

namespace tarvelo {

inline std::string_view descriptionText(std::string_view entry)
{
    const auto row = DescriptionRowOf(entry);
    return row ? *DescriptionTable[*row].text : std::string_view{};
}

}  // namespace tarvelo
