#include "core/descriptions.h"

namespace tarvelo {

std::optional<std::size_t> DescriptionRowOf(std::string_view entry)
{
    std::optional<std::size_t> found;
    for (std::size_t row = 0; row < DescriptionTable.size(); ++row) {
        if (DescriptionTable[row].entry == entry) {
            found = row;
        }
    }
    return found;
}

}  // namespace tarvelo
