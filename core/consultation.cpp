#include "core/consultation.h"

#include <utility>

namespace tarvelo {

SymptomCode SymptomCodeOf(const std::array<bool, SymptomTable.size()>& flags)
{
    SymptomCode code;
    for (std::size_t i = 0; i < SymptomTable.size(); ++i) {
        if (flags[i]) {
            code += SymptomTable[i].digit;
        }
    }
    return code;
}

void ConsultationState::ChooseSymptom(std::string_view name)
{
    for (std::size_t i = 0; i < SymptomTable.size(); ++i) {
        if (SymptomTable[i].name == name) {
            m_flags[i] = true;
        }
    }
    m_symptomList += name;
    m_symptomList += Separator;
}

bool ConsultationState::ToggleFlag(int number)
{
    if (number < 1 || number > SymptomCount) {
        return false;
    }
    auto& value = m_flags[static_cast<std::size_t>(number - 1)];
    value = !value;
    return true;
}

bool ConsultationState::ShowDiagnoses()
{
    if (!m_showEnabled) {
        return false;
    }
    m_status = RefineHint;
    m_code = SymptomCodeOf(m_flags);
    for (const auto& rule : DiagnosisRuleTable) {
        // Rules that share a code carry different entries (checked when the
        // tables compile), so no entry is listed twice and MaxResults holds.
        if (rule.code == m_code) {
            m_results[m_resultCount++] = rule.entry;
        }
    }
    m_showEnabled = false;
    return true;
}

void ConsultationState::ChooseDisease(std::string_view entry)
{
    m_visible = DescriptionRowOf(entry);
}

void ConsultationState::EraseAll()
{
    m_symptomList.clear();
    // A pasted text may be megabytes; give its memory back. Neither clear()
    // nor assigning an empty string does: both keep the capacity.
    std::string().swap(m_notes);
    m_code.clear();
    m_resultCount = 0;
    m_results.fill({});
    m_flags.fill(false);
    m_visible.reset();
    m_showEnabled = true;
    m_status = ReadyPrompt;
}

}  // namespace tarvelo
