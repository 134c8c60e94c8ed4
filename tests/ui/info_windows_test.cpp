// The help, site and about windows: opened from the main window's menu,
// driven with the mouse and keys, and the site link with a stand-in browser.

#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "native_input.h"
#include "ui/build_settings.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;
namespace settings = tarvelo::ui::settings;

namespace {

QString fromSetting(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The menu item of the ooo menu that shows each window.
QByteArray itemOf(const QString& window)
{
    if (window == u"Form3") {
        return "eee";
    }
    if (window == u"Form4") {
        return "nnn";
    }
    return "kkk";
}

QList<QWidget*> topLevelsNamed(const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            found << widget;
        }
    }
    return found;
}

QPoint offCentre(const QWidget* window)
{
    return window->frameGeometry().center() - window->screen()->availableGeometry().center();
}

// The browser setting is a program name looked up in PATH, so that a test
// can put its stand-in first.
bool browserIsLookedUp()
{
    return !QDir::isAbsolutePath(fromSetting(settings::Browser));
}

}  // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void init();
    void cleanup() { m_mainWindow.reset(); }

    void windowFrame_data();
    void windowFrame();
    void geometry_data();
    void geometry();
    void contents_data();
    void contents();
    void colours_data();
    void colours();
    void linkHidesLabelText();
    void pictureSunken();
    void readOnlyText_data();
    void readOnlyText();
    void helpScrolls();
    void pictureShowsItsFocus();
    void tabOrder_data();
    void tabOrder();
    void buttonKeys_data();
    void buttonKeys();
    void okHidesAndKeeps_data();
    void okHidesAndKeeps();
    void closeDestroys_data();
    void closeDestroys();
    void showingAgain_data();
    void showingAgain();
    void menuCycles();
    void minimisedShownAgain_data();
    void minimisedShownAgain();
    void quitRule_data();
    void quitRule();
    void linkCursor();
    void linkStartsBrowser();
    void linkClicksOnlyOnItself_data();
    void linkClicksOnlyOnItself();
    void missingBrowser();

private:
    // Shows a window through the menu and waits until it is active.
    QWidget* open(const QString& window);
    void addWindowRows();

    std::unique_ptr<MainWindow> m_mainWindow;
};

void InfoWindowsTest::init()
{
    m_mainWindow = startMainWindow();
    QVERIFY(m_mainWindow != nullptr);
}

QWidget* InfoWindowsTest::open(const QString& window)
{
    if (!clickMenuItem(*m_mainWindow, "ooo", itemOf(window).constData())) {
        return nullptr;
    }
    const auto found = topLevelsNamed(window);
    if (found.size() != 1 || !waitActive(found.first())) {
        qWarning("%s is not showing once and active", qPrintable(window));
        return nullptr;
    }
    return found.first();
}

void InfoWindowsTest::addWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"Form3", "Form4", "Form5"}) {
        QTest::newRow(window) << QString::fromLatin1(window);
    }
}

void InfoWindowsTest::windowFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("client");  // twips

    QTest::newRow("Form3") << "Form3" << QStringLiteral("справка") << QSize(5310, 3900);
    QTest::newRow("Form4") << "Form4" << QStringLiteral("сайт") << QSize(4515, 3315);
    QTest::newRow("Form5") << "Form5" << QStringLiteral("о программе") << QSize(4905, 1830);
}

