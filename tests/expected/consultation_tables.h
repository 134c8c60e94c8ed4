#pragma once

// The consultation's fixed knowledge as the program must hold it: the
// symptoms, the diagnosis rules, the illnesses with their panes and the form
// of their texts, and the two prompts. Written out here a second time, by hand
// and apart from core/, so that an edit of the program's own tables fails the
// tests rather than passing unseen. The core tests, the window tests, the
// accessibility tests (atspi_test.py through print_expected_tables), the
// fuzzer and the benchmarks all read it; none of them writes a count, a name
// or a range of these tables again.

#include <array>
#include <cstddef>
#include <string_view>

namespace tarvelo::expected {

// In the order of the drop-down list; symptom n has the digit n.
inline constexpr auto SymptomNames = std::to_array<std::string_view>({
    "тошнота",
    "рвота",
    "температура",
    "головная боль",
    "кашель",
    "боль в горле",
    "боль в животе",
    "насморк",
});

struct Rule {
    std::string_view code;
    std::string_view entry;
};

// In the order in which they are tried; results follow it. One rule a line.
// clang-format off
inline constexpr auto Rules = std::to_array<Rule>({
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

// Latin letters that a text's body may hold, as signs.
enum class Latin { None, VirusTypes, Beta };

struct Illness {
    std::string_view entry;     // as the result list shows it
    int pane;                   // the main window shows it in Text<pane>
    std::string_view heading;   // the first line of its text
    std::string_view sections;  // its section headings in order, joined by '|'
    std::size_t length;         // the figure of texts/README.md: characters, CR LF counted as two
    int latinPInHeading;        // the Latin p that stands for Cyrillic er
    int quotedNames;            // -1: some, 0: none, n: exactly n
    int middleDotItems;
    bool numberedList;
    Latin latinInBody;
    std::string_view inHelp;  // how the help text's list of illnesses names it
};

// In the order in which a chosen entry is looked up. One illness a line.
// clang-format off
inline constexpr auto Illnesses = std::to_array<Illness>({
    {"тонзиллит", 16, "Тонзиллит", "Описание:|Симптомы:|Лечение:", 755, 0, 0, 0, false, Latin::None, "тонзиллите"},
    {"грипп", 15, "Грипп", "Описание:|Симптомы:|Лечение:", 726, 0, -1, 0, true, Latin::None, "гриппе"},
    {"корь", 14, "Корь", "Описание:|Симптомы|Лечение", 2901, 0, 0, 0, false, Latin::None, "кори"},
    {"ларингит", 13, "Лаpингит", "Описание:|Симптомы:|Лечение:", 1097, 1, 0, 0, false, Latin::None, "ларингите"},
    {"гепатит", 12, "Гепатит", "Описание|Симптомы|Лечение", 5806, 0, 2, 3, false, Latin::VirusTypes, "гепатите"},
    {"мононуклеоз", 11, "Инфекционный мононуклеоз", "Описание|Симптомы|Лечение", 1361, 0, 0, 0, false, Latin::None, "инфекционном мононуклеозе"},
    {"ангина", 9, "Ангина", "Описание:|Симптомы|Лечение", 2129, 0, 0, 3, false, Latin::Beta, "ангине"},
    {"бронхит", 10, "Остpый бpонхит", "Описание:|Симптомы:|Лечение:", 780, 2, -1, 0, false, Latin::None, "остром бронхите"},
    {"орз", 8, "ОРЗ", "Описание:|Симптомы|Лечение", 901, 0, 0, 0, false, Latin::None, "ОРЗ"},
    {"простуда", 7, "Пpостуда", "Описание:|Симптомы:|Лечение:", 1058, 1, -1, 0, false, Latin::None, "простуде"},
    {"ринит", 6, "Аллеpгический pинит", "Описание:|Симптомы:|Лечение:", 1200, 2, -1, 0, false, Latin::None, "аллергическом рините"},
    {"отравление", 17, "ОТРАВЛЕНИЕ ПИЩЕВОЕ", "Симптомы|Лечение", 252, 0, 0, 0, false, Latin::None, "пищевом отравлении"},
});
// clang-format on

// The one illness whose pane the layout sets apart: a white back, black text,
// a tooltip and an accessible description of its own.
inline constexpr std::string_view SetApartEntry = "отравление";

// The number of illnesses in words, as the help text gives it ("о
// двенадцати болезнях", "из двенадцати болезней": from two on, one word
// serves both), by the number. One a line.
// clang-format off
inline constexpr auto CountWords = std::to_array<std::string_view>({
    "",  // 0
    "одной",  // 1
    "двух",  // 2
    "трёх",  // 3
    "четырёх",  // 4
    "пяти",  // 5
    "шести",  // 6
    "семи",  // 7
    "восьми",  // 8
    "девяти",  // 9
    "десяти",  // 10
    "одиннадцати",  // 11
    "двенадцати",  // 12
    "тринадцати",  // 13
    "четырнадцати",  // 14
    "пятнадцати",  // 15
    "шестнадцати",  // 16
    "семнадцати",  // 17
    "восемнадцати",  // 18
    "девятнадцати",  // 19
    "двадцати",  // 20
});
// clang-format on

inline constexpr std::string_view ReadyPrompt = "Тарвело, введите симптомы.";
inline constexpr std::string_view RefineHint = "Если результат отрицательный, попробуйте уточнить симптомы.";

// Derived, never written: the panes' names run from the lowest number on.
constexpr int firstPane()
{
    int first = Illnesses[0].pane;
    for (const auto& illness : Illnesses) {
        first = illness.pane < first ? illness.pane : first;
    }
    return first;
}
constexpr int lastPane()
{
    return firstPane() + static_cast<int>(Illnesses.size()) - 1;
}

// The pane of the illness whose entry is entry; 0, the name of no pane, for
// an entry of no illness.
constexpr int paneOf(std::string_view entry)
{
    for (const auto& row : Illnesses) {
        if (row.entry == entry) {
            return row.pane;
        }
    }
    return 0;
}

}  // namespace tarvelo::expected
