#pragma once

// Names for parameterised cases, and how they print: GoogleTest allows letters, digits and '_'
// only, so "tonsil set, other order" becomes "tonsil_set_other_order".

#include <ostream>
#include <string>
#include <string_view>

#include "consultation_tables.h"

namespace tarvelo {

inline std::string testName(std::string_view words)
{
    std::string name;
    for (const char c : words) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (keep) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

}  // namespace tarvelo

// How GoogleTest prints an illness as a parameter: by its entry, not as bytes.
namespace tarvelo::expected {
inline void PrintTo(const Illness& illness, std::ostream* out)
{
    *out << illness.entry;
}
}  // namespace tarvelo::expected
