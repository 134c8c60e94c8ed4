#include "ui/site_window.h"

#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "ui/accessibility.h"
#include "ui/build_settings.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/info_window.h"
#include "ui/pictures.h"
#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {
namespace {

QFont siteFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

QLineEdit* addressBox(QWidget* parent, const char* name, QRect geometry, std::string_view text)
{
    auto* box = place(new QLineEdit(fromText(text), parent), name, geometry);
    box->setReadOnly(true);
    box->setCursorPosition(0);
    return box;
}

}  // namespace

SiteWindow::SiteWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    setFixedSize(pixelsFromTwips(4515), pixelsFromTwips(3315));

    // The layout fixes the colours of the text and the link and leaves the
    // window's back to the desktop: the window takes the light scheme's, so
    // that under a dark scheme it is still one surface and the two read as
    // they do on it. The headings take its text colour with it.
    setColour(this, QPalette::Window, lightSchemeWindow());
    setColour(this, QPalette::WindowText, lightSchemeText());

    const QString site = fromText(settings::SiteAddress);
    const QString email = fromText(settings::Email);
    const QString download = fromText(settings::DownloadHost);

    auto* invitation =
        captionLabel(this, "Label1", twipsRect(360, -120, 3855, 2175),
                     QStringLiteral("\nМожете посетить мой сайт и скачать последнюю версию этой программы. "
                                    "А так же другие программы по адресу: ") +
                         site + QString(15, u' ') + QStringLiteral("Мой E-mail:  ") + email + QString(3, u' ') +
                         QStringLiteral("Шлите пожелания и вопросы по данной программе."));
    invitation->setFont(siteFont());
    setColour(invitation, QPalette::WindowText, QColor(0xC0, 0x00, 0x00));

    // Shows "/index.htm" and opens "/index.html", as the page was always linked.
    auto* link = place(new ClickableLabel(download + QStringLiteral("/index.htm"), this), "Label4",
                       twipsRect(360, 1080, 3975, 255));
    link->setFont(siteFont());
    setColour(link, QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    // Opaque in the window's colour, so that it hides the part of Label1's
    // text in its band.
    link->setAutoFillBackground(true);
    // A screen of twice the pixels gets the 64 x 64 hand. Qt 6.4 hands the
    // hot spot to the display as it is, in the picture's own pixels.
    const QPixmap hand = picturePixmap(Picture::Hand, link->devicePixelRatio());
    const int handRatio = hand.devicePixelRatio() >= 2 ? 2 : 1;
    link->setCursor(QCursor(hand, HandHotSpot.x() * handRatio, HandHotSpot.y() * handRatio));
    connect(link, &ClickableLabel::clicked, this, &SiteWindow::openDownloadPage);

    captionLabel(this, "Label2", twipsRect(960, 2040, 615, 255), QStringLiteral("САЙТ:"));
    captionLabel(this, "Label3", twipsRect(3120, 2040, 735, 255), QStringLiteral("E-MAIL:"));
    addressBox(this, "Text1", twipsRect(240, 2280, 2175, 285), settings::SiteAddress);
    addressBox(this, "Text2", twipsRect(2760, 2280, 1335, 285), settings::Email);
    okButton(this, QStringLiteral("\u041E\u041A"), twipsRect(1560, 2760, 1335, 375));

    makeFixedWindow(this, QStringLiteral("сайт"), Picture::Site, MinimiseButton::No);
    chainTabOrder(this, TabOrder);
    describeSiteWindow(*this);
}

void SiteWindow::openDownloadPage()
{
    const QString browser = fromText(settings::Browser);
    const QString page = fromText(settings::DownloadHost) + QStringLiteral("/index.html");
    if (!startBrowser(browser, page)) {
        // With no browser named, the user's default one failed to open.
        const QString what = browser.isEmpty() ? page : browser;
        showMessage(this, QStringLiteral("Не удалось запустить программу %1.").arg(what));
    }
}

}  // namespace tarvelo::ui
