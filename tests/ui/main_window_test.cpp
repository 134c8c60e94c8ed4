// The main window driven as a user drives it: mouse and keys on the real
// controls, found by their names.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

#include "native_input.h"
#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;

namespace {

const QStringList Symptoms = symptomNames();
// The Base colour of the desktop that the colour test runs under.
const QColor DesktopBase(0xE8, 0xE4, 0xD0);

QStringList checkNames()
{
    QStringList names;
    for (int n = 1; n <= Symptoms.size(); ++n) {
        names << QStringLiteral("Check%1").arg(n);
    }
    return names;
}

// The symptom list as the state keeps it: each name and CR LF.
std::string listText(const QStringList& names)
{
    std::string text;
    for (const auto& name : names) {
        text += name.toStdString() + "\r\n";
    }
    return text;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void init();
    void cleanup();

    void startState();
    void windowFrame();
    void consultationRoad();
    void everyIllnessInItsPane_data();
    void everyIllnessInItsPane();
    void showWithNothingChosen();
    void eraseAllAtStart();
    void comboSelection_data();
    void comboSelection();
    void comboAfterEraseAll();
    void wheelWithoutFocus();
    void pressesAfterShowing_data();
    void pressesAfterShowing();
    void keysWithNothingSelected_data();
    void keysWithNothingSelected();
    void listSelection_data();
    void listSelection();
    void hiddenCheckBox_data();
    void hiddenCheckBox();
    void mouseNeverReachesCheckBoxes();
    void tabOrder_data();
    void tabOrder();
    void buttonKeys_data();
    void buttonKeys();
    void readOnlyBoxes_data();
    void readOnlyBoxes();
    void scrollBars();
    void oddities_data();
    void oddities();
    void stacking();
    void colours_data();
    void colours();
    void statusLine();
    void notesKeepCrLf();

private:
    QComboBox* combo() const { return need<QComboBox>(m_mainWindow.get(), QStringLiteral("Combo1")); }
    QListWidget* list3() const { return need<QListWidget>(m_mainWindow.get(), QStringLiteral("List3")); }
    QPlainTextEdit* text(const QString& name) const { return need<QPlainTextEdit>(m_mainWindow.get(), name); }
    QPushButton* button(const QString& name) const { return need<QPushButton>(m_mainWindow.get(), name); }
    QLabel* label5() const { return need<QLabel>(m_mainWindow.get(), QStringLiteral("Label5")); }
    QWidget* area() const { return m_mainWindow->centralWidget(); }

    // Opens the drop-down list with the mouse and clicks the item.
    void pickInPopup(int row);
    void pickInPopup(const QString& name) { pickInPopup(static_cast<int>(Symptoms.indexOf(name))); }
    void clickListRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void tabTo(const QString& name);
    void runSteps(const QStringList& steps);
    void chooseWithAltDownAndEnter();
    // Opens the drop-down with the mouse, Down `downs` times, then `last`.
    void walkInPopup(int downs, Qt::Key last);
    QStringList visiblePanes() const;
    QStringList listEntries() const;

    std::unique_ptr<MainWindow> m_mainWindow;
};

void MainWindowTest::init()
{
    m_mainWindow = startMainWindow();
    QVERIFY(m_mainWindow != nullptr);
}

void MainWindowTest::cleanup()
{
    m_mainWindow.reset();
}

void MainWindowTest::pickInPopup(int row)
{
    pickFromDropDown(combo(), row);
}

void MainWindowTest::clickListRow(int row, Qt::KeyboardModifiers modifiers)
{
    QListWidget* list = list3();
    QVERIFY(row < list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}

void MainWindowTest::tabTo(const QString& name)
{
    for (int i = 0; i < 30 && focusName() != name; ++i) {
        pressKey(Qt::Key_Tab);
    }
    QCOMPARE(focusName(), name);
}

// Steps of a table row, each a verb and what it acts on:
//   "pick температура"    opens the drop-down with the mouse, clicks the symptom
//   "walk to кашель"      opens it with the mouse, the first item lit, Down to
//                         the symptom, Return
//   "Alt+Down and Enter"  opens the focused drop-down with Alt+Down, Return on
//                         the item lit
//   "open and Esc"        opens it with the mouse, Down, Esc
//   "press Down"          a key (Down, Up, Tab, Backtab) to the control with the focus
//   "type к"              types the text
//   "wheel down"          one notch of the wheel on the drop-down (down, up);
//                         "wheel half down" half a notch, "wheel two down" two
//                         at once
//   "select ангина"       clicks the entry in List3; "ctrl-select" with Ctrl
//   "tab to List3"        Tab until the control has the focus
//   "click показать"      clicks Command1
namespace {

// The key of a "press" step; Qt::Key_unknown for any other step.
Qt::Key keyOf(const QString& step)
{
    const std::array<std::pair<const char16_t*, Qt::Key>, 4> keys{{
        {u"press Down", Qt::Key_Down},
        {u"press Up", Qt::Key_Up},
        {u"press Tab", Qt::Key_Tab},
        {u"press Backtab", Qt::Key_Backtab},
    }};
    for (const auto& [name, key] : keys) {
        if (step == QStringView(name)) {
            return key;
        }
    }
    return Qt::Key_unknown;
}

// The wheel's turn of a wheel step, in eighths of a degree; 0 for any other step.
int wheelDelta(const QString& step)
{
    const std::array<std::pair<const char16_t*, int>, 4> turns{{
        {u"wheel down", -120},
        {u"wheel up", 120},
        {u"wheel half down", -60},
        {u"wheel two down", -240},
    }};
    for (const auto& [name, delta] : turns) {
        if (step == QStringView(name)) {
            return delta;
        }
    }
    return 0;
}

}  // namespace

void MainWindowTest::chooseWithAltDownAndEnter()
{
    QCOMPARE(focusName(), QStringLiteral("Combo1"));
    pressKey(Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(combo()->view()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(combo()->view()->window()));
    QTest::keyClick(combo()->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo()->view()->isVisible());
}

void MainWindowTest::runSteps(const QStringList& steps)
{
    const auto entryRow = [this](const QString& entry) {
        const QStringList entries = listEntries();
        if (!entries.contains(entry)) {
            QTest::qFail(qPrintable(QStringLiteral("no entry ") + entry + QStringLiteral(" in List3: ") +
                                    entries.join(QStringLiteral(", "))),
                         __FILE__, __LINE__);
        }
        return static_cast<int>(entries.indexOf(entry));
    };
    for (const QString& step : steps) {
        const auto startsWith = [&step](const char* verb) { return step.startsWith(QLatin1String(verb)); };
        const auto argument = [&step](const char* verb) { return step.mid(static_cast<int>(qstrlen(verb))); };
        if (startsWith("pick ")) {
            pickInPopup(argument("pick "));
        } else if (startsWith("walk to ")) {
            walkInPopup(symptomRow(argument("walk to ")), Qt::Key_Return);
        } else if (step == u"Alt+Down and Enter") {
            chooseWithAltDownAndEnter();
        } else if (step == u"open and Esc") {
            walkInPopup(1, Qt::Key_Escape);
        } else if (const Qt::Key key = keyOf(step); key != Qt::Key_unknown) {
            pressKey(key);
        } else if (startsWith("type ")) {
            typeText(argument("type "));
        } else if (const int delta = wheelDelta(step); delta != 0) {
            turnWheel(combo(), delta);
        } else if (startsWith("select ")) {
            clickListRow(entryRow(argument("select ")));
        } else if (startsWith("ctrl-select ")) {
            clickListRow(entryRow(argument("ctrl-select ")), Qt::ControlModifier);
        } else if (startsWith("tab to ")) {
            tabTo(argument("tab to "));
        } else if (step == u"click показать") {
            QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

void MainWindowTest::walkInPopup(int downs, Qt::Key last)
{
    QTest::mouseClick(combo(), Qt::LeftButton);
    QTRY_VERIFY(combo()->view()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(combo()->view()->window()));
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(combo()->view(), Qt::Key_Down);
    }
    QTest::keyClick(combo()->view(), last);
    QTRY_VERIFY(!combo()->view()->isVisible());
}

QStringList MainWindowTest::visiblePanes() const
{
    QStringList visible;
    for (const QString& name : paneNames()) {
        if (text(name)->isVisible()) {
            visible << name;
        }
    }
    return visible;
}

QStringList MainWindowTest::listEntries() const
{
    QStringList entries;
    for (int i = 0; i < list3()->count(); ++i) {
        entries << list3()->item(i)->text();
    }
    return entries;
}

void MainWindowTest::startState()
{
    QCOMPARE(combo()->currentIndex(), -1);
    QCOMPARE(combo()->currentText(), QString());
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i) {
        items << combo()->itemText(i);
    }
    QCOMPARE(items, Symptoms);
    QCOMPARE(text(QStringLiteral("Text1"))->toPlainText(), QString());
    QCOMPARE(list3()->count(), 0);
    QCOMPARE(visiblePanes(), QStringList());
    QVERIFY(text(QStringLiteral("Text2"))->isVisible());
    QCOMPARE(text(QStringLiteral("Text2"))->toPlainText(), QString());
    QCOMPARE(label5()->text(), ReadyPrompt);
    QVERIFY(button(QStringLiteral("Command1"))->isEnabled());
    for (const QString& name : checkNames()) {
        QVERIFY2(!need<QCheckBox>(m_mainWindow.get(), name)->isChecked(), qPrintable(name));
    }
    auto* text3 = need<QLineEdit>(m_mainWindow.get(), QStringLiteral("Text3"));
    auto* text4 = need<QLineEdit>(m_mainWindow.get(), QStringLiteral("Text4"));
    QVERIFY(!text3->isVisible());
    QVERIFY(!text4->isVisible());
    QCOMPARE(text3->text(), QString());
    QCOMPARE(text4->text(), QStringLiteral("\r\n"));
    QCOMPARE(focusName(), QStringLiteral("Combo1"));
    QVERIFY(m_mainWindow->state() == tarvelo::ConsultationState{});
    // No button is the default one, drawn as the one that Enter presses;
    // only the focus makes a button that.
    for (const auto* push : m_mainWindow->findChildren<QPushButton*>()) {
        QVERIFY2(!push->isDefault(), qPrintable(push->objectName() + QStringLiteral(" is the default button")));
    }
}

void MainWindowTest::windowFrame()
{
    QCOMPARE(m_mainWindow->windowTitle(), QStringLiteral("тарвело " TARVELO_VERSION));
    const Qt::WindowFlags flags = m_mainWindow->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));

    // The client area lies below a menu bar that is inside the window.
    QMenuBar* bar = m_mainWindow->menuBar();
    QVERIFY(!bar->isNativeMenuBar());
    QVERIFY(bar->isVisible());
    QCOMPARE(area()->size(), QSize(px(8790), px(5715)));
    QCOMPARE(area()->geometry().top(), bar->geometry().bottom() + 1);
    QCOMPARE(m_mainWindow->size(), QSize(px(8790), px(5715) + bar->height()));
    QCOMPARE(m_mainWindow->minimumSize(), m_mainWindow->maximumSize());

    const QIcon icon = m_mainWindow->windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));

