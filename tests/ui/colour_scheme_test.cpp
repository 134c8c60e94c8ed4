// Every text whose colours the windows fix reads as well under a dark colour
// scheme as under the default light one: where the layout fixes one colour of
// a text-and-background pair, the program fixes the other too. Measured on
// the pixels that the windows show.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;

namespace {

// A scheme given role by role, the same in every colour group.
QPalette schemeOf(std::initializer_list<std::pair<QPalette::ColorRole, QRgb>> roles)
{
    QPalette palette;
    for (const auto& [role, rgb] : roles) {
        palette.setColor(QPalette::All, role, QColor::fromRgb(rgb));
    }
    return palette;
}

// The "darker" scheme that qt6ct ships, role by role: light text on dark
// backs, and a near-white highlighted text.
QPalette darkerScheme()
{
    return schemeOf({
        {QPalette::WindowText, 0xFFFFFF},    {QPalette::Button, 0x424245},
        {QPalette::Light, 0x979797},         {QPalette::Midlight, 0x5E5C5B},
        {QPalette::Dark, 0x302F2E},          {QPalette::Mid, 0x4A4947},
        {QPalette::Text, 0xFFFFFF},          {QPalette::BrightText, 0xFFFFFF},
        {QPalette::ButtonText, 0xFFFFFF},    {QPalette::Base, 0x3D3D3D},
        {QPalette::Window, 0x222020},        {QPalette::Shadow, 0xE7E4E0},
        {QPalette::Highlight, 0x12608A},     {QPalette::HighlightedText, 0xF9F9F9},
        {QPalette::Link, 0x0986D3},          {QPalette::LinkVisited, 0xA70B06},
        {QPalette::AlternateBase, 0x5C5B5A}, {QPalette::ToolTipBase, 0x3F3F36},
        {QPalette::ToolTipText, 0xFFFFFF},
    });
}

// GTK's Adwaita:dark, as Qt takes it from the desktop: grey backs a shade
// lighter than qt6ct's, off-white text, a blue highlight.
QPalette adwaitaDarkScheme()
{
    return schemeOf({
        {QPalette::WindowText, 0xEEEEEC},    {QPalette::Button, 0x373737},
        {QPalette::Light, 0x4B4B4B},         {QPalette::Midlight, 0x404040},
        {QPalette::Dark, 0x1E1E1E},          {QPalette::Mid, 0x2A2A2A},
        {QPalette::Text, 0xEEEEEC},          {QPalette::BrightText, 0xFFFFFF},
        {QPalette::ButtonText, 0xEEEEEC},    {QPalette::Base, 0x2D2D2D},
        {QPalette::Window, 0x353535},        {QPalette::Shadow, 0x000000},
        {QPalette::Highlight, 0x15539E},     {QPalette::HighlightedText, 0xFFFFFF},
        {QPalette::Link, 0x3584E4},          {QPalette::LinkVisited, 0x1B6ACB},
        {QPalette::AlternateBase, 0x323232}, {QPalette::ToolTipBase, 0x262626},
        {QPalette::ToolTipText, 0xFFFFFF},
    });
}

QPalette schemeNamed(const QString& name)
{
    return name == u"darker" ? darkerScheme() : adwaitaDarkScheme();
}

double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a control's back shows without text, in the control's own pixels.
enum class BackAt { ViewportCorner, LeftEdge, RightEdge, BottomRight, ComboField };

struct Reading {
    QColor back;
    QColor text;
    double ratio = 0;
};

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void textReadsUnderADarkScheme_data();
    void textReadsUnderADarkScheme();
    void siteWindowIsOneSurface_data();
    void siteWindowIsOneSurface();

private:
    // Builds the windows under the current application palette and runs a
    // consultation that fills the texts; the control, as its window shows
    // it, or nullptr.
    QWidget* build(const QString& window, const QString& name);
    // The control's text and back colours, read from its window's pixels.
    static Reading read(QWidget* control, BackAt backAt);

    std::unique_ptr<MainWindow> m_mainWindow;
    QPalette m_lightScheme;
};

void ColourSchemeTest::initTestCase()
{
    quietPlatformWarnings();
    m_lightScheme = QApplication::palette();
}

void ColourSchemeTest::cleanup()
{
    m_mainWindow.reset();
    QApplication::setPalette(m_lightScheme);
}

