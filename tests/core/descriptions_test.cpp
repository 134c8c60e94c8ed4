#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/consultation.h"

#include "consultation_tables.h"
#include "test_names.h"
#include "text_measures.h"

namespace tarvelo {
namespace {

std::optional<std::string_view> visibleEntry(const ConsultationState& state)
{
    const auto row = state.visibleDescription();
    return row ? std::optional(DescriptionTable[*row].entry) : std::nullopt;
}

std::string_view firstLine(std::string_view text)
{
    return text.substr(0, text.find("\r\n"));
}

struct ChooseCase {
    const char* name;
    std::string_view previous;  // chosen before
    std::string_view entry;     // then this
    std::optional<std::string_view> visible;
};

void PrintTo(const ChooseCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChooseDisease : public ::testing::TestWithParam<ChooseCase> {};

TEST_P(ChooseDisease, ShowsExactlyTheChosenRowAndChangesNothingElse)
{
    const auto& c = GetParam();
    ConsultationState state;
    state.ChooseSymptom("температура");
    state.ChooseSymptom("головная боль");
    state.ChooseSymptom("боль в горле");
    ASSERT_TRUE(state.ShowDiagnoses());
    state.setNotes("заметка");
    state.ChooseDisease(c.previous);
    const ConsultationState before = state;

    state.ChooseDisease(c.entry);
    EXPECT_EQ(visibleEntry(state), c.visible);
    // Every other field as it was before the choice.
    EXPECT_EQ(state.flags(), before.flags());
    EXPECT_EQ(state.symptomList(), before.symptomList());
    EXPECT_EQ(state.code(), "346");
    EXPECT_EQ(std::vector(state.results().begin(), state.results().end()),
              (std::vector<std::string_view>{"тонзиллит", "мононуклеоз", "ангина"}));
    EXPECT_EQ(state.notes(), "заметка");
    EXPECT_FALSE(state.showEnabled());
    EXPECT_EQ(state.status(), before.status());
}

INSTANTIATE_TEST_SUITE_P(Descriptions, ChooseDisease,
                         ::testing::Values(ChooseCase{"another entry", "тонзиллит", "ангина", "ангина"},
                                           ChooseCase{"the same entry again", "ангина", "ангина", "ангина"},
                                           ChooseCase{"empty entry", "ангина", "", std::nullopt},
                                           ChooseCase{"capital letter", "ангина", "Ангина", std::nullopt},
                                           ChooseCase{"trailing blank", "ангина", "ангина ", std::nullopt},
                                           ChooseCase{"part of an entry", "ангина", "грип", std::nullopt},
                                           ChooseCase{"entry of no result", "", "орз", "орз"}),
                         [](const auto& info) { return testName(info.param.name); });

class EveryIllness : public ::testing::TestWithParam<expected::Illness> {};

TEST_P(EveryIllness, EntryFindsItsHeading)
{
    const auto& illness = GetParam();
    EXPECT_EQ(firstLine(descriptionText(illness.entry)), illness.heading);
    ConsultationState state;
    state.ChooseDisease(illness.entry);
    EXPECT_EQ(visibleEntry(state), illness.entry);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, EveryIllness, ::testing::ValuesIn(expected::Illnesses),
                         [](const auto& info) { return "Text" + std::to_string(info.param.pane); });

TEST(Descriptions, OnlyExactEntriesHaveARow)
{
    EXPECT_EQ(DescriptionRowOf("ОРЗ"), std::nullopt);
    EXPECT_EQ(DescriptionRowOf(""), std::nullopt);
    EXPECT_EQ(DescriptionRowOf("орз "), std::nullopt);
    EXPECT_NE(DescriptionRowOf("орз"), std::nullopt);
}

}  // namespace
}  // namespace tarvelo