    const QRect screen = m_mainWindow->screen()->availableGeometry();
    const QPoint offset = m_mainWindow->frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void MainWindowTest::consultationRoad()
{
    pickInPopup(QStringLiteral("температура"));
    pickInPopup(QStringLiteral("головная боль"));
    pickInPopup(QStringLiteral("боль в горле"));
    const QStringList chosen = {QStringLiteral("температура"), QStringLiteral("головная боль"),
                                QStringLiteral("боль в горле")};
    QCOMPARE(text(QStringLiteral("Text1"))->toPlainText(), chosen.join(u'\n') + u'\n');
    QCOMPARE(m_mainWindow->state().symptomList(), listText(chosen));
    for (int n = 1; n <= 8; ++n) {
        const bool set = n == 3 || n == 4 || n == 6;
        QCOMPARE(need<QCheckBox>(m_mainWindow.get(), QStringLiteral("Check%1").arg(n))->isChecked(), set);
        QCOMPARE(m_mainWindow->state().flags()[static_cast<std::size_t>(n - 1)], set);
    }
    QCOMPARE(label5()->text(), ReadyPrompt);

    QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(label5()->text(), RefineHint);
    QCOMPARE(need<QLineEdit>(m_mainWindow.get(), QStringLiteral("Text3"))->text(), QStringLiteral("346"));
    QCOMPARE(listEntries(),
             (QStringList{QStringLiteral("тонзиллит"), QStringLiteral("мононуклеоз"), QStringLiteral("ангина")}));
    QVERIFY(list3()->selectedItems().isEmpty());
    QVERIFY(!button(QStringLiteral("Command1"))->isEnabled());
    QCOMPARE(visiblePanes(), QStringList());

    clickListRow(2);
    QCOMPARE(visiblePanes(), QStringList{paneOf("ангина")});
    QVERIFY(text(paneOf("ангина"))->toPlainText().startsWith(QStringLiteral("Ангина\n")));
    clickListRow(0);
    QCOMPARE(visiblePanes(), QStringList{paneOf("тонзиллит")});
    QVERIFY(text(paneOf("тонзиллит"))->toPlainText().startsWith(QStringLiteral("Тонзиллит\n")));

    // Still appended while reviewing; the results stay.
    pickInPopup(QStringLiteral("рвота"));
    QCOMPARE(text(QStringLiteral("Text1"))->toPlainText(), chosen.join(u'\n') + QStringLiteral("\nрвота\n"));
    QVERIFY(m_mainWindow->state().flags()[1]);
    QCOMPARE(listEntries().size(), 3);
    QCOMPARE(visiblePanes(), QStringList{paneOf("тонзиллит")});

    QTest::mouseClick(button(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(text(QStringLiteral("Text1"))->toPlainText(), QString());
    QCOMPARE(need<QLineEdit>(m_mainWindow.get(), QStringLiteral("Text3"))->text(), QString());
    QCOMPARE(list3()->count(), 0);
    QCOMPARE(visiblePanes(), QStringList());
    for (const QString& name : checkNames()) {
        QVERIFY2(!need<QCheckBox>(m_mainWindow.get(), name)->isChecked(), qPrintable(name));
    }
    QVERIFY(button(QStringLiteral("Command1"))->isEnabled());
    QCOMPARE(label5()->text(), ReadyPrompt);
    QCOMPARE(combo()->currentText(), QStringLiteral("рвота"));
    QVERIFY(m_mainWindow->state() == tarvelo::ConsultationState{});
}

void MainWindowTest::everyIllnessInItsPane_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QString>("heading");

    // Each illness reached by the symptoms of its first rule, and read in the
    // pane that tests/expected gives it.
    for (const auto& illness : tarvelo::expected::Illnesses) {
        const auto* const rule =
            std::ranges::find(tarvelo::expected::Rules, illness.entry, &tarvelo::expected::Rule::entry);
        QVERIFY(rule != tarvelo::expected::Rules.end());
        QStringList steps;
        for (const char digit : rule->code) {
            steps << QStringLiteral("pick ") + Symptoms[digit - '1'];
        }
        steps << QStringLiteral("click показать");
        const QString entry = fromUtf8(illness.entry);
        QTest::newRow(qPrintable(paneName(illness.pane) + u' ' + entry))
            << steps << entry << paneName(illness.pane) << fromUtf8(illness.heading);
    }
}

void MainWindowTest::everyIllnessInItsPane()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, entry);
    QFETCH(QString, pane);
    QFETCH(QString, heading);