void InfoWindowsTest::windowFrame()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QSize, client);

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->windowTitle(), title);
    QVERIFY(shown->isWindow());
    QCOMPARE(shown->parentWidget(), nullptr);
    const Qt::WindowFlags flags = shown->windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    const QSize size(px(client.width()), px(client.height()));
    QCOMPARE(shown->size(), size);
    QCOMPARE(shown->minimumSize(), size);
    QCOMPARE(shown->maximumSize(), size);
    QVERIFY(!shown->windowIcon().isNull());
    QCOMPARE(shown->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // The desktop takes the 64 x 64 picture for a title bar or task switcher
    // on a screen of twice the pixels.
    QCOMPARE(shown->windowIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
    QVERIFY2(offCentre(shown).manhattanLength() <= 4, qPrintable(window));
}

void InfoWindowsTest::geometry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");  // twips

    QTest::newRow("Form3 Text1") << "Form3"
                                 << "Text1" << QRect(120, 120, 5055, 3255);
    QTest::newRow("Form3 Command1") << "Form3"
                                    << "Command1" << QRect(2280, 3480, 975, 375);
    QTest::newRow("Form4 Label1") << "Form4"
                                  << "Label1" << QRect(360, -120, 3855, 2175);
    QTest::newRow("Form4 Label4") << "Form4"
                                  << "Label4" << QRect(360, 1080, 3975, 255);
    QTest::newRow("Form4 Label2") << "Form4"
                                  << "Label2" << QRect(960, 2040, 615, 255);
    QTest::newRow("Form4 Label3") << "Form4"
                                  << "Label3" << QRect(3120, 2040, 735, 255);
    QTest::newRow("Form4 Text1") << "Form4"
                                 << "Text1" << QRect(240, 2280, 2175, 285);
    QTest::newRow("Form4 Text2") << "Form4"
                                 << "Text2" << QRect(2760, 2280, 1335, 285);
    QTest::newRow("Form4 Command1") << "Form4"
                                    << "Command1" << QRect(1560, 2760, 1335, 375);
    QTest::newRow("Form5 Picture1") << "Form5"
                                    << "Picture1" << QRect(120, 480, 540, 540);
    QTest::newRow("Form5 Label1") << "Form5"
                                  << "Label1" << QRect(960, 240, 3615, 975);
    QTest::newRow("Form5 Command1") << "Form5"
                                    << "Command1" << QRect(1920, 1320, 1095, 375);
}

void InfoWindowsTest::geometry()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QRect, rect);

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QWidget* control = need(shown, name);
    QCOMPARE(control->parentWidget(), shown);
    QVERIFY(control->isVisible());
    QCOMPARE(control->geometry(), pxRect(rect.x(), rect.y(), rect.width(), rect.height()));
}

void InfoWindowsTest::contents_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QString site = fromSetting(settings::SiteAddress);
    const QString email = fromSetting(settings::Email);
    QTest::newRow("Form3 Command1") << "Form3"
                                    << "Command1" << QStringLiteral("\u041E\u041A");
    QTest::newRow("Form4 Label1") << "Form4"
                                  << "Label1"
                                  << QStringLiteral("\nМожете посетить мой сайт и скачать последнюю версию этой "
                                                    "программы. А так же другие программы по адресу: ") +
                                         site + QString(15, u' ') + QStringLiteral("Мой E-mail:  ") + email +
                                         QString(3, u' ') +
                                         QStringLiteral("Шлите пожелания и вопросы по данной программе.");
    QTest::newRow("Form4 Label4") << "Form4"
                                  << "Label4" << fromSetting(settings::DownloadHost) + QStringLiteral("/index.htm");
    QTest::newRow("Form4 Label2") << "Form4"
                                  << "Label2" << QStringLiteral("САЙТ:");
    QTest::newRow("Form4 Label3") << "Form4"
                                  << "Label3" << QStringLiteral("E-MAIL:");
    QTest::newRow("Form4 Text1") << "Form4"
                                 << "Text1" << site;
    QTest::newRow("Form4 Text2") << "Form4"
                                 << "Text2" << email;
    QTest::newRow("Form4 Command1") << "Form4"
                                    << "Command1" << QStringLiteral("\u041E\u041A");
    QTest::newRow("Form5 Label1") << "Form5"
                                  << "Label1"
                                  << QStringLiteral("Программу создал: ") + fromSetting(settings::Author) +
                                         QStringLiteral(".\nE-mail:  ") + email;
    QTest::newRow("Form5 Command1") << "Form5"
                                    << "Command1" << QStringLiteral("OK");
}

