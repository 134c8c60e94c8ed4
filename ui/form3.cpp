#include "ui/form3.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "texts/texts.h"
#include "ui/accessibility.h"
#include "ui/info_window.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

Form3::Form3(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(twips(5310), twips(3900));

    auto* text1 = new QPlainTextEdit(this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setGeometry(twipsRect(120, 120, 5055, 3255));
    text1->setReadOnly(true);
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text1->setTabChangesFocus(true);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setPlainText(fromText(texts::help));

    // "ОК" in Cyrillic letters.
    auto* command1 = okButton(this, QStringLiteral("\u041E\u041A"), twipsRect(2280, 3480, 975, 375));

    QWidget::setTabOrder(text1, command1);
    makeFixedWindow(this, QStringLiteral("справка"), QStringLiteral(":/icons/help.xpm"), MinimiseButton::No);
    text1->setFocus();
    describeForm3(*this);
}

}  // namespace tarvelo::ui
