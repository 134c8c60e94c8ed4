// The program's fixed tables row by row against the ones written out in
// tests/expected: a changed code, entry, name or order fails here and says
// which row.

#include <gtest/gtest.h>

#include <cstddef>

#include "core/consultation.h"

#include "consultation_tables.h"

namespace tarvelo {
namespace {

TEST(Tables, SymptomsAsKnown)
{
    ASSERT_EQ(SymptomTable.size(), expected::SymptomNames.size());
    for (std::size_t i = 0; i < SymptomTable.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "symptom " << i + 1);
        EXPECT_EQ(SymptomTable[i].name, expected::SymptomNames[i]);
        EXPECT_EQ(SymptomTable[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(SymptomTable[i].digit, static_cast<char>('1' + i));
    }
}

TEST(Tables, DiagnosisRulesAsKnown)
{
    ASSERT_EQ(DiagnosisRuleTable.size(), expected::Rules.size());
    for (std::size_t i = 0; i < DiagnosisRuleTable.size(); ++i) {
        const auto& rule = DiagnosisRuleTable[i];
        const auto& known = expected::Rules[i];
        EXPECT_TRUE(rule.code == known.code && rule.entry == known.entry)
            << "rule " << i + 1 << " is \"" << rule.code << "\" -> " << rule.entry << ", must be \"" << known.code
            << "\" -> " << known.entry;
    }
}

TEST(Tables, DescriptionsAsKnown)
{
    ASSERT_EQ(DescriptionTable.size(), expected::Illnesses.size());
    for (std::size_t i = 0; i < DescriptionTable.size(); ++i) {
        const auto& row = DescriptionTable[i];
        const auto& known = expected::Illnesses[i];
        EXPECT_EQ(row.entry, known.entry) << "description row " << i + 1;
    }
}

TEST(Tables, PromptsAsKnown)
{
    EXPECT_EQ(ReadyPrompt, expected::ReadyPrompt);
    EXPECT_EQ(RefineHint, expected::RefineHint);
    EXPECT_EQ(Separator, "\r\n");
}

}  // namespace
}  // namespace tarvelo
