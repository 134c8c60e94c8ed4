#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/consultation.h"

#include "consultation_tables.h"
#include "test_names.h"

namespace tarvelo {
namespace {

using Entries = std::vector<std::string_view>;

struct DiagnosisCase {
    const char* name;
    std::vector<std::string_view> chosen;  // in the order of choosing
    std::string code;
    Entries results;
};

void PrintTo(const DiagnosisCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<DiagnosisCase> diagnosisCases = {
    {"nothing chosen", {}, "", {}},
    {"tonsil set", {"температура", "головная боль", "боль в горле"}, "346", {"тонзиллит", "мононуклеоз", "ангина"}},
    {"tonsil set, other order",
     {"боль в горле", "температура", "головная боль"},
     "346",
     {"тонзиллит", "мононуклеоз", "ангина"}},
    {"superset of several rules matches none", {"температура", "головная боль", "боль в горле", "насморк"}, "3468", {}},
    {"runny nose alone", {"насморк"}, "8", {"ринит"}},
    {"sore throat and runny nose", {"насморк", "боль в горле"}, "68", {"ринит"}},
    {"vomiting alone", {"рвота"}, "2", {"отравление"}},
    {"nausea alone", {"тошнота"}, "1", {}},
    {"nausea and temperature", {"температура", "тошнота"}, "13", {"гепатит"}},
    {"six symptoms",
     {"насморк", "боль в горле", "кашель", "головная боль", "температура", "тошнота"},
     "134568",
     {"орз"}},
    {"all eight",
     {"тошнота", "рвота", "температура", "головная боль", "кашель", "боль в горле", "боль в животе", "насморк"},
     "12345678",
     {}},
    {"repeats add no digit", {"рвота", "боль в животе", "рвота", "боль в животе"}, "27", {"отравление"}},
    {"unknown names add no digit", {"Рвота", "рвота", "рвота "}, "2", {"отравление"}},
};

class DiagnosisOfChoices : public ::testing::TestWithParam<DiagnosisCase> {};

TEST_P(DiagnosisOfChoices, CodeAndResultsOfTheChoice)
{
    const auto& c = GetParam();
    ConsultationState state;
    for (const auto name : c.chosen) {
        state.ChooseSymptom(name);
    }
    ASSERT_TRUE(state.ShowDiagnoses());
    EXPECT_EQ(state.code(), c.code);
    EXPECT_EQ(Entries(state.results().begin(), state.results().end()), c.results);
    EXPECT_EQ(state.status(), RefineHint);
    EXPECT_FALSE(state.showEnabled());
}

INSTANTIATE_TEST_SUITE_P(Choices, DiagnosisOfChoices, ::testing::ValuesIn(diagnosisCases),
                         [](const auto& info) { return testName(info.param.name); });

TEST(Diagnosis, EveryFlagSetFindsExactlyItsRules)
{
    // Every code of a rule is some set of flags, so as many sets find
    // something as the rules have distinct codes.
    std::vector<std::string_view> codes;
    for (const auto& rule : expected::Rules) {
        if (std::ranges::find(codes, rule.code) == codes.end()) {
            codes.push_back(rule.code);
        }
    }
    std::size_t setsWithResults = 0;
    for (unsigned set = 0; set < (1U << expected::SymptomNames.size()); ++set) {
        SCOPED_TRACE(set);
        ConsultationState state;
        std::string digits;
        for (int n = 1; std::cmp_less_equal(n, expected::SymptomNames.size()); ++n) {
            if (((set >> (n - 1)) & 1U) != 0) {
                ASSERT_TRUE(state.ToggleFlag(n));
                digits += static_cast<char>('0' + n);
            }
        }
        ASSERT_TRUE(state.ShowDiagnoses());
        EXPECT_EQ(state.code(), digits);

        // The answers come from the rules as written out in the tests, not
        // from the program's own table.
        Entries expectedResults;
        for (const auto& rule : expected::Rules) {
            if (rule.code == digits) {
                expectedResults.push_back(rule.entry);
            }
        }
        const Entries found(state.results().begin(), state.results().end());
        EXPECT_EQ(found, expectedResults) << "code " << digits;
        for (std::size_t i = 0; i < found.size(); ++i) {
            for (std::size_t j = i + 1; j < found.size(); ++j) {
                EXPECT_NE(found[i], found[j]);
            }
        }
        setsWithResults += found.empty() ? 0 : 1;
    }
    EXPECT_EQ(setsWithResults, codes.size());
}

TEST(Diagnosis, SymptomCodeOfFlags)
{
    std::array<bool, 8> flags{};
    EXPECT_EQ(SymptomCodeOf(flags), "");
    flags[7] = flags[0] = true;
    EXPECT_EQ(SymptomCodeOf(flags), "18");
    flags.fill(true);
    EXPECT_EQ(SymptomCodeOf(flags), "12345678");
}

}  // namespace
}  // namespace tarvelo
