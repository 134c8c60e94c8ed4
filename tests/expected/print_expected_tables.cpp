// Writes tests/expected as JSON to the file named, for the tests that are
// not C++ (atspi_test.py): the build writes build/.../expected_tables.json.

#include <cstdio>
#include <string>
#include <string_view>

#include "consultation_tables.h"

namespace {

std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view Hex = "0123456789abcdef";
            const auto code = static_cast<unsigned char>(c);
            out += "\\u00";
            out += Hex[code >> 4U];
            out += Hex[code & 0xFU];
        } else {
            out += c;
        }
    }
    return out + '"';
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        (void)std::fputs("usage: print_expected_tables OUTPUT.json\n", stderr);
        return 2;
    }
    using namespace tarvelo::expected;
    std::string json = "{\n  \"symptoms\": [";
    for (const auto name : SymptomNames) {
        json += (name == SymptomNames.front() ? "" : ", ") + quoted(name);
    }
    json += "],\n  \"illnesses\": [";
    for (const auto& illness : Illnesses) {
        json += std::string(&illness == Illnesses.data() ? "\n" : ",\n") + "    {\"entry\": " + quoted(illness.entry) +
                ", \"pane\": " + std::to_string(illness.pane) + ", \"heading\": " + quoted(illness.heading) + "}";
    }
    json += "\n  ],\n  \"set_apart_entry\": " + quoted(SetApartEntry) +
            ",\n  \"ready_prompt\": " + quoted(ReadyPrompt) + ",\n  \"refine_hint\": " + quoted(RefineHint) + "\n}\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fputs(json.c_str(), out) >= 0;
    return std::fclose(out) == 0 && written ? 0 : 1;
}
