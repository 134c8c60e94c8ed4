// Drives one ConsultationState through any sequence of operations and checks,
// after every one, what must hold in every reachable state. A small model of
// its own (written from the rules, not from the core's code) says what the
// state should hold; any difference aborts.
//
// Input: a sequence of operations, each an operation byte (taken modulo 6)
// and its arguments:
//   0 ChooseSymptom  k < 0x80: symptom name k % 8, exact when (k / 8) is even,
//                    else without its last byte (invalid UTF-8);
//                    k >= 0x80: the next k - 0x80 bytes as they are
//   1 ToggleFlag     k < 0x80: the number k % 10 (0 and 9 are out of range);
//                    k >= 0x80: the next four bytes as a little-endian int
//   2 ShowDiagnoses  in whichever phase the state is in
//   3 ChooseDisease  k < 0x40: description entry k % 12; k < 0x80: one of
//                    the results, or the empty text when there are none;
//                    k >= 0x80: the next k - 0x80 bytes as they are
//   4 EraseAll
//   5 setNotes       n: the next n bytes as they are
// A missing argument byte reads as zero; bytes asked for past the end are cut.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/consultation.h"

#include "consultation_tables.h"

namespace {

using tarvelo::ConsultationState;

// The names, rules and entries as the program must know them, written out
// in the tests apart from the core's tables, so that an edit of those shows
// up here too.
constexpr auto& Names = tarvelo::expected::SymptomNames;
constexpr auto& Rules = tarvelo::expected::Rules;
constexpr auto& Illnesses = tarvelo::expected::Illnesses;
constexpr std::string_view Ready = tarvelo::expected::ReadyPrompt;
constexpr std::string_view Refine = tarvelo::expected::RefineHint;

[[noreturn]] void fail(const char* what)
{
    (void)std::fprintf(stderr, "consultation invariant broken: %s\n", what);
    std::abort();
}

void check(bool holds, const char* what)
{
    if (!holds) {
        fail(what);
    }
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    [[nodiscard]] bool empty() const { return m_pos >= m_size; }

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    std::string bytes(std::size_t count)
    {
        const std::size_t taken = count < m_size - m_pos ? count : m_size - m_pos;
        std::string text(reinterpret_cast<const char*>(m_data + m_pos), taken);
        m_pos += taken;
        return text;
    }

    int integer()
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= static_cast<std::uint32_t>(byte()) << shift;
        }
        int result = 0;
        std::memcpy(&result, &value, sizeof result);
        return result;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// What the state must hold, kept by the rules alone.
struct Model {
    std::array<bool, 8> flags{};
    std::string symptomList;
    bool showEnabled = true;
    std::array<bool, 8> flagsAtShow{};  // meaningful while showEnabled is false
    std::optional<std::string> visibleEntry;
    std::string notes;
};

std::string codeOf(const std::array<bool, 8>& flags)
{
    std::string code;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            code += static_cast<char>('1' + i);
        }
    }
    return code;
}

void checkState(const ConsultationState& state, const Model& model)
{
    check(state.showEnabled() == model.showEnabled, "the phase follows show and erase-all alone");
    check(state.status() == (model.showEnabled ? Ready : Refine), "the status belongs to the phase");

    for (std::size_t i = 0; i < model.flags.size(); ++i) {
        check(state.flags()[i] == model.flags[i], "flags");
    }

    check(state.symptomList() == model.symptomList, "the symptom list is the chosen names, each with CR LF");

    const std::string& code = state.code();
    if (model.showEnabled) {
        check(code.empty(), "the code is empty until shown");
        check(state.results().empty(), "no results until shown");
    } else {
        char previous = '0';
        for (const char digit : code) {
            check(digit > previous && digit <= '8', "the code is strictly ascending digits 1 to 8");
            previous = digit;
        }
        check(code == codeOf(model.flagsAtShow), "the code is the flags at the last show");

        std::size_t next = 0;
        const auto results = state.results();
        for (const auto& rule : Rules) {
            if (rule.code == code) {
                check(next < results.size() && results[next] == rule.entry, "results are the rules' entries in order");
                ++next;
            }
        }
        check(next == results.size(), "results hold nothing else");
        for (std::size_t i = 0; i < results.size(); ++i) {
            for (std::size_t j = i + 1; j < results.size(); ++j) {
                check(results[i] != results[j], "each result once");
            }
        }
    }

    const auto visible = state.visibleDescription();
    check(visible.has_value() == model.visibleEntry.has_value(), "a description is visible exactly when chosen");
    // Both or neither, as just checked.
    if (visible && model.visibleEntry) {
        check(*visible < tarvelo::DescriptionTable.size(), "the visible description is a row of the table");
        check(tarvelo::DescriptionTable[*visible].entry == *model.visibleEntry, "the visible row is the chosen one");
        check(!tarvelo::DescriptionTable[*visible].text->empty(), "the visible row has a text");
    }

    check(state.notes() == model.notes, "notes");
}

