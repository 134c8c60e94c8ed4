// The menu bar of the main window, its items clicked with the mouse.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;

namespace {

// What the main window shows of the consultation, beside the state itself.
struct Shown {
    tarvelo::ConsultationState state;
    QString symptomList;
    QStringList results;
    int selectedRow = -1;
    QStringList visiblePanes;
    QString notes;
    QString status;
    bool showEnabled = true;

    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shownBy(MainWindow& mainWindow)
{
    Shown shown;
    shown.state = mainWindow.state();
    shown.symptomList = need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text1"))->toPlainText();
    auto* list3 = need<QListWidget>(&mainWindow, QStringLiteral("List3"));
    for (int i = 0; i < list3->count(); ++i) {
        shown.results << list3->item(i)->text();
        if (list3->item(i)->isSelected()) {
            shown.selectedRow = i;
        }
    }
    for (const QString& name : paneNames()) {
        if (need(&mainWindow, name)->isVisible()) {
            shown.visiblePanes << name;
        }
    }
    shown.notes = need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text2"))->toPlainText();
    shown.status = need<QLabel>(&mainWindow, QStringLiteral("Label5"))->text();
    shown.showEnabled = need(&mainWindow, QStringLiteral("Command1"))->isEnabled();
    return shown;
}

// How a menu of the bar looks now.
QImage itemLook(QMenuBar* bar, const char* name)
{
    return bar->grab(bar->actionGeometry(need<QMenu>(bar, QString::fromLatin1(name))->menuAction())).toImage();
}

// How much of a menu's item in the bar the change from its look at rest
// spans, across and down, whichever is less: 0 unchanged, 1 from edge to
// edge. A style lights an item all over (Fusion fills it with the
// highlight) or all round (Windows' unthemed look frames it).
double litSpan(QMenuBar* bar, const char* name, const QImage& atRest)
{
    const QImage now = itemLook(bar, name);
    QRect changed;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) {
            if (!sameColour(now.pixelColor(x, y), atRest.pixelColor(x, y), 8)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return std::min(double(changed.width()) / now.width(), double(changed.height()) / now.height());
}

// The pointer rests on the bar past its last menu, where it lights no
// item; false if it could not be put there.
bool pointerOffTheMenus(QMenuBar* bar)
{
    const QRect last = bar->actionGeometry(bar->actions().last());
    return last.right() + 20 < bar->width() && movePointer(bar, QPoint(last.right() + 20, last.center().y())) &&
           bar->activeAction() == nullptr;
}

}  // namespace

class MenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void init();
    void cleanup() { m_mainWindow.reset(); }

    void menuBar();
    void separatorIsALineOnly();
    void updateNotice();
    void commandsLeaveConsultation_data();
    void commandsLeaveConsultation();
    void f10OpensTheFirstMenu_data() { f10Rows(); }
    void f10OpensTheFirstMenu();
    void f10LightsTheMenuBar_data() { f10Rows(); }
    void f10LightsTheMenuBar();
    void keyboardPlaceInTheBarShows();

private:
    // A consultation under way: symptoms chosen, shown, one described, notes.
    void startConsultation();
    // Where the keyboard is when F10 is pressed.
    static void f10Rows();

    std::unique_ptr<MainWindow> m_mainWindow;
};

void MenuTest::init()
{
    m_mainWindow = startMainWindow();
    QVERIFY(m_mainWindow != nullptr);
}

void MenuTest::startConsultation()
{
    auto* combo = need<QComboBox>(m_mainWindow.get(), QStringLiteral("Combo1"));
    for (int row : {2, 3, 5}) {
        pickFromDropDown(combo, row);
    }
    auto* notes = need<QPlainTextEdit>(m_mainWindow.get(), QStringLiteral("Text2"));
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    typeText(QStringLiteral("заметка"));
    QTest::mouseClick(need<QPushButton>(m_mainWindow.get(), QStringLiteral("Command1")), Qt::LeftButton);
    auto* list3 = need<QListWidget>(m_mainWindow.get(), QStringLiteral("List3"));
    QCOMPARE(list3->count(), 3);
    QTest::mouseClick(list3->viewport(), Qt::LeftButton, {}, list3->visualItemRect(list3->item(1)).center());
    QVERIFY(need(m_mainWindow.get(), paneOf("мононуклеоз"))->isVisible());
    QCOMPARE(m_mainWindow->state().notes(), std::string("заметка"));
}

void MenuTest::menuBar()
{
    QMenuBar* bar = m_mainWindow->menuBar();
    QStringList shown;
    for (QAction* menuAction : bar->actions()) {
        shown << menuAction->objectName() + u' ' + menuAction->text();
        QMenu* menu = menuAction->menu();
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->objectName(), menuAction->objectName());
        for (QAction* item : menu->actions()) {
            shown << QStringLiteral("  ") + item->objectName() + u' ' +
                         (item->isSeparator() ? QStringLiteral("(separator)") : item->text());
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->objectName()));
        }
    }
    const QStringList expected = {
        QStringLiteral("aaa загрузить"),     QStringLiteral("  sss дополнить из интернет"),
        QStringLiteral("ooo вопросы"),       QStringLiteral("  eee справка"),
        QStringLiteral("  nnn сайт"),        QStringLiteral("  yop (separator)"),
        QStringLiteral("  kkk о программе"),
    };
    QCOMPARE(shown, expected);
}