void InfoWindowsTest::contents()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, text);

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QObject* control = need(shown, name);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->textFormat(), Qt::AutoText);
        QVERIFY(!Qt::mightBeRichText(text));
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->text(), text);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(box->text(), text);
        QVERIFY(box->isReadOnly());
    } else {
        QFAIL("a control of an unexpected kind");
    }
}

void InfoWindowsTest::colours_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("part");  // "text" or "back"
    QTest::addColumn<QColor>("colour");

    QTest::newRow("Form4 Label1 text") << "Form4"
                                       << "Label1"
                                       << "text" << QColor(0xC0, 0x00, 0x00);
    QTest::newRow("Form4 Label4 text") << "Form4"
                                       << "Label4"
                                       << "text" << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("Form5 Label1 back") << "Form5"
                                       << "Label1"
                                       << "back" << QColor(0x00, 0xC0, 0x00);
    QTest::newRow("Form5 Label1 text") << "Form5"
                                       << "Label1"
                                       << "text" << QColor(0xFF, 0x00, 0x00);
}

void InfoWindowsTest::colours()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, part);
    QFETCH(QColor, colour);

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QWidget* control = need(shown, name);
    if (part == u"back") {
        // As the window shows it: a label that does not fill its back would
        // show the window's colour here.
        const QImage image = shown->grab(control->geometry()).toImage();
        QCOMPARE(colourName(image.pixelColor(image.width() - 2, image.height() - 2)), colourName(colour));
        return;
    }
    // The label's own drawing: Label1 of Form4 has other controls over it.
    const QImage image = control->grab().toImage();
    const QColor back = image.pixelColor(image.width() - 2, image.height() - 2);
    const QColor seen = farthestFrom(image, image.rect(), back);
    QVERIFY2(sameColour(seen, colour, 16), qPrintable(colourName(seen) + QStringLiteral(" for ") + colourName(colour)));
}

void InfoWindowsTest::linkHidesLabelText()
{
    QWidget* site = open(QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    auto* label1 = need<QLabel>(site, QStringLiteral("Label1"));
    auto* label4 = need<QLabel>(site, QStringLiteral("Label4"));
    const QObjectList siblings = site->children();
    QVERIFY(siblings.indexOf(label4) > siblings.indexOf(label1));
    QCOMPARE(site->childAt(label4->geometry().center()), label4);

    // Label1 alone has red text in that band; the window shows none there.
    const auto reddish = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c.red() > 120 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        }
        return count;
    };
    const QRect band = label4->geometry();
    const QImage alone = label1->grab(band.translated(-label1->pos())).toImage();
    QVERIFY2(reddish(alone) > 20, "no text of Label1 falls in the link's band");
    QCOMPARE(reddish(site->grab(band).toImage()), 0);
}

// The about window's focus starts on its picture, which then shows it.
void InfoWindowsTest::pictureShowsItsFocus()
{
    QWidget* about = open(QStringLiteral("Form5"));
    QVERIFY(about != nullptr);
    auto* picture = need<QLabel>(about, QStringLiteral("Picture1"));
    QTRY_COMPARE(focusName(), QStringLiteral("Picture1"));
    // As the window opened it: the focus given, not moved by the keyboard.
    QVERIFY(!about->testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage focused = picture->grab().toImage();
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    const QImage unfocused = picture->grab().toImage();
    QVERIFY2(focused != unfocused, "the picture looks the same with and without the focus");
    // And back again by the keyboard.
    pressKey(Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Picture1"));
    QCOMPARE(picture->grab().toImage(), focused);
}

void InfoWindowsTest::pictureSunken()
{
    QWidget* about = open(QStringLiteral("Form5"));
    QVERIFY(about != nullptr);
    // Sunken: shadow on the top and left edges, light on the bottom and right.
    // Each edge is read over the frame's width and the middle half of its
    // length: the focus rectangle, which the picture has on opening, lies
    // over the frame's outer line on some styles (Windows' dots it), alike on
    // every edge.
    auto* picture = need<QFrame>(about, QStringLiteral("Picture1"));
    const QImage image = picture->grab().toImage();
    const int w = image.width();
    const int h = image.height();
    const int line = picture->frameWidth();
    QVERIFY(line > 0);
    const auto lightness = [&image](const QRect& band) {
        int sum = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                sum += image.pixelColor(x, y).lightness();
            }
        }
        return double(sum) / (band.width() * band.height());
    };
    const QRect left(0, h / 4, line, h / 2);
    const QRect right(w - line, h / 4, line, h / 2);
    const QRect top(w / 4, 0, w / 2, line);
    const QRect bottom(w / 4, h - line, w / 2, line);
    QVERIFY2(lightness(left) < lightness(right), "left edge not darker than the right");
    QVERIFY2(lightness(top) < lightness(bottom), "top edge not darker than the bottom");
}

