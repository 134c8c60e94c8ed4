#include "ui/about_window.h"

#include <QFont>
#include <QLabel>

#include "ui/accessibility.h"
#include "ui/build_settings.h"
#include "ui/controls.h"
#include "ui/info_window.h"
#include "ui/pictures.h"
#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    setFixedSize(pixelsFromTwips(4905), pixelsFromTwips(1830));

    // The first control of this window, and the one that has the focus.
    auto* picture = place(new PictureBox(this), "Picture1", twipsRect(120, 480, 540, 540));
    picture->setPixmap(picturePixmap(Picture::Info, picture->devicePixelRatio()));

    auto* author = captionLabel(this, "Label1", twipsRect(960, 240, 3615, 975),
                                QStringLiteral("Программу создал: ") + fromText(settings::Author) +
                                    QStringLiteral(".\nE-mail:  ") + fromText(settings::Email));
    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    author->setFont(font);
    setColour(author, QPalette::Window, QColor(0x00, 0xC0, 0x00));
    setColour(author, QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    author->setAutoFillBackground(true);

    // "OK" in Latin letters, unlike the other two windows.
    okButton(this, QStringLiteral("OK"), twipsRect(1920, 1320, 1095, 375));

    makeFixedWindow(this, QStringLiteral("о программе"), Picture::About, MinimiseButton::No);
    chainTabOrder(this, TabOrder);
    describeAboutWindow(*this);
}

}  // namespace tarvelo::ui
