#pragma once

// tests/expected as the window tests use it: the names of the symptoms, the
// illnesses and their panes as QStrings. Every count, name and range of pane
// numbers that a window test needs comes from here, so that a new illness
// needs no edit of a window test.

#include <QString>
#include <QStringList>

#include <string_view>

#include "consultation_tables.h"

namespace tarvelo::uitest {

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// In the order of the drop-down list.
inline QStringList symptomNames()
{
    QStringList names;
    for (const auto name : expected::SymptomNames) {
        names << fromUtf8(name);
    }
    return names;
}

// The row of a symptom in the drop-down list; -1 for a name of none.
inline int symptomRow(const QString& name)
{
    return static_cast<int>(symptomNames().indexOf(name));
}

inline QString paneName(int number)
{
    return QStringLiteral("Text%1").arg(number);
}

// The description panes by number: Text<first> to Text<last>.
inline QStringList paneNames()
{
    QStringList names;
    for (int number = expected::firstPane(); number <= expected::lastPane(); ++number) {
        names << paneName(number);
    }
    return names;
}

// The pane that shows the illness with that entry.
inline QString paneOf(std::string_view entry)
{
    return paneName(expected::paneOf(entry));
}

// The one pane that the layout sets apart.
inline QString setApartPane()
{
    return paneOf(expected::SetApartEntry);
}

inline const QString ReadyPrompt = fromUtf8(expected::ReadyPrompt);
inline const QString RefineHint = fromUtf8(expected::RefineHint);

}  // namespace tarvelo::uitest
