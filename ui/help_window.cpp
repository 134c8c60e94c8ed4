#include "ui/help_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "texts/texts.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/info_window.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    setFixedSize(pixelsFromTwips(5310), pixelsFromTwips(3900));

    auto* helpText = textBox(this, "Text1", twipsRect(120, 120, 5055, 3255));
    makeReadOnly(helpText);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText->setPlainText(fromText(texts::help));

    // "ОК" in Cyrillic letters.
    okButton(this, QStringLiteral("\u041E\u041A"), twipsRect(2280, 3480, 975, 375));

    makeFixedWindow(this, QStringLiteral("справка"), Picture::Help, MinimiseButton::No);
    chainTabOrder(this, TabOrder);
    describeHelpWindow(*this);
}

}  // namespace tarvelo::ui
