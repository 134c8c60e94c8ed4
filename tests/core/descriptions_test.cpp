#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/consultation.h"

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

TEST(Descriptions, ChooseDiseaseShowsExactlyTheChosenRow)
{
    struct Case {
        std::string_view previous;
        std::string_view entry;
        std::optional<std::string_view> visible;
    };
    const std::vector<Case> cases = {
        {"тонзиллит", "ангина", "ангина"},
        {"ангина", "ангина", "ангина"},
        {"ангина", "", std::nullopt},
        {"ангина", "Ангина", std::nullopt},
        {"ангина", "ангина ", std::nullopt},
        {"ангина", "грип", std::nullopt},
        {"", "орз", "орз"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.previous) + " -> " + std::string(c.entry));
        ConsultationState state;
        state.ChooseSymptom("температура");
        ASSERT_TRUE(state.ShowDiagnoses());
        state.setNotes("заметка");
        state.ChooseDisease(c.previous);
        auto expected = state;
        state.ChooseDisease(c.entry);
        EXPECT_EQ(visibleEntry(state), c.visible);
        // Nothing but the visible description changes.
        expected.ChooseDisease(c.entry);
        EXPECT_EQ(state, expected);
        EXPECT_EQ(state.notes(), "заметка");
        EXPECT_EQ(state.code(), "3");
        EXPECT_FALSE(state.showEnabled());
    }
}

TEST(Descriptions, EntriesFindTheirHeadings)
{
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"тонзиллит", "Тонзиллит"},
        {"грипп", "Грипп"},
        {"корь", "Корь"},
        {"ларингит", "Лаpингит"},
        {"гепатит", "Гепатит"},
        {"мононуклеоз", "Инфекционный мононуклеоз"},
        {"ангина", "Ангина"},
        {"бронхит", "Остpый бpонхит"},
        {"орз", "ОРЗ"},
        {"простуда", "Пpостуда"},
        {"ринит", "Аллеpгический pинит"},
        {"отравление", "ОТРАВЛЕНИЕ ПИЩЕВОЕ"},
    };
    for (const auto& [entry, heading] : cases) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(firstLine(DescriptionText(entry)), heading);
        ConsultationState state;
        state.ChooseDisease(entry);
        EXPECT_EQ(visibleEntry(state), entry);
    }
    EXPECT_EQ(DescriptionText("ОРЗ"), "");
    EXPECT_EQ(DescriptionText(""), "");
}

}  // namespace
}  // namespace tarvelo
