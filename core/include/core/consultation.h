#pragma once

// The consultation: the symptoms chosen, the code built from them, the
// illnesses whose rules match, and the description being read. No toolkit
// here; the main window calls these operations and shows the fields.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/descriptions.h"
#include "core/diagnosis_rules.h"
#include "core/symptoms.h"

namespace tarvelo {

class ConsultationState {
public:
    // Sets the flag of every row whose name equals name exactly, then appends
    // name and the separator to the symptom list: on every call, also for a
    // repeat, a name of no row, or while showing is disabled.
    void ChooseSymptom(std::string_view name);

    // Switches the flag of symptom number (1 to 8). Returns false, and changes
    // nothing, for a number outside 1 to 8.
    [[nodiscard]] bool ToggleFlag(int number);

    // Sets the status to the RefineHint, builds the code from the flags, lists
    // the entry of every rule with that code in rule order, and disables
    // showing. Returns false, and changes nothing, while showing is disabled:
    // a second run would list every entry twice.
    [[nodiscard]] bool ShowDiagnoses();

    // Hides the visible description, then shows the row whose entry equals
    // entry exactly; an empty or unknown entry leaves none visible.
    void ChooseDisease(std::string_view entry);

    // Back to the start state; the notes are lost too.
    void EraseAll();

    [[nodiscard]] const std::array<bool, SymptomTable.size()>& flags() const { return m_flags; }
    [[nodiscard]] const std::string& symptomList() const { return m_symptomList; }
    [[nodiscard]] const SymptomCode& code() const { return m_code; }
    [[nodiscard]] std::span<const std::string_view> results() const { return {m_results.data(), m_resultCount}; }
    // The DescriptionTable row whose text is showing, if any.
    [[nodiscard]] std::optional<std::size_t> visibleDescription() const { return m_visible; }
    [[nodiscard]] const std::string& notes() const { return m_notes; }
    [[nodiscard]] bool showEnabled() const { return m_showEnabled; }
    [[nodiscard]] std::string_view status() const { return m_status; }

    // The user types into the notes pane.
    void setNotes(std::string notes) { m_notes = std::move(notes); }

    friend bool operator==(const ConsultationState&, const ConsultationState&) = default;

private:
    std::array<bool, SymptomTable.size()> m_flags{};
    std::string m_symptomList;
    SymptomCode m_code;
    // At most MaxResults rules share a code, so the results never allocate.
    std::array<std::string_view, MaxResults> m_results{};
    std::size_t m_resultCount = 0;
    std::optional<std::size_t> m_visible;
    std::string m_notes;
    bool m_showEnabled = true;
    std::string_view m_status = ReadyPrompt;
};

// The code of a set of flags: the digit of every set flag, in table order.
[[nodiscard]] SymptomCode SymptomCodeOf(const std::array<bool, SymptomTable.size()>& flags);

}  // namespace tarvelo