    runSteps(steps << QStringLiteral("select ") + entry);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(visiblePanes(), QStringList{pane});
    QCOMPARE(text(pane)->toPlainText().section(u'\n', 0, 0), heading);
}

void MainWindowTest::showWithNothingChosen()
{
    QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(list3()->count(), 0);
    QVERIFY(!button(QStringLiteral("Command1"))->isEnabled());
    QCOMPARE(label5()->text(), RefineHint);
    // A disabled button takes no click.
    QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(list3()->count(), 0);
    QCOMPARE(m_mainWindow->state().code(), std::string());
}

void MainWindowTest::eraseAllAtStart()
{
    QTest::mouseClick(button(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(m_mainWindow->state() == tarvelo::ConsultationState{});
    QCOMPARE(label5()->text(), ReadyPrompt);
    QCOMPARE(combo()->currentIndex(), -1);
    QVERIFY(button(QStringLiteral("Command1"))->isEnabled());
}

void MainWindowTest::comboSelection_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("chosen");  // the names handed on, in order
    QTest::addColumn<QString>("shown");

    const auto& s = Symptoms;
    QTest::newRow("mouse in the popup") << QStringList{"pick температура"} << QStringList{s[2]} << s[2];
    QTest::newRow("mouse, another item") << QStringList{"pick температура", "pick насморк"} << QStringList{s[2], s[7]}
                                         << s[7];
    // A pick in the open list is a choice even of the item shown.
    QTest::newRow("mouse on the item already selected")
        << QStringList{"pick кашель", "pick кашель"} << QStringList{s[4], s[4]} << s[4];
    QTest::newRow("keys in the popup") << QStringList{"walk to температура"} << QStringList{s[2]} << s[2];
    QTest::newRow("Alt+Down and Enter on the item shown")
        << QStringList{"pick кашель", "Alt+Down and Enter", "Alt+Down and Enter"} << QStringList{s[4], s[4], s[4]}
        << s[4];
    QTest::newRow("arrow key, then Alt+Down and Enter")
        << QStringList{"press Down", "Alt+Down and Enter"} << QStringList{s[0], s[0]} << s[0];
    QTest::newRow("popup closed with Esc") << QStringList{"pick кашель", "open and Esc"} << QStringList{s[4]} << s[4];
    QTest::newRow("arrow keys") << QStringList{"press Down", "press Down", "press Up"} << QStringList{s[0], s[1], s[0]}
                                << s[0];
    QTest::newRow("arrow key past the first item")
        << QStringList{"press Down", "press Up"} << QStringList{s[0]} << s[0];
    QTest::newRow("arrow key past the last item")
        << QStringList{"pick насморк", "press Down"} << QStringList{s[7]} << s[7];
    QTest::newRow("typed letter") << QStringList{"type к"} << QStringList{s[4]} << s[4];
    QTest::newRow("typed letter of the item already selected")
        << QStringList{"pick кашель", "type к"} << QStringList{s[4]} << s[4];
    QTest::newRow("wheel") << QStringList{"wheel down", "wheel down", "wheel up"} << QStringList{s[0], s[1], s[0]}
                           << s[0];
    QTest::newRow("wheel past the last item") << QStringList{"pick насморк", "wheel down"} << QStringList{s[7]} << s[7];
    // A touchpad's fractions of a notch: one item for each whole one.
    QTest::newRow("wheel in half notches")
        << QStringList{"wheel half down", "wheel half down", "wheel half down"} << QStringList{s[0]} << s[0];
    QTest::newRow("wheel of two notches at once") << QStringList{"wheel two down"} << QStringList{s[0], s[1]} << s[1];
    // What is short of a notch is forgotten once the focus leaves.
    QTest::newRow("half a notch, the focus away and back, half a notch")
        << QStringList{"pick кашель", "wheel half down", "press Tab", "press Backtab", "wheel half down"}
        << QStringList{s[4]} << s[4];
}

void MainWindowTest::comboSelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, chosen);
    QFETCH(QString, shown);

    runSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(combo()->currentText(), shown);
    QCOMPARE(m_mainWindow->state().symptomList(), listText(chosen));
    QCOMPARE(text(QStringLiteral("Text1"))->toPlainText(), chosen.join(u'\n') + u'\n');
}