void InfoWindowsTest::readOnlyText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");

    QTest::newRow("Form3 Text1") << "Form3"
                                 << "Text1";
    QTest::newRow("Form4 Text1") << "Form4"
                                 << "Text1";
    QTest::newRow("Form4 Text2") << "Form4"
                                 << "Text2";
}

void InfoWindowsTest::readOnlyText()
{
    QFETCH(QString, window);
    QFETCH(QString, name);

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QWidget* box = need(shown, name);
    for (int i = 0; i < 5 && focusName() != name; ++i) {
        pressKey(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), box);
    const auto textOf = [box] {
        if (auto* edit = qobject_cast<QLineEdit*>(box)) {
            return edit->text();
        }
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    };
    const QString before = textOf();
    QVERIFY(!before.isEmpty());
    typeText(QStringLiteral("ж"));
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Backspace);
    pressKey(Qt::Key_Delete);
    pressKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(textOf(), before);
}

void InfoWindowsTest::helpScrolls()
{
    QWidget* help = open(QStringLiteral("Form3"));
    QVERIFY(help != nullptr);
    auto* text = need<QPlainTextEdit>(help, QStringLiteral("Text1"));
    // A vertical scroll bar always; long lines wrap, nothing to scroll sideways.
    QVERIFY(text->verticalScrollBar()->isVisible());
    verifyWrapsLongLines(text);
}

void InfoWindowsTest::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("Form3") << "Form3"
                           << "Text1" << QStringList{"Command1", "Text1"};
    QTest::newRow("Form4") << "Form4"
                           << "Text1" << QStringList{"Text2", "Command1", "Text1"};
    QTest::newRow("Form5") << "Form5"
                           << "Picture1" << QStringList{"Command1", "Picture1"};
}

void InfoWindowsTest::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, first);
    QFETCH(QStringList, order);

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QCOMPARE(QApplication::focusWidget()->window(), shown);
    QCOMPARE(focusName(), first);
    QCOMPARE(tabWalk(static_cast<int>(order.size())), order);
}

void InfoWindowsTest::buttonKeys_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hides");

    const QList<std::pair<const char*, const char*>> windows = {
        {"Form3", "Text1"}, {"Form4", "Text1"}, {"Form5", "Picture1"}};
    for (const auto& entry : windows) {
        const char* window = entry.first;
        const char* first = entry.second;
        const auto row = [&](const char* focus, const char* keyName, Qt::Key key, bool hides) {
            QTest::addRow("%s: %s on %s", window, keyName, focus)
                << QString::fromLatin1(window) << QString::fromLatin1(focus) << int(key) << hides;
        };
        row(first, "Return", Qt::Key_Return, false);
        row(first, "Space", Qt::Key_Space, false);
        row(first, "Esc", Qt::Key_Escape, false);
        row("Command1", "Esc", Qt::Key_Escape, false);
        row("Command1", "Return", Qt::Key_Return, true);
        row("Command1", "Enter", Qt::Key_Enter, true);
        row("Command1", "Space", Qt::Key_Space, true);
    }
}

