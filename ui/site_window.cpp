#include "ui/site_window.h"

#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "ui/accessibility.h"
#include "ui/build_settings.h"
#include "ui/info_window.h"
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
    auto* box = new QLineEdit(fromText(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setCursorPosition(0);
    return box;
}

}  // namespace

SiteWindow::SiteWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setFixedSize(twips(4515), twips(3315));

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
    auto* link = new ClickableLabel(download + QStringLiteral("/index.htm"), this);
    link->setObjectName(QStringLiteral("Label4"));
    link->setGeometry(twipsRect(360, 1080, 3975, 255));
    link->setFont(siteFont());
    setColour(link, QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    // Opaque, so that it hides the part of Label1's text in its band.
    link->setAutoFillBackground(true);
    // A screen of twice the pixels gets the 64 x 64 hand. Qt 6.4 hands the
    // hot spot to the display as it is, in the picture's own pixels.
    const int handRatio = link->devicePixelRatio() >= 2 ? 2 : 1;
    const QPixmap hand(handRatio == 2 ? QStringLiteral(":/icons/hand@2x.xpm") : QStringLiteral(":/icons/hand.xpm"));
    link->setCursor(QCursor(hand, HandHotSpot.x() * handRatio, HandHotSpot.y() * handRatio));
    connect(link, &ClickableLabel::clicked, this, &SiteWindow::openDownloadPage);

    captionLabel(this, "Label2", twipsRect(960, 2040, 615, 255), QStringLiteral("САЙТ:"));
    captionLabel(this, "Label3", twipsRect(3120, 2040, 735, 255), QStringLiteral("E-MAIL:"));
    auto* siteBox = addressBox(this, "Text1", twipsRect(240, 2280, 2175, 285), settings::SiteAddress);
    auto* emailBox = addressBox(this, "Text2", twipsRect(2760, 2280, 1335, 285), settings::Email);
    auto* ok = okButton(this, QStringLiteral("\u041E\u041A"), twipsRect(1560, 2760, 1335, 375));

    QWidget::setTabOrder(siteBox, emailBox);
    QWidget::setTabOrder(emailBox, ok);
    makeFixedWindow(this, QStringLiteral("сайт"), QStringLiteral(":/icons/site.xpm"), MinimiseButton::No);
    siteBox->setFocus();
    describeSiteWindow(*this);
}

void SiteWindow::openDownloadPage()
{
    const QString browser = fromText(settings::Browser);
    const QString page = fromText(settings::DownloadHost) + QStringLiteral("/index.html");
    if (!startProgram(browser, page)) {
        showMessage(this, QStringLiteral("Не удалось запустить программу %1.").arg(browser));
    }
}

}  // namespace tarvelo::ui