void MainWindowTest::comboAfterEraseAll()
{
    pickInPopup(QStringLiteral("кашель"));
    QTest::mouseClick(button(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(combo()->currentText(), QStringLiteral("кашель"));
    QCOMPARE(text(QStringLiteral("Text1"))->toPlainText(), QString());

    // The item still shown is chosen again, as any other is.
    pickInPopup(QStringLiteral("кашель"));
    QCOMPARE(m_mainWindow->state().symptomList(), listText({QStringLiteral("кашель")}));
    QVERIFY(m_mainWindow->state().flags()[4]);
    pickInPopup(QStringLiteral("насморк"));
    QCOMPARE(m_mainWindow->state().symptomList(), listText({QStringLiteral("кашель"), QStringLiteral("насморк")}));
    QVERIFY(m_mainWindow->state().flags()[7]);
}

void MainWindowTest::wheelWithoutFocus()
{
    // A wheel turned by a hand gives a wheel-focus widget the focus before it
    // reaches it; the test's own wheel events never do, so that is checked
    // here apart.
    QVERIFY2((combo()->focusPolicy() & Qt::WheelFocus) != Qt::WheelFocus,
             "a wheel turned over the drop-down would take the focus and choose at once");
    pickInPopup(QStringLiteral("кашель"));
    tabTo(QStringLiteral("Text2"));
    const tarvelo::ConsultationState before = m_mainWindow->state();
    for (const int delta : {-120, -120, 120, -360}) {
        turnWheel(combo(), delta);
    }
    QVERIFY(m_mainWindow->state() == before);
    QCOMPARE(combo()->currentText(), QStringLiteral("кашель"));
    QCOMPARE(focusName(), QStringLiteral("Text2"));

    // Given the focus, it moves as the arrow keys do.
    QTest::mouseClick(combo(), Qt::LeftButton);
    QTRY_VERIFY(combo()->view()->isVisible());
    QTest::keyClick(combo()->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo()->view()->isVisible());
    QCOMPARE(focusName(), QStringLiteral("Combo1"));
    turnWheel(combo(), -120);
    QCOMPARE(m_mainWindow->state().symptomList(), listText({QStringLiteral("кашель"), QStringLiteral("боль в горле")}));
}

void MainWindowTest::pressesAfterShowing_data()
{
    QTest::addColumn<QString>("how");    // how «показать» is pressed
    QTest::addColumn<int>("second");     // the key pressed a moment later
    QTest::addColumn<bool>("selected");  // whether that key selects the first result

    QTest::newRow("Enter twice") << "Return" << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter twice") << "Enter" << int(Qt::Key_Enter) << false;
    QTest::newRow("Space twice") << "Space" << int(Qt::Key_Space) << true;
    QTest::newRow("click, then Enter") << "click" << int(Qt::Key_Return) << false;
    QTest::newRow("click, then Space") << "click" << int(Qt::Key_Space) << true;
}

void MainWindowTest::pressesAfterShowing()
{
    QFETCH(QString, how);
    QFETCH(int, second);
    QFETCH(bool, selected);

    runSteps({"pick температура", "pick головная боль", "pick боль в горле"});
    const QStringList found{QStringLiteral("тонзиллит"), QStringLiteral("мононуклеоз"), QStringLiteral("ангина")};
    QSignalSpy erasePressed(button(QStringLiteral("Command2")), &QAbstractButton::pressed);
    // The keys go to the window, and Qt hands them to whatever has the focus
    // at that moment, as the desktop's do.
    if (how == u"click") {
        QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
    } else {
        tabTo(QStringLiteral("Command1"));
        const Qt::Key first = how == u"Return" ? Qt::Key_Return : how == u"Enter" ? Qt::Key_Enter : Qt::Key_Space;
        QTest::keyClick(m_mainWindow->windowHandle(), first);
    }
    QTRY_VERIFY(!m_mainWindow->state().showEnabled());
    QCOMPARE(focusName(), QStringLiteral("List3"));
    QCOMPARE(listEntries(), found);
    QVERIFY(list3()->selectedItems().isEmpty());

    QTest::qWait(150);
    QTest::keyClick(m_mainWindow->windowHandle(), static_cast<Qt::Key>(second));
    QTest::qWait(50);
    QVERIFY2(erasePressed.isEmpty(), "the second key pressed «всё стереть»");
    QCOMPARE(
        m_mainWindow->state().symptomList(),
        listText({QStringLiteral("температура"), QStringLiteral("головная боль"), QStringLiteral("боль в горле")}));
    QCOMPARE(listEntries(), found);
    QCOMPARE(focusName(), QStringLiteral("List3"));
    // Space picks the entry under the list's cursor, as it does in any list.
    QCOMPARE(visiblePanes(), selected ? QStringList{paneOf("тонзиллит")} : QStringList());
}

void MainWindowTest::keysWithNothingSelected_data()
{
    QTest::addColumn<QStringList>("steps");  // what is chosen before «показать»
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected");  // the entry that the key selects

    // «показать» hands the focus to the results with the first entry under
    // the cursor and nothing selected: every key that moves in a list
    // selects an entry, as in a list box of the desktop, even where the
    // cursor cannot move on.
    const QStringList three{"pick температура", "pick головная боль", "pick боль в горле"};
    const QString first = QStringLiteral("тонзиллит");
    const QString last = QStringLiteral("ангина");
    const std::array<std::pair<const char*, Qt::Key>, 7> keys{{
        {"Up", Qt::Key_Up},
        {"Home", Qt::Key_Home},
        {"PgUp", Qt::Key_PageUp},
        {"Down", Qt::Key_Down},
        {"End", Qt::Key_End},
        {"PgDn", Qt::Key_PageDown},
        {"Space", Qt::Key_Space},
    }};
    for (const auto& [name, key] : keys) {
        const bool towardsTheEnd = key == Qt::Key_End || key == Qt::Key_PageDown;
        QTest::addRow("three entries: %s", name) << three << int(key) << (towardsTheEnd ? last : first);
    }
    // A single entry is both the first and the last.
    for (const auto& [name, key] : keys) {
        QTest::addRow("one entry: %s", name) << QStringList{"pick рвота"} << int(key) << QStringLiteral("отравление");
    }
}

void MainWindowTest::keysWithNothingSelected()
{
    QFETCH(QStringList, steps);
    QFETCH(int, key);
    QFETCH(QString, selected);

    runSteps(steps << QStringLiteral("click показать"));
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(focusName(), QStringLiteral("List3"));
    QVERIFY(list3()->selectedItems().isEmpty());
    pressKey(static_cast<Qt::Key>(key));
    const auto selection = list3()->selectedItems();
    QCOMPARE(selection.isEmpty() ? QString() : selection.first()->text(), selected);
    QCOMPARE(visiblePanes(), QStringList{paneOf(selected.toStdString())});
    QCOMPARE(focusName(), QStringLiteral("List3"));
}

void MainWindowTest::listSelection_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("selected");

    const QString tonsillitis = QStringLiteral("тонзиллит");
    const QString mononucleosis = QStringLiteral("мононуклеоз");
    const QString angina = QStringLiteral("ангина");
    QTest::newRow("mouse") << QStringList{"select ангина"} << QStringList{paneOf("ангина")} << angina;
    QTest::newRow("mouse, another entry")
        << QStringList{"select ангина", "select мононуклеоз"} << QStringList{paneOf("мононуклеоз")} << mononucleosis;
    QTest::newRow("mouse on the entry already shown")
        << QStringList{"select ангина", "select ангина"} << QStringList{paneOf("ангина")} << angina;
    QTest::newRow("arrow key down") << QStringList{"select тонзиллит", "press Down"}
                                    << QStringList{paneOf("мононуклеоз")} << mononucleosis;
    QTest::newRow("arrow key up") << QStringList{"select ангина", "press Up"} << QStringList{paneOf("мононуклеоз")}
                                  << mononucleosis;
    QTest::newRow("ctrl+click leaves nothing selected")
        << QStringList{"select мононуклеоз", "ctrl-select мононуклеоз"} << QStringList{} << QString();
    QTest::newRow("tab brings the focus in") << QStringList{"tab to List3"} << QStringList{} << QString();
    // The focus coming in makes the first entry current, unselected: the
    // first Down selects it rather than passing it by.
    QTest::newRow("tab in, then the first Down selects the first entry")
        << QStringList{"tab to List3", "press Down"} << QStringList{paneOf("тонзиллит")} << tonsillitis;
    QTest::newRow("tab in, then two Downs") << QStringList{"tab to List3", "press Down", "press Down"}
                                            << QStringList{paneOf("мононуклеоз")} << mononucleosis;
    QTest::newRow("ctrl+click, then Down selects the current entry again")
        << QStringList{"select мононуклеоз", "ctrl-select мононуклеоз", "press Down"}
        << QStringList{paneOf("мононуклеоз")} << mononucleosis;
    QTest::newRow("tab out and in again") << QStringList{"select тонзиллит", "tab to Combo1", "tab to List3"}
                                          << QStringList{paneOf("тонзиллит")} << tonsillitis;
}

void MainWindowTest::listSelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, visible);
    QFETCH(QString, selected);

    runSteps({"pick температура", "pick головная боль", "pick боль в горле", "click показать"});
    QCOMPARE(list3()->count(), 3);
    runSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(visiblePanes(), visible);
    const auto selection = list3()->selectedItems();
    QCOMPARE(selection.isEmpty() ? QString() : selection.first()->text(), selected);
    const auto row = m_mainWindow->state().visibleDescription();
    QCOMPARE(row.has_value(), !selected.isEmpty());
    if (row) {
        QCOMPARE(QString::fromUtf8(tarvelo::DescriptionTable[*row].entry.data(),
                                   static_cast<qsizetype>(tarvelo::DescriptionTable[*row].entry.size())),
                 selected);
    }
    QCOMPARE(listEntries().size(), 3);
}

