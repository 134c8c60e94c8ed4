#include "ui/form5.h"

#include <QFont>
#include <QIcon>
#include <QLabel>

#include "ui/accessibility.h"
#include "ui/build_settings.h"
#include "ui/info_window.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

Form5::Form5(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setFixedSize(twips(4905), twips(1830));

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setGeometry(twipsRect(120, 480, 540, 540));
    picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1->setLineWidth(2);
    picture1->setAlignment(Qt::AlignCenter);
    picture1->setPixmap(QIcon(QStringLiteral(":/icons/info.xpm")).pixmap(32, 32));
    // A picture box takes the focus, as the first control of this window.
    picture1->setFocusPolicy(Qt::StrongFocus);

    auto* label1 = captionLabel(this, "Label1", twipsRect(960, 240, 3615, 975),
                                QStringLiteral("Программу создал: ") + fromText(settings::Author) +
                                    QStringLiteral(".\nE-mail:  ") + fromText(settings::Email));
    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    label1->setFont(font);
    setColour(label1, QPalette::Window, QColor(0x00, 0xC0, 0x00));
    setColour(label1, QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    label1->setAutoFillBackground(true);

    // "OK" in Latin letters, unlike the other two windows.
    auto* command1 = okButton(this, QStringLiteral("OK"), twipsRect(1920, 1320, 1095, 375));

    QWidget::setTabOrder(picture1, command1);
    makeFixedWindow(this, QStringLiteral("о программе"), QStringLiteral(":/icons/about.xpm"), MinimiseButton::No);
    picture1->setFocus();
    describeForm5(*this);
}

}  // namespace tarvelo::ui