void InfoWindowsTest::buttonKeys()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, hides);

    QPointer<QWidget> shown = open(window);
    QVERIFY(shown != nullptr);
    auto* ok = need<QPushButton>(shown, QStringLiteral("Command1"));
    // Only the focus makes a button the one that Enter presses.
    QVERIFY2(!ok->isDefault(), "OK is the default button");
    for (int i = 0; i < 5 && focusName() != focus; ++i) {
        pressKey(Qt::Key_Tab);
    }
    QCOMPARE(focusName(), focus);
    // A shortcut's press clicks only a moment later, but it presses at once.
    QSignalSpy pressed(ok, &QAbstractButton::pressed);
    pressKey(static_cast<Qt::Key>(key));
    QCOMPARE(!pressed.isEmpty(), hides);
    QCOMPARE(shown->isVisible(), !hides);
    QVERIFY(!shown.isNull());
    QVERIFY(m_mainWindow->isVisible());
}

void InfoWindowsTest::okHidesAndKeeps_data()
{
    addWindowRows();
}

void InfoWindowsTest::okHidesAndKeeps()
{
    QFETCH(QString, window);

    QPointer<QWidget> shown = open(window);
    QVERIFY(shown != nullptr);
    // Where the user dragged it to, and, in the help, where they were reading.
    const QPoint place = shown->pos() + QPoint(-37, 23);
    shown->move(place);
    QPlainTextEdit* help = window == u"Form3" ? need<QPlainTextEdit>(shown, QStringLiteral("Text1")) : nullptr;
    int cursorAt = 0;
    int scrolled = 0;
    if (help != nullptr) {
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        pressKey(Qt::Key_End, Qt::ControlModifier);
        pressKey(Qt::Key_Up);
        cursorAt = help->textCursor().position();
        scrolled = help->verticalScrollBar()->value();
        QVERIFY(cursorAt > 0);
        // The help is longer than its pane: reading near its end has moved the view.
        QVERIFY(scrolled > 0);
    }

    QTest::mouseClick(need(shown, QStringLiteral("Command1")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!shown.isNull(), "OK destroyed the window");
    QVERIFY(!shown->isVisible());
    QVERIFY(m_mainWindow->isVisible());

    QCOMPARE(open(window), shown.data());
    QCOMPARE(shown->pos(), place);
    if (help != nullptr) {
        QCOMPARE(help->textCursor().position(), cursorAt);
        QCOMPARE(help->verticalScrollBar()->value(), scrolled);
    }
}

// The information windows opened from the menu and hidden by their OK in
// turn, round after round, as a user who reads the help, the site and the
// about box again and again: each time the window shows in front, and OK
// hides the same window. TARVELO_MENU_CYCLES sets the number of rounds (the
// windows stage runs hundreds under wine's exception log).
void InfoWindowsTest::menuCycles()
{
    bool ok = false;
    const int cycles = qEnvironmentVariableIntValue("TARVELO_MENU_CYCLES", &ok);
    const int rounds = ok && cycles > 0 ? cycles : 3;
    QHash<QString, QPointer<QWidget>> kept;
    for (int round = 1; round <= rounds; ++round) {
        for (const char* name : {"Form3", "Form4", "Form3", "Form5"}) {
            const QString window = QString::fromLatin1(name);
            const QString where = QStringLiteral("round %1 of %2, %3").arg(round).arg(rounds).arg(window);
            QPointer<QWidget> shown = open(window);
            QVERIFY2(shown != nullptr, qPrintable(where + QStringLiteral(": did not show in front")));
            if (kept.contains(window)) {
                QVERIFY2(shown == kept.value(window), qPrintable(where + QStringLiteral(": a new window")));
            }
            kept.insert(window, shown);
            QTest::mouseClick(need(shown, QStringLiteral("Command1")), Qt::LeftButton);
            QVERIFY2(QTest::qWaitFor([&shown] { return !shown.isNull() && !shown->isVisible(); }),
                     qPrintable(where + QStringLiteral(": OK did not hide it")));
            QVERIFY2(m_mainWindow->isVisible(), qPrintable(where + QStringLiteral(": the main window went")));
        }
    }
    std::printf("menu cycles: %d rounds of help, site, help, about\n", rounds);
}

void InfoWindowsTest::closeDestroys_data()
{
    addWindowRows();
}

void InfoWindowsTest::closeDestroys()
{
    QFETCH(QString, window);

    QPointer<QWidget> first = open(window);
    QVERIFY(first != nullptr);
    first->move(first->pos() + QPoint(41, -29));
    // The title bar's close button: the window system asks the window to close.
    QVERIFY(first->windowHandle()->close());
    QTRY_VERIFY(first.isNull());
    QVERIFY(m_mainWindow->isVisible());

    QWidget* again = open(window);
    QVERIFY(again != nullptr);
    QVERIFY2(offCentre(again).manhattanLength() <= 4, "not centred afresh");
    QCOMPARE(topLevelsNamed(window).size(), 1);
}

void InfoWindowsTest::showingAgain_data()
{
    addWindowRows();
}

void InfoWindowsTest::showingAgain()
{
    QFETCH(QString, window);

    QWidget* first = open(window);
    QVERIFY(first != nullptr);
    QCOMPARE(open(window), first);  // twice in a row
    QCOMPARE(topLevelsNamed(window).size(), 1);

    // Behind the main window, then shown again: in front, still one.
    m_mainWindow->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_mainWindow.get()));
    QCOMPARE(open(window), first);
    QCOMPARE(QApplication::activeWindow(), first);
    QCOMPARE(topLevelsNamed(window).size(), 1);
}