void MainWindowTest::hiddenCheckBox_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("flag8");
    QTest::addColumn<QStringList>("results");

    QTest::newRow("Space sets a flag the list does not show")
        << QStringList{} << QStringList{} << true << QStringList{QStringLiteral("ринит")};
    QTest::newRow("Space clears a chosen flag")
        << QStringList{"pick насморк"} << QStringList{QStringLiteral("насморк")} << false << QStringList{};
}

void MainWindowTest::hiddenCheckBox()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, listed);
    QFETCH(bool, flag8);
    QFETCH(QStringList, results);

    runSteps(steps);
    runSteps({"tab to Check8"});
    if (QTest::currentTestFailed()) {
        return;
    }
    pressKey(Qt::Key_Space);
    auto* check8 = need<QCheckBox>(m_mainWindow.get(), QStringLiteral("Check8"));
    QCOMPARE(check8->isChecked(), flag8);
    QCOMPARE(m_mainWindow->state().flags()[7], flag8);
    QCOMPARE(m_mainWindow->state().symptomList(), listText(listed));
    QCOMPARE(focusName(), QStringLiteral("Check8"));

    QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(listEntries(), results);
    QCOMPARE(m_mainWindow->state().symptomList(), listText(listed));
}

void MainWindowTest::mouseNeverReachesCheckBoxes()
{
    // Clicked where a user's click lands: on the native window, at each box's
    // place, so that Qt finds the control under the pointer as it does for
    // the desktop's clicks.
    for (const QString& name : checkNames()) {
        auto* check = need<QCheckBox>(m_mainWindow.get(), name);
        tarvelo::soak::click(area(), check->geometry().center());
        QVERIFY2(!check->isChecked(), qPrintable(name + QStringLiteral(" took a mouse click")));
        QCOMPARE(focusName(), QStringLiteral("Text1"));
    }
    QVERIFY(m_mainWindow->state() == tarvelo::ConsultationState{});
}

