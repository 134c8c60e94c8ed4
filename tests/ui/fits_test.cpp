// Every one-line caption and text of every window fits its control's width
// with the program's fonts and the default build-time values, and every
// wrapped caption fits its control's height: nothing is cut.

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <memory>

#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;

namespace {

// Width left for one line of text inside each kind of control.
int textRoom(QLabel* label)
{
    int room = label->contentsRect().width() - 2 * label->margin();
    const bool indented = (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)) != 0;
    if (label->indent() < 0 && label->frameWidth() > 0 && indented) {
        room -= label->fontMetrics().horizontalAdvance(u'x') / 2;
    } else if (label->indent() > 0 && indented) {
        room -= label->indent();
    }
    return room;
}

int textRoom(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
}

int textRoom(QComboBox* combo)
{
    return comboField(combo).width() - 2;  // the label is drawn a pixel in from each side
}

int textRoom(QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    constexpr int lineEditMargin = 2;  // QLineEdit's own, on each side
    return contents.width() - margins.left() - margins.right() - 2 * lineEditMargin;
}

}  // namespace

class FitsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void init();
    void cleanup() { m_mainWindow.reset(); }

    void oneLineFits_data();
    void oneLineFits();
    void wrappedFits_data();
    void wrappedFits();
    void fonts_data();
    void fonts();
    void desktopFontInForce();

private:
    QWidget* window(const QString& name);

    std::unique_ptr<MainWindow> m_mainWindow;
};

void FitsTest::init()
{
    m_mainWindow = startMainWindow();
    QVERIFY(m_mainWindow != nullptr);
    // A desktop theme replaces the application font once the program has
    // started, after the program set its own: qt6ct did until its 0.10, and
    // KDE's theme does. Where the theme itself no longer does, the test does
    // what it did.
    const QString desktopFamily = qEnvironmentVariable("TARVELO_DESKTOP_FONT");
    if (!desktopFamily.isEmpty() && QApplication::font().family() != desktopFamily) {
        QApplication::setFont(QFont(desktopFamily, 12));
    }
}

QWidget* FitsTest::window(const QString& name)
{
    if (name == u"Form1") {
        return m_mainWindow.get();
    }
    return openFromMenu(*m_mainWindow, name.toStdString());
}

void FitsTest::oneLineFits_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");    // a drop-down list's item, else -1
    QTest::addColumn<bool>("shown");  // after showing the diagnoses

    const auto row = [](const char* window, const char* name, int item = -1, bool shown = false) {
        const QByteArray tag = QByteArray(window) + ' ' + name +
                               (item >= 0 ? " item " + QByteArray::number(item) : QByteArray()) +
                               (shown ? " after showing" : "");
        QTest::newRow(tag.constData()) << QString::fromLatin1(window) << QString::fromLatin1(name) << item << shown;
    };
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Command1", "Command2"}) {
        row("Form1", name);
    }
    row("Form1", "Label5", -1, true);
    for (int item = 0; item < 8; ++item) {
        row("Form1", "Combo1", item);
    }
    row("Form3", "Command1");
    for (const char* name : {"Label2", "Label3", "Label4", "Text1", "Text2", "Command1"}) {
        row("Form4", name);
    }
    row("Form5", "Command1");
}

void FitsTest::oneLineFits()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(int, item);
    QFETCH(bool, shown);

    QWidget* shownWindow = this->window(window);
    QVERIFY(shownWindow != nullptr);
    if (shown) {
        QTest::mouseClick(need(m_mainWindow.get(), QStringLiteral("Command1")), Qt::LeftButton);
    }
    QWidget* control = need(shownWindow, name);
    QString text;
    int room = 0;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
        room = textRoom(label);
        QVERIFY(label->fontMetrics().height() <= label->contentsRect().height());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        text = button->text();
        room = textRoom(button);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        text = combo->itemText(item);
        room = textRoom(combo);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        text = edit->text();
        room = textRoom(edit);
    } else {
        QFAIL("a control of an unexpected kind");
    }
    QVERIFY(!text.isEmpty());
    QVERIFY(!text.contains(u'\n'));
    const int needed = control->fontMetrics().horizontalAdvance(text);
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room)));
}

void FitsTest::wrappedFits_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");

    QTest::newRow("Form4 Label1") << "Form4"
                                  << "Label1";
    QTest::newRow("Form5 Label1") << "Form5"
                                  << "Label1";
}

void FitsTest::wrappedFits()
{
    QFETCH(QString, window);
    QFETCH(QString, name);

    QWidget* shownWindow = this->window(window);
    QVERIFY(shownWindow != nullptr);
    auto* label = need<QLabel>(shownWindow, name);
    QVERIFY(label->wordWrap());
    const int needed = label->heightForWidth(label->width());
    QVERIFY2(needed <= label->height(),
             qPrintable(QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height())));
    // No single word is wider than the label.
    for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        QVERIFY2(label->fontMetrics().horizontalAdvance(word) <= textRoom(label), qPrintable(word));
    }
}

void FitsTest::fonts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    // The application's narrow face, also for the two fonts named by name.
    for (const char* name : {"Label1", "Label5", "Combo1", "Command1"}) {
        QTest::newRow(qPrintable(QStringLiteral("Form1 ") + QLatin1String(name))) << "Form1" << name << 8.0 << false;
    }
    QTest::newRow("Form3 Text1") << "Form3"
                                 << "Text1" << 8.0 << false;
    QTest::newRow("Form4 Label1") << "Form4"
                                  << "Label1" << 9.75 << true;
    QTest::newRow("Form4 Label4") << "Form4"
                                  << "Label4" << 9.75 << true;
    QTest::newRow("Form4 Label2") << "Form4"
                                  << "Label2" << 8.0 << false;
    QTest::newRow("Form5 Label1") << "Form5"
                                  << "Label1" << 12.0 << true;
}

void FitsTest::fonts()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(bool, bold);

    QWidget* shownWindow = this->window(window);
    QVERIFY(shownWindow != nullptr);
    const QFont font = need(shownWindow, name)->font();
    QCOMPARE(font.pointSizeF(), points);
    // What the font resolves to, not what was asked for.
    const QFontInfo info(font);
    QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(info.bold(), bold);
}

// Run under a desktop theme that supplies its own fonts (qt6ct), this test
// proves something only if the theme's font did replace the application's.
void FitsTest::desktopFontInForce()
{
    const QString expected = qEnvironmentVariable("TARVELO_DESKTOP_FONT");
    if (expected.isEmpty()) {
        QSKIP("not run under a desktop theme");
    }
    QCOMPARE(QApplication::font().family(), expected);
    QCOMPARE(QFontInfo(QApplication::font()).family(), expected);
}

TARVELO_UI_TEST_MAIN(FitsTest)
#include "fits_test.moc"