void InfoWindowsTest::minimisedShownAgain_data()
{
    addWindowRows();
}

// Minimised by the window system (a window manager's title-bar button, a
// task bar, Win+D), then chosen from the menu again: the window comes back
// where it was, in front and active. Run on every platform that has a window
// system: xcb under a window manager, Windows, the Wayland compositors.
void InfoWindowsTest::minimisedShownAgain()
{
    QFETCH(QString, window);
    if (QGuiApplication::platformName() == u"offscreen") {
        QSKIP("the offscreen platform has no window system to minimise a window");
    }

    QWidget* shown = open(window);
    QVERIFY(shown != nullptr);
    QWindow* handle = shown->windowHandle();
    const QPoint place = shown->pos();
    const auto state = [shown, handle] {
        const auto yesNo = [](bool value) { return QLatin1String(value ? "yes" : "no"); };
        return QStringLiteral("minimised %1, exposed %2, active %3 (the active window: %4)")
            .arg(yesNo(shown->isMinimized()), yesNo(handle->isExposed()), yesNo(shown->isActiveWindow()),
                 QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->objectName()
                                                         : QStringLiteral("none"));
    };
    // Wayland tells a program nothing of a minimised window but that it has
    // lost the activation, and nothing of where its windows are; elsewhere
    // the window system takes the window off the screen and says so.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    handle->showMinimized();
    QTRY_VERIFY2(wayland ? !shown->isActiveWindow() : shown->isMinimized() && !handle->isExposed(),
                 qPrintable(QStringLiteral("waiting for the window system to minimise it: ") + state()));

    // The user clicks on the main window, then on the menu item. On Wayland
    // only the compositor activates a window, for the user's own click.
    if (!wayland) {
        QVERIFY(tarvelo::soak::activate(m_mainWindow.get()));
    }
    QVERIFY(clickMenuItem(*m_mainWindow, "ooo", itemOf(window).constData()));
    QTRY_VERIFY2(!shown->isMinimized() && handle->isExposed() && shown->isActiveWindow(),
                 qPrintable(QStringLiteral("waiting for it to show again, in front: ") + state()));
    QCOMPARE(topLevelsNamed(window), QList<QWidget*>{shown});
    QVERIFY(shown->isVisible());
    if (!wayland) {
        QCOMPARE(shown->pos(), place);
    }
}

