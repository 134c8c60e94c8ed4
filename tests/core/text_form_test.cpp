// The form of every compiled-in text: an edit that breaks one fails here with
// the text's name and line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/descriptions.h"
#include "texts/texts.h"

#include "consultation_tables.h"
#include "text_measures.h"

namespace tarvelo {
namespace {

constexpr std::string_view MiddleDotTab = "\u00B7\t";
constexpr std::string_view FourteenBlanks = "              ";
constexpr std::string_view EmergencyCall = "Звоните 103 или 112.";

using expected::Latin;

// An illness's text as tests/expected states it, its sections split.
struct TextForm {
    std::string_view entry;
    std::string_view heading;
    std::vector<std::string_view> sections;
    Lengths lengths;
    int latinPInHeading;
    int quotedNames;
    int middleDotItems;
    bool numberedList;
    Latin latinInBody;
};

TextForm formOf(const expected::Illness& illness)
{
    std::vector<std::string_view> sections;
    for (std::string_view rest = illness.sections; !rest.empty();) {
        const auto bar = rest.find('|');
        sections.push_back(rest.substr(0, bar));
        rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
    }
    return {illness.entry,           illness.heading,         std::move(sections),
            allowedLengths(illness), illness.latinPInHeading, illness.quotedNames,
            illness.middleDotItems,  illness.numberedList,    illness.latinInBody};
}

bool isLatin(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The lines of a text that must use CR LF throughout and end with it.
std::vector<std::string_view> crlfLines(std::string_view text, const std::string& name)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ADD_FAILURE() << name << " line " << lines.size() + 1 << ": bare LF";
        }
        if (text[i] == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n') {
                ADD_FAILURE() << name << " line " << lines.size() + 1 << ": bare CR";
                continue;
            }
            lines.push_back(text.substr(start, i - start));
            start = i + 2;
            ++i;
        }
    }
    if (start != text.size()) {
        ADD_FAILURE() << name << ": does not end with CR LF";
    }
    return lines;
}

std::size_t count(std::string_view text, std::string_view what)
{
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

// Section headings: each once, whole lines, in order; nothing else looks like one.
void checkSections(const TextForm& form, const std::vector<std::string_view>& lines, const std::string& name)
{
    std::size_t previous = 0;
    for (const auto section : form.sections) {
        const auto at = std::ranges::find(lines, section);
        ASSERT_NE(at, lines.end()) << name << ": no line \"" << section << "\"";
        const auto index = static_cast<std::size_t>(at - lines.begin());
        EXPECT_GT(index, previous) << name << " line " << index + 1 << ": \"" << section << "\" out of order";
        EXPECT_EQ(std::ranges::count(lines, section), 1) << name << ": \"" << section << "\" twice";
        previous = index;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        for (const std::string_view word : {"Описание", "Симптомы", "Лечение"}) {
            const auto line = lines[i];
            const bool looksLikeHeading = line == word || (line.size() == word.size() + 1 && line.starts_with(word));
            if (looksLikeHeading) {
                EXPECT_NE(std::ranges::find(form.sections, line), form.sections.end())
                    << name << " line " << i + 1 << ": stray section heading";
            }
        }
    }
}

// Separators, tabs, list items and quotation marks, line by line.
void checkLines(const TextForm& form, const std::vector<std::string_view>& lines, const std::string& name)
{
    int middleDots = 0;
    std::vector<std::string_view> numbered;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = lines[i];
        const auto where = name + " line " + std::to_string(i + 1);
        const bool blank = std::ranges::all_of(line, [](char c) { return c == ' '; });
        if (blank) {
            EXPECT_TRUE(line.empty() || line == FourteenBlanks)
                << where << ": separator of " << line.size() << " blanks";
        }
        EXPECT_TRUE(line.find('\t') == std::string_view::npos || line.starts_with(MiddleDotTab))
            << where << ": tab outside a list item";
        if (line.find("\u00B7") != std::string_view::npos) {
            EXPECT_TRUE(line.starts_with(MiddleDotTab) && count(line, "\u00B7") == 1) << where << ": stray middle dot";
            ++middleDots;
        }
        if (line.starts_with("-")) {
            EXPECT_TRUE(line.starts_with("- ")) << where << ": hyphen item without its blank";
        }
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0 &&
            line.find(". ") != std::string_view::npos && line.find(". ") <= 2) {
            numbered.push_back(line.substr(0, line.find(". ") + 2));
        }
        EXPECT_EQ(count(line, "\"") % 2, 0U) << where << ": unbalanced quotation marks";
        for (const std::string_view other : {"«", "»", "„", "“", "”"}) {
            EXPECT_EQ(line.find(other), std::string_view::npos) << where << ": quotation mark " << other;
        }
    }
    EXPECT_EQ(middleDots, form.middleDotItems) << name << ": middle-dot items";
    const std::vector<std::string_view> numberedItems = {"1. ", "2. ", "3. "};
    EXPECT_EQ(numbered, form.numberedList ? numberedItems : std::vector<std::string_view>{})
        << name << ": numbered items";
}