QWidget* ColourSchemeTest::build(const QString& window, const QString& name)
{
    m_mainWindow = std::make_unique<MainWindow>();
    if (!showActive(m_mainWindow.get()) || !descriptionPanesBuilt(m_mainWindow.get())) {
        return nullptr;
    }
    // "рвота" lists "отравление", whose pane is the one with a back colour.
    pickFromDropDown(need<QComboBox>(m_mainWindow.get(), QStringLiteral("Combo1")), 1);
    QTest::mouseClick(need(m_mainWindow.get(), QStringLiteral("Command1")), Qt::LeftButton);
    auto* results = need<QListWidget>(m_mainWindow.get(), QStringLiteral("List3"));
    if (results->count() != 1) {
        return nullptr;
    }
    if (name == setApartPane()) {
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
    }
    QWidget* shown = window == u"Form1" ? m_mainWindow.get() : openFromMenu(*m_mainWindow, window.toStdString());
    if (shown == nullptr) {
        return nullptr;
    }
    QWidget* control = need(shown, name);
    return control->isVisible() ? control : nullptr;
}

Reading ColourSchemeTest::read(QWidget* control, BackAt backAt)
{
    // As the window shows it: a control that does not fill its back shows
    // the window's colour there.
    QWidget* shown = control->window();
    const QRect geometry(control->mapTo(shown, QPoint(0, 0)), control->size());
    const QImage image = shown->grab(geometry).toImage();
    const auto* scroll = qobject_cast<QAbstractScrollArea*>(control);
    QPoint backPoint;
    switch (backAt) {
    case BackAt::ViewportCorner:
        backPoint = scroll->viewport()->geometry().bottomRight() - QPoint(3, 3);
        break;
    case BackAt::LeftEdge:
        backPoint = QPoint(3, image.height() / 2);
        break;
    case BackAt::RightEdge:
        backPoint = QPoint(image.width() - 3, image.height() / 2);
        break;
    case BackAt::BottomRight:
        backPoint = QPoint(image.width() - 3, image.height() - 3);
        break;
    case BackAt::ComboField: {
        // The field's right end, past the shown item's text.
        const QRect field = comboField(qobject_cast<QComboBox*>(control));
        backPoint = QPoint(field.right() - 3, field.center().y());
        break;
    }
    }
    Reading reading;
    reading.back = image.pixelColor(backPoint);
    QRect textArea = (scroll != nullptr ? scroll->viewport()->geometry() : image.rect()).adjusted(2, 2, -2, -2);
    if (backAt == BackAt::ComboField) {
        textArea = comboField(qobject_cast<QComboBox*>(control)).adjusted(1, 1, -1, -1);
    }
    // The site window's link lies over its text; the text's own colour shows
    // above it.
    if (const auto* link = shown->findChild<QWidget*>(QStringLiteral("Label4"));
        link != nullptr && link != control && shown->objectName() == u"Form4") {
        textArea.setBottom(link->geometry().top() - geometry.top() - 1);
    }
    reading.text = farthestFrom(image, textArea, reading.back);
    reading.ratio = contrast(reading.back, reading.text);
    return reading;
}

void ColourSchemeTest::textReadsUnderADarkScheme_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("backAt");

    struct Row {
        const char* what;
        const char* window;
        QString name;
        BackAt backAt;
    };

    // The symptom choice is fixed on both sides: the back #8080FF, the text
    // the scheme's tooltip back colour; it reads better under a dark scheme
    // than under the light one.
    const std::array<Row, 8> rows{{
        {"symptom choice", "Form1", QStringLiteral("Combo1"), BackAt::ComboField},
        {"symptom list", "Form1", QStringLiteral("Text1"), BackAt::ViewportCorner},
        {"result list", "Form1", QStringLiteral("List3"), BackAt::ViewportCorner},
        {"food-poisoning pane", "Form1", setApartPane(), BackAt::ViewportCorner},
        {"status line", "Form1", QStringLiteral("Label5"), BackAt::LeftEdge},
        {"site text", "Form4", QStringLiteral("Label1"), BackAt::BottomRight},
        {"site link", "Form4", QStringLiteral("Label4"), BackAt::RightEdge},
        {"about text", "Form5", QStringLiteral("Label1"), BackAt::BottomRight},
    }};
    for (const char* scheme : {"darker", "Adwaita:dark"}) {
        for (const auto& row : rows) {
            QTest::addRow("%s: %s", scheme, row.what)
                << QString::fromLatin1(scheme) << QString::fromLatin1(row.window) << row.name << int(row.backAt);
        }
    }
}

