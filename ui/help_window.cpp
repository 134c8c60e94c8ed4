#include "ui/help_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "texts/texts.h"
#include "ui/accessibility.h"
#include "ui/info_window.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(twips(5310), twips(3900));

    auto* helpText = new QPlainTextEdit(this);
    helpText->setObjectName(QStringLiteral("Text1"));
    helpText->setGeometry(twipsRect(120, 120, 5055, 3255));
    helpText->setReadOnly(true);
    helpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    helpText->setTabChangesFocus(true);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText->setPlainText(fromText(texts::help));

    // "ОК" in Cyrillic letters.
    auto* ok = okButton(this, QStringLiteral("\u041E\u041A"), twipsRect(2280, 3480, 975, 375));

    QWidget::setTabOrder(helpText, ok);
    makeFixedWindow(this, QStringLiteral("справка"), QStringLiteral(":/icons/help.xpm"), MinimiseButton::No);
    helpText->setFocus();
    describeHelpWindow(*this);
}

}  // namespace tarvelo::ui
