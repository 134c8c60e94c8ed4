// texts/README.md against the texts and the tests' statement of them: its
// size table gives each illness's figure, the lengths allowed and the length
// now, and its list of guidance names the guidance of each illness. Written
// for the texts' writers, it is checked so that it cannot drift.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "consultation_tables.h"
#include "test_names.h"
#include "text_measures.h"

namespace tarvelo {
namespace {

std::string sourceFile(const std::string& path)
{
    std::ifstream file(std::string(TARVELO_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The cells of a table row "| a | b |", trimmed.
std::vector<std::string> cellsOf(std::string_view row)
{
    std::vector<std::string> cells;
    row.remove_prefix(1);
    while (!row.empty()) {
        const auto bar = row.find('|');
        std::string_view cell = row.substr(0, bar);
        while (!cell.empty() && cell.front() == ' ') {
            cell.remove_prefix(1);
        }
        while (!cell.empty() && cell.back() == ' ') {
            cell.remove_suffix(1);
        }
        cells.emplace_back(cell);
        row = bar == std::string_view::npos ? std::string_view{} : row.substr(bar + 1);
    }
    return cells;
}

struct SizeRow {
    std::string heading;
    std::string file;
    std::string figure;
    std::string allowed;
    std::string now;
};

// The rows of the table under its header line.
std::vector<SizeRow> sizeTable(const std::vector<std::string>& lines)
{
    std::vector<SizeRow> rows;
    bool inTable = false;
    for (const auto& line : lines) {
        if (line == "| Text | File | Figure | Allowed | Now |") {
            inTable = true;
            continue;
        }
        if (!inTable) {
            continue;
        }
        if (!line.starts_with("|")) {
            break;
        }
        if (line.starts_with("|---")) {
            continue;
        }
        const auto cells = cellsOf(line);
        if (cells.size() >= 5) {
            rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
        }
    }
    return rows;
}

const std::vector<std::string>& readmeLines()
{
    static const std::vector<std::string> lines = linesOf(sourceFile("texts/README.md"));
    return lines;
}

class TextsReadme : public ::testing::TestWithParam<expected::Illness> {};

TEST_P(TextsReadme, SizeRowAsTheTextIs)
{
    const auto& illness = GetParam();
    std::vector<SizeRow> rows;
    for (const auto& row : sizeTable(readmeLines())) {
        if (row.heading == illness.heading) {
            rows.push_back(row);
        }
    }
    ASSERT_EQ(rows.size(), 1U) << "rows of «" << illness.heading << "» in the size table of texts/README.md";
    const auto& row = rows.front();
    const std::string where = "texts/README.md, the size of «" + row.heading + "»: ";

    // Its file holds the text that the program shows for the illness.
    ASSERT_TRUE(row.file.size() > 2 && row.file.front() == '`' && row.file.back() == '`') << where << row.file;
    const std::string file = row.file.substr(1, row.file.size() - 2);
    EXPECT_TRUE(sourceFile("texts/" + file) == descriptionText(illness.entry)) << where << file << " is another text";

    const auto lengths = allowedLengths(illness);
    EXPECT_EQ(row.figure, std::to_string(illness.length)) << where << "the figure of tests/expected";
    EXPECT_EQ(row.allowed, std::to_string(lengths.least) + "–" + std::to_string(lengths.most))
        << where << "the lengths that the text form test allows";
    EXPECT_EQ(row.now, std::to_string(characters(descriptionText(illness.entry)))) << where << "its length now";
}

// The guidance list names an illness by its heading, spelt there with the
// Cyrillic er or with the heading's own Latin p.
std::string withCyrillicEr(std::string_view text)
{
    std::string spelt;
    for (const char c : text) {
        spelt += c == 'p' ? std::string("р") : std::string(1, c);
    }
    return spelt;
}

TEST_P(TextsReadme, NamesTheGuidanceItFollows)
{
    const auto& illness = GetParam();
    const std::string item = "- **" + withCyrillicEr(illness.heading) + "**:";
    std::size_t items = 0;
    bool inGuidance = false;
    for (const auto& line : readmeLines()) {
        if (line.starts_with("## ")) {
            inGuidance = line == "## The guidance each text follows";
        }
        items += inGuidance && withCyrillicEr(line).starts_with(item) ? 1 : 0;
    }
    EXPECT_EQ(items, 1U) << "items «" << item << "» in the guidance of texts/README.md";
}

INSTANTIATE_TEST_SUITE_P(Texts, TextsReadme, ::testing::ValuesIn(expected::Illnesses),
                         [](const auto& info) { return "Text" + std::to_string(info.param.pane); });

TEST(TextsReadme, SizeTableHoldsTheIllnessesAlone)
{
    EXPECT_EQ(sizeTable(readmeLines()).size(), expected::Illnesses.size())
        << "rows of the size table of texts/README.md";
}

}  // namespace
}  // namespace tarvelo