void ColourSchemeTest::textReadsUnderADarkScheme()
{
    QFETCH(QString, scheme);
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(int, backAt);
    const auto at = static_cast<BackAt>(backAt);

    QWidget* control = build(window, name);
    QVERIFY2(control != nullptr, "the control did not show under the light scheme");
    const Reading light = read(control, at);

    // A desktop's scheme comes before the windows are built, or while they
    // are showing.
    QApplication::setPalette(schemeNamed(scheme));
    QTest::qWait(1);
    const Reading changed = read(control, at);
    control = build(window, name);
    QVERIFY2(control != nullptr, "the control did not show under the dark scheme");
    const Reading dark = read(control, at);

    const auto describe = [](const Reading& reading) {
        return QStringLiteral("%1 on %2, %3:1")
            .arg(colourName(reading.text), colourName(reading.back))
            .arg(reading.ratio, 0, 'f', 2);
    };
    const QString figures = QStringLiteral("light: %1; dark: %2; changed while showing: %3")
                                .arg(describe(light), describe(dark), describe(changed));
    qInfo("%s %s: %s", qPrintable(window), qPrintable(name), qPrintable(figures));
    // Antialiased strokes may differ by a shade between two drawings. A back
    // that the layout takes from the scheme (the food-poisoning pane's) may
    // shift a little, so past 7:1, the highest grade of legibility, a pair
    // need not match the light scheme's figure.
    const double needed = std::min(light.ratio * 0.97, 7.0);
    QVERIFY2(dark.ratio >= needed, qPrintable(figures));
    QVERIFY2(changed.ratio >= needed, qPrintable(figures));
}

void ColourSchemeTest::siteWindowIsOneSurface_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("light") << QString();
    QTest::newRow("darker") << QStringLiteral("darker");
    QTest::newRow("Adwaita:dark") << QStringLiteral("Adwaita:dark");
}

// The text and the link lie on the window's own back, with no patch of
// another colour around them, under any scheme; the link's band too, where
// it reaches past the text.
void ColourSchemeTest::siteWindowIsOneSurface()
{
    QFETCH(QString, scheme);
    if (!scheme.isEmpty()) {
        QApplication::setPalette(schemeNamed(scheme));
    }
    QWidget* text = build(QStringLiteral("Form4"), QStringLiteral("Label1"));
    QVERIFY(text != nullptr);
    QWidget* site = text->window();
    QWidget* link = need(site, QStringLiteral("Label4"));
    QVERIFY(link->geometry().right() > text->geometry().right());
    const QImage image = site->grab().toImage();

    // The window's back: where no control lies.
    QPoint bare(-1, -1);
    for (int y = 0; y < site->height() && bare.x() < 0; y += 4) {
        for (int x = 0; x < site->width() && bare.x() < 0; x += 4) {
            if (site->childAt(x, y) == nullptr) {
                bare = QPoint(x, y);
            }
        }
    }
    QVERIFY(bare.x() >= 0);
    const QColor back = image.pixelColor(bare);

    const QRect textRect = text->geometry().intersected(site->rect());
    const QRect linkRect = link->geometry();
    struct Spot {
        const char* where;
        QPoint at;
    };
    const auto spots = std::to_array<Spot>({
        {"the text's bottom right", textRect.bottomRight() - QPoint(3, 3)},
        {"the text's top right", textRect.topRight() + QPoint(-3, 3)},
        {"the link's right end, past the text", QPoint(linkRect.right() - 2, linkRect.center().y())},
        {"the link's band, within the text", QPoint(textRect.right() - 3, linkRect.top() + 2)},
    });
    for (const auto& spot : spots) {
        const QColor seen = image.pixelColor(spot.at);
        QVERIFY2(sameColour(seen, back, 2),
                 qPrintable(QStringLiteral("%1 is %2, the window %3")
                                .arg(QString::fromLatin1(spot.where), colourName(seen), colourName(back))));
    }
    // And the light scheme's contrast: the text and the link read on that
    // back. The light scheme whose grey the window takes is Qt's own, which
    // a Linux desktop's light scheme is, and Windows' is not (wine's window
    // grey is lighter).
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion != nullptr);
    const QColor lightBack = fusion->standardPalette().color(QPalette::Window);
    for (const auto& [control, ink] : {std::pair{text, QColor(0xC0, 0x00, 0x00)}, {link, QColor(0x00, 0x00, 0xFF)}}) {
        QVERIFY2(contrast(back, ink) >= contrast(lightBack, ink) * 0.97,
                 qPrintable(control->objectName() + QStringLiteral(" on ") + colourName(back) +
                            QStringLiteral(", the light scheme's back ") + colourName(lightBack)));
    }
}

TARVELO_UI_TEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