void InfoWindowsTest::quitRule_data()
{
    // Steps: "open FormN", "ok FormN" (its OK button), "close Name" (title
    // bar), "minimise Form1", "restore Form1"; after each, how often the
    // program was told to end so far.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("ends");

    QTest::newRow("main window alone") << QStringList{"close Form1"} << QList<int>{1};
    QTest::newRow("main first") << QStringList{"open Form3", "close Form1", "close Form3"} << QList<int>{0, 0, 1};
    QTest::newRow("info first") << QStringList{"open Form3", "close Form3", "close Form1"} << QList<int>{0, 0, 1};
    QTest::newRow("OK-hide last") << QStringList{"open Form4", "close Form1", "ok Form4"} << QList<int>{0, 0, 1};
    QTest::newRow("close last") << QStringList{"open Form3", "open Form5", "ok Form5", "close Form1", "close Form3"}
                                << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("a hidden window keeps nothing running")
        << QStringList{"open Form4", "ok Form4", "close Form1"} << QList<int>{0, 0, 1};
    QTest::newRow("two showing after the main window")
        << QStringList{"open Form3", "open Form4", "close Form1", "ok Form3", "close Form4"}
        << QList<int>{0, 0, 0, 0, 1};

    // A minimised window is still showing: minimising is never closing.
    QTest::newRow("minimise and restore alone")
        << QStringList{"minimise Form1", "restore Form1", "close Form1"} << QList<int>{0, 0, 1};
    QTest::newRow("minimise and restore beside help")
        << QStringList{"open Form3", "minimise Form1", "restore Form1", "ok Form3", "close Form1"}
        << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("help closed while the main window is minimised")
        << QStringList{"open Form3", "minimise Form1", "close Form3", "restore Form1", "close Form1"}
        << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("site and about hidden while the main window is minimised")
        << QStringList{"open Form4",  "open Form5",    "minimise Form1", "ok Form4",
                       "close Form5", "restore Form1", "close Form1"}
        << QList<int>{0, 0, 0, 0, 0, 0, 1};
    QTest::newRow("closed while minimised") << QStringList{"minimise Form1", "close Form1"} << QList<int>{0, 1};
}

void InfoWindowsTest::quitRule()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, ends);

    QSignalSpy spy(&m_mainWindow->quitRule(), &tarvelo::ui::QuitRule::noWindowShowing);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString verb = steps[i].section(u' ', 0, 0);
        const QString name = steps[i].section(u' ', 1);
        if (verb == u"open") {
            QVERIFY(open(name) != nullptr);
        } else if (verb == u"minimise" || verb == u"restore") {
            // Through the native window, as the title bar's button and the
            // task bar do it.
            QVERIFY(name == u"Form1");
            QWindow* handle = m_mainWindow->windowHandle();
            if (verb == u"minimise") {
                handle->showMinimized();
                QTRY_VERIFY(m_mainWindow->isMinimized());
            } else {
                handle->showNormal();
                QTRY_VERIFY(!m_mainWindow->isMinimized());
                QVERIFY(m_mainWindow->isVisible());
                QVERIFY(m_mainWindow->centralWidget()->isVisible());
            }
        } else {
            QPointer<QWidget> target = name == u"Form1" ? m_mainWindow.get() : topLevelsNamed(name).value(0);
            QVERIFY(target != nullptr && target->isVisible());
            if (verb == u"ok") {
                QTest::mouseClick(need(target, QStringLiteral("Command1")), Qt::LeftButton);
            } else {
                QVERIFY(target->windowHandle()->close());
            }
            QTRY_VERIFY(target.isNull() || !target->isVisible());
        }
        QCoreApplication::processEvents();
        QVERIFY2(spy.size() == ends[i],
                 qPrintable(QStringLiteral("after %1: told to end %2 times").arg(steps[i]).arg(spy.size())));
    }
    // Closing the main window leaves the information windows usable.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            QVERIFY(widget->isEnabled());
        }
    }
}

void InfoWindowsTest::linkCursor()
{
    QWidget* site = open(QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    auto* label4 = need<QLabel>(site, QStringLiteral("Label4"));
    const QCursor cursor = label4->cursor();
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    const QPixmap picture = cursor.pixmap();
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(32, 32));
    // The hot spot is on the drawn hand, not on the transparent ground.
    const QImage image = picture.toImage();
    const QPoint hotSpot = cursor.hotSpot() * picture.devicePixelRatio();
    QVERIFY(image.rect().contains(hotSpot));
    QVERIFY(qAlpha(image.pixel(hotSpot)) == 255);
    // The rest of the window keeps the ordinary arrow.
    QCOMPARE(need<QLabel>(site, QStringLiteral("Label1"))->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!label4->font().underline());
}

