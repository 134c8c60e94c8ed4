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

#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;

namespace {

// The "darker" scheme that qt6ct ships, role by role: light text on dark
// backs, and a near-white highlighted text.
QPalette darkerScheme()
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, QRgb rgb) {
        palette.setColor(QPalette::All, role, QColor::fromRgb(rgb));
    };
    set(QPalette::WindowText, 0xFFFFFF);
    set(QPalette::Button, 0x424245);
    set(QPalette::Light, 0x979797);
    set(QPalette::Midlight, 0x5E5C5B);
    set(QPalette::Dark, 0x302F2E);
    set(QPalette::Mid, 0x4A4947);
    set(QPalette::Text, 0xFFFFFF);
    set(QPalette::BrightText, 0xFFFFFF);
    set(QPalette::ButtonText, 0xFFFFFF);
    set(QPalette::Base, 0x3D3D3D);
    set(QPalette::Window, 0x222020);
    set(QPalette::Shadow, 0xE7E4E0);
    set(QPalette::Highlight, 0x12608A);
    set(QPalette::HighlightedText, 0xF9F9F9);
    set(QPalette::Link, 0x0986D3);
    set(QPalette::LinkVisited, 0xA70B06);
    set(QPalette::AlternateBase, 0x5C5B5A);
    set(QPalette::ToolTipBase, 0x3F3F36);
    set(QPalette::ToolTipText, 0xFFFFFF);
    return palette;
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
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("backAt");

    // Fixed on both sides: the back #8080FF, the text the scheme's tooltip
    // back colour; it reads better under the dark scheme than under the
    // light one.
    QTest::newRow("symptom choice") << "Form1"
                                    << "Combo1" << int(BackAt::ComboField);
    QTest::newRow("symptom list") << "Form1"
                                  << "Text1" << int(BackAt::ViewportCorner);
    QTest::newRow("result list") << "Form1"
                                 << "List3" << int(BackAt::ViewportCorner);
    QTest::newRow("food-poisoning pane") << "Form1" << setApartPane() << int(BackAt::ViewportCorner);
    QTest::newRow("status line") << "Form1"
                                 << "Label5" << int(BackAt::LeftEdge);
    QTest::newRow("site text") << "Form4"
                               << "Label1" << int(BackAt::BottomRight);
    QTest::newRow("site link") << "Form4"
                               << "Label4" << int(BackAt::RightEdge);
    QTest::newRow("about text") << "Form5"
                                << "Label1" << int(BackAt::BottomRight);
}

void ColourSchemeTest::textReadsUnderADarkScheme()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(int, backAt);
    const auto at = static_cast<BackAt>(backAt);

    QWidget* control = build(window, name);
    QVERIFY2(control != nullptr, "the control did not show under the light scheme");
    const Reading light = read(control, at);

    // A desktop's scheme comes before the windows are built, or while they
    // are showing.
    QApplication::setPalette(darkerScheme());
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

TARVELO_UI_TEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