// The separator shows a line and nothing else: no caption drawn on it.
void MenuTest::separatorIsALineOnly()
{
    QMenuBar* bar = m_mainWindow->menuBar();
    auto* menu = need<QMenu>(bar, QStringLiteral("ooo"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAction* separator = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == u"yop") {
            separator = action;
        }
    }
    QVERIFY(separator != nullptr && separator->isSeparator());
    const QImage image = menu->grab(menu->actionGeometry(separator)).toImage();
    const QColor back = image.pixelColor(0, 0);
    QSet<int> inkedRows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - back.red()) + std::abs(pixel.green() - back.green()) +
                    std::abs(pixel.blue() - back.blue()) >
                30) {
                inkedRows.insert(y);
            }
        }
    }
    QVERIFY2(!inkedRows.isEmpty() && inkedRows.size() <= 2,
             qPrintable(QStringLiteral("%1 rows drawn on the separator").arg(inkedRows.size())));
    menu->close();
}

void MenuTest::updateNotice()
{
    MessageBoxWatch catcher;
    QVERIFY(clickMenuItem(*m_mainWindow, "aaa", "sss"));
    catcher.actionReturned();
    const MessageSeen& box = catcher.seen();
    QVERIFY(box.seen);
    QVERIFY2(!box.callerReturned, "the notice did not block");
    QCOMPARE(box.title, QStringLiteral("тарвело"));
    QCOMPARE(box.text, QStringLiteral("Дополнить бесплатную базу вы можете раз в 15-30 дней на нашем сайте."));
    QCOMPARE(box.icon, int(QMessageBox::NoIcon));
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.hasOkButton);
    QVERIFY(box.modal);
    QCOMPARE(box.parent.data(), static_cast<QWidget*>(m_mainWindow.get()));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(m_mainWindow->isVisible());
}

void MenuTest::commandsLeaveConsultation_data()
{
    QTest::addColumn<QByteArray>("menu");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("window");  // the information window shown, if any

    QTest::newRow("sss") << QByteArray("aaa") << QByteArray("sss") << QString();
    QTest::newRow("eee") << QByteArray("ooo") << QByteArray("eee") << QStringLiteral("Form3");
    QTest::newRow("nnn") << QByteArray("ooo") << QByteArray("nnn") << QStringLiteral("Form4");
    QTest::newRow("kkk") << QByteArray("ooo") << QByteArray("kkk") << QStringLiteral("Form5");
}

