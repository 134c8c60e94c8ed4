#include "ui/site_window.h"

#include <QCursor>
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
#include "ui/site_window_layout.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {
namespace {

// An address box shows its address from the start.
void fillAddress(QLineEdit* box, std::string_view address)
{
    box->setText(box->text().arg(fromText(address)));
    box->setCursorPosition(0);
}

}  // namespace

SiteWindow::SiteWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    const QWidgetList built = layout::buildForm(this, layout::SiteWindowForm, layout::SiteWindowControls);

    const QString site = fromText(settings::SiteAddress);
    const QString email = fromText(settings::Email);
    // One pass over each caption: an address with a "%" in it stays as it is.
    auto* invitation = layout::control<QLabel>(this, "Label1");
    invitation->setText(invitation->text().arg(site, email));
    auto* link = layout::control<ClickableLabel>(this, "Label4");
    link->setText(link->text().arg(fromText(settings::DownloadHost)));
    // A screen of twice the pixels gets the 64 x 64 hand. Qt 6.4 hands the
    // hot spot to the display as it is, in the picture's own pixels.
    const QPixmap hand = picturePixmap(Picture::Hand, link->devicePixelRatio());
    const int handRatio = hand.devicePixelRatio() >= 2 ? 2 : 1;
    link->setCursor(QCursor(hand, HandHotSpot.x() * handRatio, HandHotSpot.y() * handRatio));
    connect(link, &ClickableLabel::clicked, this, &SiteWindow::openDownloadPage);

    fillAddress(layout::control<QLineEdit>(this, "Text1"), settings::SiteAddress);
    fillAddress(layout::control<QLineEdit>(this, "Text2"), settings::Email);
    connectOkButton(this);

    makeFixedWindow(this, fromText(layout::SiteWindowForm.title), Picture::Site, MinimiseButton::No);
    chainTabOrder(this, TabOrder);
    describeForm(*this, layout::SiteWindowForm, layout::SiteWindowControls, built);
    link->setAccessibleName(link->accessibleName().arg(link->text()));
    // The caption keeps the layout's line break and runs of blanks; read
    // aloud they would be pauses and noise.
    invitation->setAccessibleName(invitation->text().simplified());
}

void SiteWindow::openDownloadPage()
{
    const QString browser = fromText(settings::Browser);
    // The page ends in ".html", though the link shows ".htm".
    const QString page = fromText(settings::DownloadHost) + QStringLiteral("/index.html");
    if (!startBrowser(browser, page)) {
        // With no browser named, the user's default one failed to open.
        const QString what = browser.isEmpty() ? page : browser;
        showMessage(this, QStringLiteral("Не удалось запустить программу %1.").arg(what));
    }
}

}  // namespace tarvelo::ui