void chooseSymptom(ConsultationState& state, Model& model, const std::string& name)
{
    state.ChooseSymptom(name);
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            model.flags[i] = true;
        }
    }
    model.symptomList += name;
    model.symptomList += "\r\n";
}

void toggleFlag(ConsultationState& state, Model& model, int number)
{
    const ConsultationState before = state;
    const bool done = state.ToggleFlag(number);
    if (number >= 1 && number <= 8) {
        check(done, "ToggleFlag accepts 1 to 8");
        model.flags[static_cast<std::size_t>(number - 1)] = !model.flags[static_cast<std::size_t>(number - 1)];
    } else {
        check(!done, "ToggleFlag refuses numbers outside 1 to 8");
        check(state == before, "a refused ToggleFlag changes nothing");
    }
}

void showDiagnoses(ConsultationState& state, Model& model)
{
    const ConsultationState before = state;
    const bool done = state.ShowDiagnoses();
    if (model.showEnabled) {
        check(done, "ShowDiagnoses runs while showing is enabled");
        model.showEnabled = false;
        model.flagsAtShow = model.flags;
    } else {
        check(!done, "ShowDiagnoses refuses while showing is disabled");
        check(state == before, "a refused ShowDiagnoses changes nothing");
    }
}

void chooseDisease(ConsultationState& state, Model& model, const std::string& entry)
{
    state.ChooseDisease(entry);
    model.visibleEntry.reset();
    for (const auto& known : Illnesses) {
        if (known.entry == entry) {
            model.visibleEntry = entry;
        }
    }
}

void eraseAll(ConsultationState& state, Model& model)
{
    state.EraseAll();
    model = Model{};
    check(state == ConsultationState{}, "EraseAll leads back to the start state");
}

void run(Input& input)
{
    ConsultationState state;
    Model model;
    checkState(state, model);
    while (!input.empty()) {
        switch (input.byte() % 6) {
        case 0: {
            const std::uint8_t k = input.byte();
            if (k < 0x80) {
                const std::string_view name = Names[k % Names.size()];
                const bool exact = (k / Names.size()) % 2 == 0;
                chooseSymptom(state, model, std::string(exact ? name : name.substr(0, name.size() - 1)));
            } else {
                chooseSymptom(state, model, input.bytes(k - 0x80U));
            }
            break;
        }
        case 1: {
            const std::uint8_t k = input.byte();
            toggleFlag(state, model, k < 0x80 ? k % 10 : input.integer());
            break;
        }
        case 2:
            showDiagnoses(state, model);
            break;
        case 3: {
            const std::uint8_t k = input.byte();
            std::string entry;
            if (k < 0x40) {
                entry = Illnesses[k % Illnesses.size()].entry;
            } else if (k < 0x80) {
                const auto results = state.results();
                if (!results.empty()) {
                    entry = results[k % results.size()];
                }
            } else {
                entry = input.bytes(k - 0x80U);
            }
            chooseDisease(state, model, entry);
            break;
        }
        case 4:
            eraseAll(state, model);
            break;
        default: {
            std::string notes = input.bytes(input.byte());
            model.notes = notes;
            state.setNotes(std::move(notes));
            break;
        }
        }
        checkState(state, model);
        const ConsultationState copy = state;
        check(copy == state, "a copy equals its original");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    run(input);
    return 0;
}