// Quoted trade names, and Latin letters: the heading's p alone, and below it
// only the named signs.
void checkQuotesAndLatin(const TextForm& form, std::string_view text, const std::vector<std::string_view>& lines,
                         const std::string& name)
{
    const auto quotes = count(text, "\"");
    if (form.quotedNames < 0) {
        EXPECT_GT(quotes, 0U) << name << ": trade names belong in quotation marks";
    } else {
        EXPECT_EQ(quotes, 2U * static_cast<std::size_t>(form.quotedNames)) << name << ": quoted names";
    }

    const auto headingLatin = std::count_if(form.heading.begin(), form.heading.end(), isLatin);
    EXPECT_EQ(headingLatin, std::count(lines[0].begin(), lines[0].end(), 'p')) << name << ": heading letters";
    EXPECT_EQ(headingLatin, form.latinPInHeading) << name << ": Latin p in heading";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto line = lines[i];
        for (std::size_t j = 0; j < line.size(); ++j) {
            if (!isLatin(line[j])) {
                continue;
            }
            const bool alone = (j == 0 || !isLatin(line[j - 1])) && (j + 1 == line.size() || !isLatin(line[j + 1]));
            const bool allowed = (form.latinInBody == Latin::VirusTypes && alone && line[j] >= 'A' && line[j] <= 'G') ||
                                 (form.latinInBody == Latin::Beta && alone && line.substr(j, 2) == "b-");
            EXPECT_TRUE(allowed) << name << " line " << i + 1 << ": Latin letter '" << line[j] << "'";
        }
    }
    if (form.latinInBody == Latin::Beta) {
        EXPECT_EQ(count(text, "b-"), 1U) << name << ": one b- for beta";
    }
}

void checkDescription(const TextForm& form)
{
    const std::string name(form.entry);
    const std::string_view text = descriptionText(form.entry);
    const auto lines = crlfLines(text, name);
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_EQ(lines[0], form.heading) << name << " line 1";
    checkSections(form, lines, name);
    checkLines(form, lines, name);
    checkQuotesAndLatin(form, text, lines, name);

    // Every text gives the same emergency call.
    EXPECT_NE(text.find(EmergencyCall), std::string_view::npos) << name << ": no \"" << EmergencyCall << "\"";

    const auto length = characters(text);
    EXPECT_GE(length, form.lengths.least) << name << ": " << length << " characters";
    EXPECT_LE(length, form.lengths.most) << name << ": " << length << " characters";
}

class EveryText : public ::testing::TestWithParam<expected::Illness> {};

TEST_P(EveryText, KeepsItsForm)
{
    checkDescription(formOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(TextForm, EveryText, ::testing::ValuesIn(expected::Illnesses),
                         [](const auto& info) { return "Text" + std::to_string(info.param.pane); });

TEST(TextForm, EveryDescriptionHasAForm)
{
    EXPECT_EQ(DescriptionTable.size(), expected::Illnesses.size());
    EXPECT_GT(characters(texts::hepatitis), 20 * characters(texts::food_poisoning));
}

TEST(TextForm, HelpText)
{
    const auto lines = crlfLines(texts::help, "help");
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "Программа Тарвело.");
    EXPECT_GT(characters(lines[1]), 200U);
    EXPECT_TRUE(lines[1].ends_with(' ')) << "help line 2 ends in a blank";
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Удобного использования!");
    EXPECT_NE(lines[1].find("103"), std::string_view::npos) << "help names the emergency numbers";
    EXPECT_NE(lines[1].find("112"), std::string_view::npos) << "help names the emergency numbers";
    EXPECT_EQ(std::count_if(texts::help.begin(), texts::help.end(), isLatin), 0);
}

// Where the help text counts the illnesses: "<number> болезн", the number
// in words, at the start of a word.
std::vector<std::string_view> countsInHelp(std::string_view text)
{
    std::vector<std::string_view> counts;
    for (const auto word : expected::CountWords) {
        if (word.empty()) {
            continue;
        }
        const std::string counted = std::string(word) + " болезн";
        for (auto at = text.find(counted); at != std::string_view::npos; at = text.find(counted, at + 1)) {
            if (at == 0 || text[at - 1] == ' ') {
                counts.push_back(word);
            }
        }
    }
    return counts;
}

// The help text's list of the illnesses, "болезнях: A, B и C.", item by item.
std::vector<std::string> listInHelp(std::string_view text)
{
    constexpr std::string_view Opening = "болезнях: ";
    const auto start = text.find(Opening);
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view list = text.substr(start + Opening.size());
    list = list.substr(0, list.find('.'));
    std::vector<std::string> items;
    for (std::string_view rest = list; !rest.empty();) {
        const auto comma = rest.find(", ");
        items.emplace_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
    }
    if (!items.empty()) {
        const std::string last = items.back();
        if (const auto conjunction = last.rfind(" и "); conjunction != std::string::npos) {
            items.back() = last.substr(0, conjunction);
            items.push_back(last.substr(conjunction + std::string_view(" и ").size()));
        }
    }
    return items;
}

// The help text is the program's own, and names the illnesses and their
// number: both must follow the illness table when an illness is added.
TEST(TextForm, HelpNamesEveryIllnessAndTheirNumber)
{
    const auto count = expected::Illnesses.size();
    ASSERT_LT(count, expected::CountWords.size()) << "no word for " << count << " illnesses in CountWords";
    const auto word = expected::CountWords[count];
    const auto counts = countsInHelp(texts::help);
    EXPECT_FALSE(counts.empty()) << "the help text does not say how many illnesses there are";
    for (const auto said : counts) {
        EXPECT_EQ(said, word) << "the help text says «" << said << " болезн…» of " << count << " illnesses";
    }

    std::vector<std::string> named = listInHelp(texts::help);
    std::vector<std::string> known;
    known.reserve(expected::Illnesses.size());
    for (const auto& illness : expected::Illnesses) {
        known.emplace_back(illness.inHelp);
    }
    std::ranges::sort(named);
    std::ranges::sort(known);
    // Printed as words: GoogleTest would print the bytes of each.
    const auto joined = [](const std::vector<std::string>& words) {
        std::string text;
        for (const auto& word : words) {
            text += (text.empty() ? "" : ", ") + word;
        }
        return text;
    };
    EXPECT_TRUE(named == known) << "the help text lists «" << joined(named) << "» after «болезнях: », the table «"
                                << joined(known) << "»";
}

}  // namespace
}  // namespace tarvelo
