#pragma once

#include <array>
#include <string_view>

namespace tarvelo {

struct Symptom {
    int number;             // 1 to 8, the position in the table
    std::string_view name;  // exactly as the drop-down list shows it
    char digit;             // the symptom's digit in a SymptomCode
};

// The order is the order of the drop-down list, of the flags and of the
// digits in a symptom code.
inline constexpr std::array<Symptom, 8> SymptomTable{{
    {1, "тошнота", '1'},
    {2, "рвота", '2'},
    {3, "температура", '3'},
    {4, "головная боль", '4'},
    {5, "кашель", '5'},
    {6, "боль в горле", '6'},
    {7, "боль в животе", '7'},
    {8, "насморк", '8'},
}};

inline constexpr int SymptomCount = static_cast<int>(SymptomTable.size());

// Appended after every chosen name in the symptom list.
inline constexpr std::string_view Separator = "\r\n";

inline constexpr std::string_view ReadyPrompt = "Тарвело, введите симптомы.";

}  // namespace tarvelo