void MainWindowTest::tabOrder_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("order");  // from Combo1 round to it again

    QStringList start = {"Text1", "Command1", "Command2", "List3", "Text2"};
    start << checkNames() << QStringLiteral("Combo1");
    QTest::newRow("start") << QStringList{} << start;

    // Showing disables Command1; the visible pane joins after the flags.
    QStringList reviewing = {"Text1", "Command2", "List3", "Text2"};
    reviewing << checkNames() << paneOf("ангина") << QStringLiteral("Combo1");
    QTest::newRow("reviewing a description")
        << QStringList{"pick температура", "pick головная боль", "pick боль в горле",
                       "click показать",   "select ангина",      "tab to Combo1"}
        << reviewing;
    reviewing.replace(reviewing.indexOf(paneOf("ангина")), setApartPane());
    QTest::newRow("reviewing the last pane")
        << QStringList{"pick рвота", "click показать", "select отравление", "tab to Combo1"} << reviewing;
}

void MainWindowTest::tabOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, order);

    runSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(focusName(), QStringLiteral("Combo1"));
    QCOMPARE(tabWalk(static_cast<int>(order.size())), order);
}

void MainWindowTest::buttonKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");  // the button pressed, if any

    QTest::newRow("Return on показать") << "Command1" << int(Qt::Key_Return) << "Command1";
    QTest::newRow("Enter on показать") << "Command1" << int(Qt::Key_Enter) << "Command1";
    QTest::newRow("Space on показать") << "Command1" << int(Qt::Key_Space) << "Command1";
    QTest::newRow("Esc on показать") << "Command1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Return on всё стереть") << "Command2" << int(Qt::Key_Return) << "Command2";
    QTest::newRow("Space on всё стереть") << "Command2" << int(Qt::Key_Space) << "Command2";
    QTest::newRow("Esc on всё стереть") << "Command2" << int(Qt::Key_Escape) << "";
    QTest::newRow("Return in the drop-down list") << "Combo1" << int(Qt::Key_Return) << "";
    QTest::newRow("Esc in the drop-down list") << "Combo1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Return in the symptom list") << "Text1" << int(Qt::Key_Return) << "";
    QTest::newRow("Return in the result list") << "List3" << int(Qt::Key_Return) << "";
    QTest::newRow("Return on a hidden check box") << "Check2" << int(Qt::Key_Return) << "";
    QTest::newRow("Esc in the notes") << "Text2" << int(Qt::Key_Escape) << "";
    QTest::newRow("Esc on a hidden check box") << "Check2" << int(Qt::Key_Escape) << "";
}