void InfoWindowsTest::linkStartsBrowser()
{
    if (!browserIsLookedUp()) {
        QSKIP("the browser setting is an absolute path; the stand-in is found through PATH");
    }
    BrowserStandIn browser(fromSetting(settings::Browser));
    QVERIFY(browser.isValid());
    QWidget* site = open(QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    auto* label4 = need<QLabel>(site, QStringLiteral("Label4"));
    const QString page = fromSetting(settings::DownloadHost) + QStringLiteral("/index.html");
    QVERIFY(label4->text().endsWith(QStringLiteral("/index.htm")));

    QTest::mouseClick(label4, Qt::LeftButton);
    QTRY_COMPARE(browser.runs().size(), 1);
    QCOMPARE(browser.runs().first(), QStringList{page});
    QVERIFY(site->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    QTest::mouseClick(label4, Qt::LeftButton);
    QTRY_COMPARE(browser.runs().size(), 2);
    QCOMPARE(browser.runs().last(), QStringList{page});
}

void InfoWindowsTest::linkClicksOnlyOnItself_data()
{
    QTest::addColumn<QString>("press");    // the control that the left button goes down on
    QTest::addColumn<QString>("release");  // and the one it comes up on
    QTest::addColumn<bool>("clicks");

    QTest::newRow("on the link") << "Label4"
                                 << "Label4" << true;
    QTest::newRow("pressed elsewhere, released on the link") << "Label2"
                                                             << "Label4" << false;
    // A user who thinks better of it drags off the link before letting go.
    QTest::newRow("pressed on the link, released outside it") << "Label4"
                                                              << "Label2" << false;
}

void InfoWindowsTest::linkClicksOnlyOnItself()
{
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(bool, clicks);

    QWidget* site = open(QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    // To the native window, which hands a press to the control under it and
    // the release to the control that took the press, wherever it comes.
    QWindow* window = site->windowHandle();
    const auto at = [site, window](const QString& name) {
        return window->mapFromGlobal(site->mapToGlobal(need(site, name)->geometry().center()));
    };
    // With no browser to be found, a click raises the failure notice at
    // once, before the release returns.
    const EmptyPath noPrograms;
    MessageBoxWatch catcher;
    QTest::mousePress(window, Qt::LeftButton, {}, at(press));
    QTest::mouseMove(window, at(release));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(release));
    catcher.actionReturned();
    QVERIFY2(catcher.seen().seen == clicks,
             clicks ? "a click on the link asked for no browser" : "the link asked for the browser without a click");
}

void InfoWindowsTest::missingBrowser()
{
    if (!browserIsLookedUp()) {
        QSKIP("the browser setting is an absolute path; PATH cannot hide it");
    }
    const QString program = fromSetting(settings::Browser);
    QWidget* site = open(QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    auto* label4 = need<QLabel>(site, QStringLiteral("Label4"));
    {
        const EmptyPath noPrograms;
        MessageBoxWatch catcher;
        QTest::mouseClick(label4, Qt::LeftButton);
        catcher.actionReturned();
        const MessageSeen& box = catcher.seen();
        QVERIFY2(box.seen, "no message that the browser did not start");
        QCOMPARE(box.title, QStringLiteral("тарвело"));
        QVERIFY2(box.text.contains(program), qPrintable(box.text));
        QCOMPARE(box.icon, int(QMessageBox::NoIcon));
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.modal);
    }
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(site->isVisible());
    QVERIFY(m_mainWindow->isVisible());

    // Still running: with a browser there, the link works again.
    BrowserStandIn browser(program);
    QVERIFY(browser.isValid());
    QTest::mouseClick(label4, Qt::LeftButton);
    QTRY_COMPARE(browser.runs().size(), 1);
}

TARVELO_UI_TEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