void MenuTest::commandsLeaveConsultation()
{
    QFETCH(QByteArray, menu);
    QFETCH(QByteArray, item);
    QFETCH(QString, window);

    startConsultation();
    if (QTest::currentTestFailed()) {
        return;
    }
    const Shown before = shownBy(*m_mainWindow);
    {
        MessageBoxWatch catcher;
        QVERIFY(clickMenuItem(*m_mainWindow, menu.constData(), item.constData()));
        catcher.actionReturned();
        QCOMPARE(catcher.seen().seen, window.isEmpty());
    }
    QVERIFY(shownBy(*m_mainWindow) == before);

    if (window.isEmpty()) {
        return;
    }
    // A window of its own, not blocking: the main window goes on working.
    QWidget* shown = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->objectName() == window && topLevel->isVisible()) {
            shown = topLevel;
        }
    }
    QVERIFY(shown != nullptr);
    QVERIFY(shown->isWindow());
    QCOMPARE(shown->parentWidget(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(need<QPushButton>(m_mainWindow.get(), QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(m_mainWindow->state() == tarvelo::ConsultationState{});
    QVERIFY(shown->isVisible());
}

void MenuTest::f10Rows()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("from the symptom choice") << QStringLiteral("Combo1");
    QTest::newRow("from the notes") << QStringLiteral("Text2");
    QTest::newRow("from the result list") << QStringLiteral("List3");
}

// As GTK and KDE programs do.
void MenuTest::f10OpensTheFirstMenu()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows F10 lights the menu bar and opens nothing");
#endif
    QFETCH(QString, focus);
    startConsultation();
    if (QTest::currentTestFailed()) {
        return;
    }
    need(m_mainWindow.get(), focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    const Shown before = shownBy(*m_mainWindow);

    QTest::keyClick(m_mainWindow->windowHandle(), Qt::Key_F10);
    auto* menu = need<QMenu>(m_mainWindow->menuBar(), QStringLiteral("aaa"));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->activeAction() != nullptr);
    QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("sss"));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(shownBy(*m_mainWindow) == before);
}

// As Windows programs do: F10 lights the menu bar as Alt does and opens
// nothing; F10 again gives the keyboard back.
void MenuTest::f10LightsTheMenuBar()
{
#ifndef Q_OS_WIN
    QSKIP("on Linux F10 opens the first menu");
#endif
    QFETCH(QString, focus);
    startConsultation();
    if (QTest::currentTestFailed()) {
        return;
    }
    QMenuBar* bar = m_mainWindow->menuBar();
    QVERIFY(pointerOffTheMenus(bar));
    const QImage atRest = itemLook(bar, "aaa");
    need(m_mainWindow.get(), focus)->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    const Shown before = shownBy(*m_mainWindow);

    QTest::keyClick(m_mainWindow->windowHandle(), Qt::Key_F10);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(bar->activeAction() != nullptr);
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("aaa"));
    for (const char* name : {"aaa", "ooo"}) {
        QVERIFY2(!need<QMenu>(bar, QString::fromLatin1(name))->isVisible(), name);
    }
    QVERIFY2(litSpan(bar, "aaa", atRest) > 0.8,
             qPrintable(QStringLiteral("aaa lit over %1").arg(litSpan(bar, "aaa", atRest))));

    QTest::keyClick(m_mainWindow->windowHandle(), Qt::Key_F10);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(litSpan(bar, "aaa", atRest), 0.0);
    QVERIFY(shownBy(*m_mainWindow) == before);
}

// Alt puts the keyboard in the menu bar; the item it is on is lit, with no
// menu open, and moves with the arrow keys.
void MenuTest::keyboardPlaceInTheBarShows()
{
    QMenuBar* bar = m_mainWindow->menuBar();
    QVERIFY(pointerOffTheMenus(bar));
    const QImage aaaAtRest = itemLook(bar, "aaa");
    const QImage oooAtRest = itemLook(bar, "ooo");

    QTest::keyClick(m_mainWindow->windowHandle(), Qt::Key_Alt);
    QTRY_VERIFY(bar->hasFocus());
    QVERIFY(bar->activeAction() != nullptr);
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("aaa"));
    QVERIFY(!need<QMenu>(bar, QStringLiteral("aaa"))->isVisible());
    QVERIFY2(litSpan(bar, "aaa", aaaAtRest) > 0.8,
             qPrintable(QStringLiteral("aaa lit over %1").arg(litSpan(bar, "aaa", aaaAtRest))));
    QCOMPARE(litSpan(bar, "ooo", oooAtRest), 0.0);

    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction()->objectName(), QStringLiteral("ooo"));
    QVERIFY2(litSpan(bar, "ooo", oooAtRest) > 0.8,
             qPrintable(QStringLiteral("ooo lit over %1").arg(litSpan(bar, "ooo", oooAtRest))));
    QCOMPARE(litSpan(bar, "aaa", aaaAtRest), 0.0);

    // Esc leaves the bar, back to where the keyboard was, unlit.
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Combo1"));
    QCOMPARE(litSpan(bar, "ooo", oooAtRest), 0.0);
}

TARVELO_UI_TEST_MAIN(MenuTest)
#include "menu_test.moc"
