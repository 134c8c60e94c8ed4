#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvelo {

// The digits of the chosen symptoms in ascending order, each at most once;
// empty when nothing is chosen. Eight digits fit the small-string buffer, so
// building one never allocates.
using SymptomCode = std::string;

struct DiagnosisRule {
    std::string_view code;
    std::string_view entry;  // the disease entry that the result list shows
};

// Evaluated in this order; a rule matches only its whole code. Kept one rule
// a line, however many there are: clang-format would pack the rows into a grid.
// clang-format off
inline constexpr auto DiagnosisRuleTable = std::to_array<DiagnosisRule>({
    {"346", "тонзиллит"},
    {"1348", "грипп"},
    {"13568", "корь"},
    {"3456", "ларингит"},
    {"13", "гепатит"},
    {"346", "мононуклеоз"},
    {"346", "ангина"},
    {"3568", "бронхит"},
    {"34568", "орз"},
    {"134568", "орз"},
    {"348", "простуда"},
    {"134", "простуда"},
    {"68", "ринит"},
    {"8", "ринит"},
    {"2", "отравление"},
    {"17", "отравление"},
    {"127", "отравление"},
    {"27", "отравление"},
});
// clang-format on

inline constexpr std::string_view RefineHint = "Если результат отрицательный, попробуйте уточнить симптомы.";

// The most rules that share one code, and so the most entries that one
// consultation can list.
inline constexpr std::size_t MaxResults = [] {
    std::size_t most = 0;
    for (const auto& rule : DiagnosisRuleTable) {
        std::size_t same = 0;
        for (const auto& other : DiagnosisRuleTable) {
            if (other.code == rule.code) {
                ++same;
            }
        }
        most = same > most ? same : most;
    }
    return most;
}();

}  // namespace tarvelo
