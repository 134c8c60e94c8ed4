#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/consultation.h"
#include "test_names.h"

namespace tarvelo {
namespace {

std::vector<std::string_view> resultsOf(const ConsultationState& state)
{
    return {state.results().begin(), state.results().end()};
}

// Every field of the state in one comparable record, so that a step's
// expectation names them all.
struct Fields {
    std::string flags;  // "1" or "0" for symptoms 1 to 8
    std::string symptomList;
    std::string code;
    std::vector<std::string_view> results;
    std::optional<std::string_view> visible;
    std::string notes;
    bool showEnabled;
    std::string_view status;

    friend bool operator==(const Fields&, const Fields&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Fields& f)
    {
        out << "flags=" << f.flags << " list=[" << f.symptomList << "] code=" << f.code << " results=";
        for (auto r : f.results) {
            out << r << ',';
        }
        return out << " visible=" << f.visible.value_or("none") << " notes=[" << f.notes
                   << "] showEnabled=" << f.showEnabled << " status=" << f.status;
    }
};

Fields fieldsOf(const ConsultationState& state)
{
    Fields f{};
    for (const bool flag : state.flags()) {
        f.flags += flag ? '1' : '0';
    }
    f.symptomList = state.symptomList();
    f.code = state.code();
    f.results = resultsOf(state);
    if (const auto row = state.visibleDescription()) {
        f.visible = DescriptionTable[*row].entry;
    }
    f.notes = state.notes();
    f.showEnabled = state.showEnabled();
    f.status = state.status();
    return f;
}

const Fields startFields{"00000000", "", "", {}, std::nullopt, "", true, ReadyPrompt};

TEST(Consultation, StartsEmptyWithTheReadyPrompt)
{
    const ConsultationState state;
    EXPECT_EQ(fieldsOf(state), startFields);
    EXPECT_EQ(state.status(), "Тарвело, введите симптомы.");
}

TEST(Consultation, RoadOfOneConsultation)
{
    ConsultationState state;
    Fields expected = startFields;

    state.ChooseSymptom("температура");
    expected.flags = "00100000";
    expected.symptomList = "температура\r\n";
    EXPECT_EQ(fieldsOf(state), expected);

    state.ChooseSymptom("головная боль");
    expected.flags = "00110000";
    expected.symptomList += "головная боль\r\n";
    EXPECT_EQ(fieldsOf(state), expected);

    state.ChooseSymptom("боль в горле");
    expected.flags = "00110100";
    expected.symptomList += "боль в горле\r\n";
    EXPECT_EQ(fieldsOf(state), expected);

    ASSERT_TRUE(state.ShowDiagnoses());
    expected.status = "Если результат отрицательный, попробуйте уточнить симптомы.";
    expected.code = "346";
    expected.results = {"тонзиллит", "мононуклеоз", "ангина"};
    expected.showEnabled = false;
    EXPECT_EQ(fieldsOf(state), expected);

    state.ChooseDisease("ангина");
    expected.visible = "ангина";
    EXPECT_EQ(fieldsOf(state), expected);
    const auto visible = state.visibleDescription();
    if (!visible) {
        FAIL() << "no description showing after ChooseDisease";
    }
    EXPECT_EQ(*DescriptionTable[*visible].text, texts::angina);

    state.EraseAll();
    EXPECT_EQ(fieldsOf(state), startFields);
}

TEST(Consultation, ChooseSymptomKeepsRepeatsOrderAndUnknownNames)
{
    ConsultationState state;
    state.ChooseSymptom("кашель");
    state.ChooseSymptom("кашель");
    EXPECT_EQ(state.symptomList(), "кашель\r\nкашель\r\n");
    EXPECT_EQ(fieldsOf(state).flags, "00001000");

    state.EraseAll();
    state.ChooseSymptom("насморк");
    state.ChooseSymptom("тошнота");
    EXPECT_EQ(state.symptomList(), "насморк\r\nтошнота\r\n");
    ASSERT_TRUE(state.ShowDiagnoses());
    EXPECT_EQ(state.code(), "18");

    // Comparison is exact: case, blanks, a part of a name and unknown names
    // set no flag, but the list still shows what was chosen.
    state.EraseAll();
    for (const std::string_view name : {"Кашель", "кашель ", "головная  боль", "боль в", "кашел", "", "\xff\xfe"}) {
        state.ChooseSymptom(name);
    }
    EXPECT_EQ(fieldsOf(state).flags, "00000000");
    EXPECT_EQ(state.symptomList(),
              std::string("Кашель\r\nкашель \r\nголовная  боль\r\nболь в\r\nкашел\r\n\r\n\xff\xfe\r\n"));
}

TEST(Consultation, SymptomsChosenAfterShowingChangeOnlyFlagsAndList)
{
    ConsultationState state;
    state.ChooseSymptom("насморк");
    ASSERT_TRUE(state.ShowDiagnoses());
    const Fields shown = fieldsOf(state);

    state.ChooseSymptom("рвота");
    Fields expected = shown;
    expected.flags = "01000001";
    expected.symptomList = "насморк\r\nрвота\r\n";
    EXPECT_EQ(fieldsOf(state), expected);
    EXPECT_EQ(resultsOf(state), (std::vector<std::string_view>{"ринит"}));

    state.EraseAll();
    EXPECT_EQ(fieldsOf(state), startFields);
}

TEST(Consultation, ToggleFlagLeavesTheSymptomListAlone)
{
    ConsultationState state;
    ASSERT_TRUE(state.ToggleFlag(8));
    EXPECT_EQ(state.symptomList(), "");
    ASSERT_TRUE(state.ShowDiagnoses());
    EXPECT_EQ(state.code(), "8");
    EXPECT_EQ(resultsOf(state), (std::vector<std::string_view>{"ринит"}));

    state.EraseAll();
    state.ChooseSymptom("насморк");
    ASSERT_TRUE(state.ToggleFlag(8));
    EXPECT_FALSE(state.flags()[7]);
    EXPECT_EQ(state.symptomList(), "насморк\r\n");
    ASSERT_TRUE(state.ShowDiagnoses());
    EXPECT_EQ(state.code(), "");
    EXPECT_TRUE(state.results().empty());

    // Toggling works alike while reviewing and changes nothing else.
    const Fields reviewing = fieldsOf(state);
    ASSERT_TRUE(state.ToggleFlag(1));
    Fields expected = reviewing;
    expected.flags = "10000000";
    EXPECT_EQ(fieldsOf(state), expected);
}

TEST(Consultation, BadCallsChangeNothingAndSaySo)
{
    ConsultationState state;
    state.ChooseSymptom("кашель");
    state.setNotes("записи");
    const Fields before = fieldsOf(state);
    for (const int number : {0, -1, 9, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(number);
        EXPECT_FALSE(state.ToggleFlag(number));
        EXPECT_EQ(fieldsOf(state), before);
    }

    state.ChooseSymptom("температура");
    state.ChooseSymptom("головная боль");
    state.ChooseSymptom("боль в горле");
    state.ChooseSymptom("кашель");
    ASSERT_TRUE(state.ShowDiagnoses());
    ASSERT_EQ(state.code(), "3456");
    state.ChooseDisease("ларингит");
    // A second show while disabled must not list "ларингит" twice, nor pick
    // up the flag set since.
    state.ChooseSymptom("насморк");
    const Fields shown = fieldsOf(state);
    EXPECT_FALSE(state.ShowDiagnoses());
    EXPECT_EQ(fieldsOf(state), shown);
}

using Step = void (*)(ConsultationState&);
struct Road {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Road& c, std::ostream* out)
{
    *out << c.name;
}

class EraseAll : public ::testing::TestWithParam<Road> {};

TEST_P(EraseAll, ReturnsTheStateReachedToTheStart)
{
    ConsultationState state;
    for (const auto step : GetParam().steps) {
        step(state);
    }
    state.EraseAll();
    EXPECT_EQ(fieldsOf(state), startFields);
    EXPECT_EQ(state, ConsultationState{});
}

INSTANTIATE_TEST_SUITE_P(
    Consultation, EraseAll,
    ::testing::Values(
        Road{"start", {}},
        Road{"collecting", {[](auto& s) { s.ChooseSymptom("рвота"); }, [](auto& s) { (void)s.ToggleFlag(5); }}},
        Road{"notes typed", {[](auto& s) { s.setNotes("температура с утра\r\n"); }}},
        Road{"reviewing, nothing found", {[](auto& s) { (void)s.ShowDiagnoses(); }}},
        Road{"reviewing a description",
             {[](auto& s) { s.ChooseSymptom("рвота"); }, [](auto& s) { (void)s.ShowDiagnoses(); },
              [](auto& s) { s.ChooseDisease("отравление"); }, [](auto& s) { s.setNotes("заметка"); },
              [](auto& s) { s.ChooseSymptom("кашель"); }}},
        Road{"erased twice", {[](auto& s) { s.ChooseSymptom("тошнота"); }, [](auto& s) { s.EraseAll(); }}}),
    [](const auto& info) { return testName(info.param.name); });

// Pasted notes may be megabytes: erasing gives their memory back. (The
// symptom list keeps its capacity, so that a new consultation allocates
// nothing; it grows by one short name a pick.)
TEST(Consultation, EraseAllGivesBackTheMemoryOfTheNotes)
{
    ConsultationState state;
    state.setNotes(std::string(std::size_t{4} << 20U, 'x'));
    state.EraseAll();
    EXPECT_LE(state.notes().capacity(), std::string().capacity());
}

}  // namespace
}  // namespace tarvelo
