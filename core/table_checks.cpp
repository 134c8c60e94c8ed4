// What the compiler can prove about the fixed tables, so that an edit that
// breaks one of them fails the build rather than a consultation.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/descriptions.h"
#include "core/diagnosis_rules.h"
#include "core/symptoms.h"

namespace tarvelo {
namespace {

constexpr bool symptomsNumberedInOrder()
{
    for (std::size_t i = 0; i < SymptomTable.size(); ++i) {
        const auto& symptom = SymptomTable[i];
        if (symptom.number != static_cast<int>(i) + 1 || symptom.digit != static_cast<char>('1' + i)) {
            return false;
        }
    }
    return true;
}

constexpr bool strictlyAscendingDigits(std::string_view code)
{
    if (code.empty()) {
        return false;
    }
    char previous = '0';
    for (const char digit : code) {
        if (digit <= previous || digit > '8') {
            return false;
        }
        previous = digit;
    }
    return true;
}

constexpr bool sameCodeDifferentEntries()
{
    for (std::size_t i = 0; i < DiagnosisRuleTable.size(); ++i) {
        for (std::size_t j = i + 1; j < DiagnosisRuleTable.size(); ++j) {
            const auto& a = DiagnosisRuleTable[i];
            const auto& b = DiagnosisRuleTable[j];
            if (a.code == b.code && a.entry == b.entry) {
                return false;
            }
        }
    }
    return true;
}

constexpr std::size_t rowsWithEntry(std::string_view entry)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(DescriptionTable, [entry](const auto& row) { return row.entry == entry; }));
}

constexpr bool everyRuleHasOneDescription()
{
    return std::ranges::all_of(DiagnosisRuleTable, [](const auto& rule) { return rowsWithEntry(rule.entry) == 1; });
}

constexpr bool everyDescriptionIsReached()
{
    return std::ranges::all_of(DescriptionTable, [](const auto& row) {
        return std::ranges::any_of(DiagnosisRuleTable, [&row](const auto& rule) { return rule.entry == row.entry; });
    });
}

static_assert(symptomsNumberedInOrder(), "symptom numbers and digits follow the table order");
static_assert(!DiagnosisRuleTable.empty() && !DescriptionTable.empty(), "rules and descriptions are there at all");
static_assert(std::ranges::all_of(DiagnosisRuleTable,
                                  [](const auto& rule) { return strictlyAscendingDigits(rule.code); }),
              "every code is digits 1 to 8 in strictly ascending order");
static_assert(sameCodeDifferentEntries(), "rules with one code carry different entries");
static_assert(everyRuleHasOneDescription(), "every rule's entry has exactly one description row");
static_assert(everyDescriptionIsReached(), "every description row is reached by a rule");
// A row without its text cannot slip in unseen either: -Wextra's
// missing-field-initializers stops the build. (Its address cannot be asked
// of the compiler here: under the sanitizers an extern's address is no
// constant.)

}  // namespace
}  // namespace tarvelo