void MainWindowTest::buttonKeys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, pressed);

    pickInPopup(QStringLiteral("кашель"));
    tabTo(focus);
    if (QTest::currentTestFailed()) {
        return;
    }
    // A button pressed by a shortcut clicks only a moment later, but it is
    // pressed at once.
    QSignalSpy showPressed(button(QStringLiteral("Command1")), &QAbstractButton::pressed);
    QSignalSpy erasePressed(button(QStringLiteral("Command2")), &QAbstractButton::pressed);
    pressKey(static_cast<Qt::Key>(key));
    QStringList pressedNow;
    if (!showPressed.isEmpty()) {
        pressedNow << QStringLiteral("Command1");
    }
    if (!erasePressed.isEmpty()) {
        pressedNow << QStringLiteral("Command2");
    }
    QCOMPARE(pressedNow.join(u' '), pressed);
    const bool shown = !m_mainWindow->state().showEnabled();
    const bool erased = m_mainWindow->state().symptomList().empty();
    QCOMPARE(shown, pressed == u"Command1");
    QCOMPARE(erased, pressed == u"Command2");
    QCOMPARE(m_mainWindow->state().flags()[1], false);
    QVERIFY(m_mainWindow->isVisible());
}

void MainWindowTest::readOnlyBoxes_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");

    QTest::newRow("Text1") << QStringList{"pick кашель", "tab to Text1"} << "Text1";
    QTest::newRow("a description pane") << QStringList{"pick рвота", "click показать", "select отравление",
                                                       "tab to " + setApartPane()}
                                        << setApartPane();
}

void MainWindowTest::readOnlyBoxes()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);

    runSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QPlainTextEdit* box = text(name);
    const QString before = box->toPlainText();
    const tarvelo::ConsultationState state = m_mainWindow->state();
    typeText(QStringLiteral("ж"));
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Backspace);
    pressKey(Qt::Key_Delete);
    QCOMPARE(box->toPlainText(), before);
    QVERIFY(m_mainWindow->state() == state);
    // Still a place to read: the keyboard moves through the text.
    pressKey(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(box->textCursor().position(), static_cast<int>(before.size()));
}

void MainWindowTest::scrollBars()
{
    // Text1 has none, however long the list grows.
    for (int i = 0; i < 20; ++i) {
        pickInPopup(i % 2 == 0 ? 1 : 0);
    }
    QPlainTextEdit* text1 = text(QStringLiteral("Text1"));
    QVERIFY(text1->document()->size().height() * text1->fontMetrics().lineSpacing() > text1->height());
    QVERIFY(!text1->verticalScrollBar()->isVisible());
    QVERIFY(!text1->horizontalScrollBar()->isVisible());
    // The notes and the panes always show theirs, short text or none.
    QVERIFY(text(QStringLiteral("Text2"))->verticalScrollBar()->isVisible());
    QTest::mouseClick(button(QStringLiteral("Command2")), Qt::LeftButton);
    runSteps({"pick рвота", "click показать", "select отравление"});
    QCOMPARE(visiblePanes(), QStringList{setApartPane()});
    QVERIFY(text(setApartPane())->verticalScrollBar()->isVisible());

    // A pane wraps long lines at its width: nothing to scroll sideways.
    QTest::mouseClick(button(QStringLiteral("Command2")), Qt::LeftButton);
    runSteps({"pick тошнота", "pick температура", "click показать", "select гепатит"});
    QCOMPARE(visiblePanes(), QStringList{paneOf("гепатит")});
    QPlainTextEdit* hepatitis = text(paneOf("гепатит"));
    verifyWrapsLongLines(hepatitis);
}

void MainWindowTest::oddities_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");

    // The layout's deliberate oddities that a caption or a tooltip holds,
    // kept exactly (ui/main_window_layout.h says why).
    QTest::newRow("Combo1's tooltip with its typo")
        << "Combo1" << QByteArray("toolTip") << QStringLiteral("выберите симтомы");
    QTest::newRow("Check1's caption") << "Check1" << QByteArray("text") << QStringLiteral("1");
    for (int n = 2; n <= 8; ++n) {
        const QString name = QStringLiteral("Check%1").arg(n);
        QTest::newRow(qPrintable(name + QStringLiteral("'s caption"))) << name << QByteArray("text") << name;
    }
}

void MainWindowTest::oddities()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, property);
    QFETCH(QString, value);

    const QString shown = need(m_mainWindow.get(), name)->property(property.constData()).toString();
    QVERIFY2(shown == value, qUtf8Printable(QStringLiteral("%1 has «%2», not «%3»").arg(name, shown, value)));
}

void MainWindowTest::stacking()
{
    const QObjectList siblings = area()->children();
    const auto position = [&](const QString& name) { return siblings.indexOf(need(m_mainWindow.get(), name)); };
    const QStringList beneath = {"Label1", "Label2", "Label3", "Label4", "Label5", "Shape1"};
    QStringList others = {"Combo1", "Text1", "Command1", "Command2", "List3", "Text2", "Text3", "Text4"};
    others << checkNames() << paneNames();
    for (const QString& low : beneath) {
        for (const QString& high : others) {
            QVERIFY2(position(low) < position(high), qPrintable(low + QStringLiteral(" above ") + high));
        }
    }

    // What the mouse meets: Text1 over every flag, a pane over the notes.
    QWidget* text1 = text(QStringLiteral("Text1"));
    for (const QString& name : checkNames()) {
        QWidget* hit = area()->childAt(need(m_mainWindow.get(), name)->geometry().center());
        QVERIFY2(hit == text1 || text1->isAncestorOf(hit), qPrintable(name));
    }
    runSteps({"pick температура", "pick головная боль", "pick боль в горле", "click показать", "select ангина"});
    QWidget* text9 = text(paneOf("ангина"));
    QWidget* hit = area()->childAt(text(QStringLiteral("Text2"))->geometry().center());
    QVERIFY(hit == text9 || text9->isAncestorOf(hit));
}

