#pragma once

// The consultation's fixed knowledge as the program must hold it: the eight
// symptoms, the eighteen diagnosis rules, the twelve description entries and
// the two prompts. Written out here a second time, by hand and apart from
// core/, so that an edit of the program's own tables fails the tests rather
// than passing unseen. The core tests and the fuzzer both read it.

#include <array>
#include <string_view>

namespace tarvelo::expected {

// In the order of the drop-down list; symptom n has the digit n.
inline constexpr std::array<std::string_view, 8> SymptomNames = {
    "тошнота", "рвота", "температура", "головная боль", "кашель", "боль в горле", "боль в животе", "насморк",
};

struct Rule {
    std::string_view code;
    std::string_view entry;
};

// In the order in which they are tried; results follow it.
inline constexpr std::array<Rule, 18> Rules = {{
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
}};

// The entries that have a description, in the order in which a chosen entry
// is looked up.
inline constexpr std::array<std::string_view, 12> DescriptionEntries = {
    "тонзиллит", "грипп",   "корь", "ларингит", "гепатит", "мононуклеоз",
    "ангина",    "бронхит", "орз",  "простуда", "ринит",   "отравление",
};

inline constexpr std::string_view ReadyPrompt = "Тарвело, введите симптомы.";
inline constexpr std::string_view RefineHint = "Если результат отрицательный, попробуйте уточнить симптомы.";

}  // namespace tarvelo::expected
