#pragma once

// What the core tests measure the texts by: an illness's compiled-in text,
// found by its entry as the main window finds it, its length in characters,
// and the lengths that tests/expected allows it.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "consultation_tables.h"
#include "core/descriptions.h"

namespace tarvelo {

// Empty for an entry of no row.
inline std::string_view descriptionText(std::string_view entry)
{
    const auto row = DescriptionRowOf(entry);
    return row ? *DescriptionTable[*row].text : std::string_view{};
}

// Characters of UTF-8 text, CR LF counted as two.
inline std::size_t characters(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

struct Lengths {
    std::size_t least;
    std::size_t most;
};

// Within a tenth of its figure either way; the food-poisoning text may grow
// by 15 per cent, to make room for its danger signs.
inline Lengths allowedLengths(const expected::Illness& illness)
{
    const std::size_t above = illness.entry == "отравление" ? 115 : 110;
    return {(illness.length * 9 + 9) / 10, illness.length * above / 100};
}

}  // namespace tarvelo