void MainWindowTest::colours_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("part");  // "field", "text", "viewport", "left edge"
    QTest::addColumn<QColor>("colour");

    const QPalette system = QApplication::palette();
    QTest::newRow("Combo1 back") << QStringList{} << "Combo1"
                                 << "field" << QColor(0x80, 0x80, 0xFF);
    QTest::newRow("Combo1 text") << QStringList{"pick температура"} << "Combo1"
                                 << "text" << system.color(QPalette::ToolTipBase);
    QTest::newRow("Text1 back") << QStringList{} << "Text1"
                                << "viewport" << QColor(0x80, 0xFF, 0x80);
    QTest::newRow("List3 back") << QStringList{} << "List3"
                                << "viewport" << QColor(0xFF, 0x80, 0x80);
    QTest::newRow("the set-apart pane's back")
        << QStringList{"pick рвота", "click показать", "select отравление"} << setApartPane() << "viewport"
        << system.color(QPalette::HighlightedText);
    QTest::newRow("a plain pane's back") << QStringList{"pick насморк", "click показать", "select ринит"}
                                         << paneOf("ринит") << "viewport" << DesktopBase;
    QTest::newRow("Label5 text") << QStringList{} << "Label5"
                                 << "text" << QColor(0xFF, 0x00, 0xFF);
    QTest::newRow("Shape1 border") << QStringList{} << "Shape1"
                                   << "left edge" << system.color(QPalette::WindowText);
}

void MainWindowTest::colours()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(QString, part);
    QFETCH(QColor, colour);

    // A desktop whose Base is not white: in Qt's default palette Base and
    // HighlightedText are both white, and the set-apart pane's back could
    // not be told from any other pane's.
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QPalette desktop = before;
    desktop.setColor(QPalette::Base, DesktopBase);
    QApplication::setPalette(desktop);
    QVERIFY(DesktopBase != before.color(QPalette::HighlightedText));

    runSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QWidget* control = need(m_mainWindow.get(), name);
    QVERIFY(control->isVisible());
    const QImage image = control->grab().toImage();
    QColor seen;
    if (part == u"field") {
        seen = image.pixelColor(comboField(combo()).center());
    } else if (part == u"viewport") {
        // The lower right corner of the viewport: no text reaches it.
        const auto* scroll = qobject_cast<QAbstractScrollArea*>(control);
        QVERIFY(scroll != nullptr);
        const QRect viewport = scroll->viewport()->geometry();
        seen = image.pixelColor(viewport.bottomRight() - QPoint(3, 3));
    } else if (part == u"left edge") {
        seen = image.pixelColor(0, image.height() / 2);
    } else {
        // The strokes of the text: the pixels farthest from the back.
        const QRect region = name == u"Combo1" ? comboField(combo()) : image.rect().adjusted(2, 2, -2, -2);
        const QColor back = image.pixelColor(region.topLeft() + QPoint(1, 1));
        seen = farthestFrom(image, region, back);
        QVERIFY2(sameColour(seen, colour, 16),
                 qPrintable(colourName(seen) + QStringLiteral(" for ") + colourName(colour)));
        return;
    }
    QCOMPARE(colourName(seen), colourName(colour));
}

void MainWindowTest::statusLine()
{
    // A single border all round, and the text centred between its sides,
    // for the short prompt and the long one.
    for (const QString& expected : {ReadyPrompt, RefineHint}) {
        if (expected == RefineHint) {
            QTest::mouseClick(button(QStringLiteral("Command1")), Qt::LeftButton);
        }
        QCOMPARE(label5()->text(), expected);
        const QImage image = label5()->grab().toImage();
        const int w = image.width();
        const int h = image.height();
        const QColor inside = image.pixelColor(2, 2);
        for (const QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)}) {
            QVERIFY2(!sameColour(image.pixelColor(edge), inside, 40),
                     qPrintable(QStringLiteral("no border at %1, %2").arg(edge.x()).arg(edge.y())));
        }
        int left = w;
        int right = -1;
        for (int x = 2; x < w - 2; ++x) {
            for (int y = 2; y < h - 2; ++y) {
                if (!sameColour(image.pixelColor(x, y), inside, 100)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        QVERIFY2(right > left, "no text drawn");
        const int leftGap = left;
        const int rightGap = w - 1 - right;
        QVERIFY2(
            std::abs(leftGap - rightGap) <= 2,
            qPrintable(QStringLiteral("text %1 px from the left, %2 px from the right").arg(leftGap).arg(rightGap)));
    }
}

void MainWindowTest::notesKeepCrLf()
{
    QPlainTextEdit* notes = text(QStringLiteral("Text2"));
    QTest::mouseClick(notes->viewport(), Qt::LeftButton);
    QCOMPARE(focusName(), QStringLiteral("Text2"));
    typeText(QStringLiteral("первая"));
    pressKey(Qt::Key_Return);
    typeText(QStringLiteral("вторая"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("первая\nвторая"));
    QCOMPARE(m_mainWindow->state().notes(), std::string("первая\r\nвторая"));

    QTest::mouseClick(button(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(notes->toPlainText(), QString());
    QCOMPARE(m_mainWindow->state().notes(), std::string());
}

TARVELO_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
