// A long random run of real user input on the main window and the
// information windows. After every action each control must show what a
// consultation driven directly by the same actions holds, no Qt warning may
// appear, and resident memory must not grow with the number of actions.
//
// TARVELO_SOAK_SEED=N replays a run (the seed is printed at the start);
// TARVELO_SOAK_ACTIONS=N sets its length.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "core/consultation.h"
#include "native_input.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/shown_text.h"
#include "window_test_support.h"

namespace {

using tarvelo::ConsultationState;
using tarvelo::DescriptionTable;
using tarvelo::SymptomTable;
namespace soak = tarvelo::soak;
using tarvelo::uitest::need;

// Long enough to reach every window state many times over; the Debug build
// runs it in about a minute.
constexpr int DefaultActions = 20000;

// Resident memory may differ this much between the second and the last tenth
// of a run (the first still fills the allocator's and the fonts' caches):
// noise stays within half of it, but steady growth goes past.
constexpr double GrowthAllowance = 2.0 * 1024 * 1024;

// Where each description is shown, by its row: the program's own table,
// which the main window test checks.
QString paneOfRow(std::size_t row)
{
    // The result serves both as the object name that need() looks up and as the key of m_panes.
    // expectedNextFocus and check therefore find a pane, and tell whether it is the visible one,
    // by comparing these strings.
    return QStringLiteral("Text%1").arg(tarvelo::ui::paneNumberOfRow(row));
}

// The table's names are views that carry their own length, so the size is handed over and no
// closing zero byte is counted on.
QString nameOf(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// What a text box makes of pasted text: every CR LF, lone CR and LF is one
// line break.
QString asPasted(QString text)
{
    // The pair has to go first. "a\r\nb" becomes "a\nb" here; if lone CRs were replaced before it,
    // the same text would turn into "a\n\nb", one line break too many.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// An unset variable reads as an empty string, which fails to parse just as a word or a negative
// number does, and then a fresh seed is drawn. A seed of 0 parses and is used. The number is read
// as decimal.
std::uint64_t seedFromEnvironment()
{
    bool ok = false;
    const auto value = qEnvironmentVariable("TARVELO_SOAK_SEED").toULongLong(&ok);
    if (ok) {
        return value;
    }
    // One draw of random_device gives 32 bits, so two are joined: the first is shifted into the
    // upper half and the other fills the lower half of the 64-bit seed.
    return (static_cast<std::uint64_t>(std::random_device{}()) << 32U) ^ std::random_device{}();
}

// Zero, a negative number, text that is no number and an unset variable all fall back to
// DefaultActions, so the caller can count on at least one action.
int actionsFromEnvironment()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TARVELO_SOAK_ACTIONS", &ok);
    return ok && value > 0 ? value : DefaultActions;
}

// Whether Qt clears a single-selection list's selection on a click below
// its entries (Qt 6.4 does; Qt 6.8 leaves the selection), asked of a list of
// our own with the same clicks.
bool clickBelowEntriesDeselects()
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.addItem(QStringLiteral("entry"));
    list.resize(200, 100);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list)) {
        // Soak does not exist yet at this point, so there is no failure text to fill; without a
        // trustworthy answer the model could not be set up, and the process stops.
        qFatal("the scratch list did not show");
    }
    // The entry is clicked and found selected first. Without that step an entry that was never
    // selected would look the same as one whose selection the second click had cleared.
    const QRect entry = list.visualItemRect(list.item(0));
    soak::click(list.viewport(), entry.center());
    if (!list.item(0)->isSelected()) {
        qFatal("a click on the scratch list's entry did not select it");
    }
    // Halfway between the entry's lower edge and the bottom of the viewport. With an entry ending
    // at 17 in a viewport 97 high the click lands at (17 + 97) / 2 = 57, well clear of the entry.
    soak::click(list.viewport(), QPoint(entry.center().x(), (entry.bottom() + list.viewport()->height()) / 2));
    return !list.item(0)->isSelected();
}

// The single source of chance for a run. A seed replays a run because each choice is drawn from
// this one engine in a fixed order; a draw added, removed or moved anywhere shifts all later ones,
// so a seed noted before such a change no longer leads to the same actions.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}
    // For n of 1 or less the answer is 0 and the engine is not advanced. The remainder is taken
    // directly instead of through a standard distribution, because the standard fixes the engine's
    // numbers but leaves a distribution's results to each library.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // Both edges can be hit: a rectangle with left 5 and width 10 gives x from 5 to 14. A
    // rectangle without width or height yields its left or top edge.
    QPoint inside(const QRect& rect) { return {rect.left() + below(rect.width()), rect.top() + below(rect.height())}; }
    // Not a popup's very first pixel: Qt takes a press at a popup's (0, 0)
    // for one on another screen (a workaround for X11) and closes the popup,
    // as it would under a real hand. Nor the menu bar's, which is the main
    // window's own origin: QTest sends an event at a window's (0, 0) to the
    // window's centre.
    QPoint insideButOrigin(const QRect& rect)
    {
        // Draws again until the point is not (0, 0). The rectangle must hold some other point, or
        // the loop would not end; the titles and menu items passed here are larger than one pixel.
        QPoint at = inside(rect);
        while (at.isNull()) {
            at = inside(rect);
        }
        return at;
    }
    // The vector must not be empty: below(0) answers 0, and there would be no element at that
    // place. firstShowingInfo tests for this before it calls.
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    // Seeded once in the constructor and not again, so consecutive calls of Soak::run continue one
    // sequence instead of repeating it.
    std::mt19937_64 m_engine;
};

// Characters that a user types: Russian and Latin letters, digits, signs.
const QString TypedCharacters =
    QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?-()\"'%/");

// One information window as the user sees it: not there, showing, or hidden
// by its OK button (then it keeps its place).
struct InfoWindow {
    // The window's object name, by which soak::topLevel finds it among the program's windows.
    QString name;
    // The object name of the menu item that opens this window; infoOf matches a chosen item
    // against it.
    QString menuItem;
    // Object names of the window's controls in the order Tab visits them; after the last one comes
    // the first again.
    QStringList tabOrder;
    // What the user's actions so far should have led to, not what the window reports. showInfo
    // sets Showing, a pressed OK sets Hidden and closing sets Absent; checkInfoWindows then holds
    // the real window against it.
    enum class Is { Absent, Showing, Hidden } is = Is::Absent;
    // Becomes null by itself when the window is destroyed, which is how infoWindowAction sees that
    // closing did destroy it. While the window lives it also proves that a later opening shows the
    // same object and not a new one.
    QPointer<QWidget> window;
    // Holds a meaningful position only while the state is Hidden; showInfo expects the window to
    // come back at exactly this place.
    QPoint hiddenAt;
};

// Every menu of the bar with the items that do something, from the menu's
// table.
std::vector<std::pair<QMenu*, QStringList>> commandMenus(QMenuBar* bar)
{
    // menuCommand draws an index into each item list and, on the keyboard, presses Down that many
    // times after the menu has opened. Each menu must therefore have at least one item with a
    // command, and the list must keep the table's order.
    std::vector<std::pair<QMenu*, QStringList>> menus;
    for (const auto& menu : tarvelo::ui::Menus) {
        QStringList items;
        for (const auto& item : tarvelo::ui::MenuItems) {
            if (item.menu == menu.name && item.command != tarvelo::ui::MenuCommand::None) {
                items << nameOf(item.name);
            }
        }
        menus.emplace_back(need<QMenu>(bar, nameOf(menu.name)), items);
    }
    return menus;
}

// Searches the menu's own entries, not its submenus. A name that is not found ends the process, so
// callers use the result without testing it.
QAction* actionNamed(QMenu* menu, const QString& name)
{
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    qFatal("no menu item %s", qPrintable(name));
}

// Drives the main window with random input and keeps a model beside it. act() picks an action,
// whose method first sends real key or mouse events through the soak helpers and then makes the
// same change in m_model, through choose, selectRow, replaceNotes and their like. check()
// afterwards compares the widgets with the model. A mismatch goes to fail(), which keeps the first
// message and so ends the loop in run(). The widgets belong to the main window, which must outlive
// this object's use of them.
class Soak {
public:
    // clickBelowDeselects: what Qt does with a click below a list's entries.
    Soak(tarvelo::ui::MainWindow& mainWindow, std::uint64_t seed, bool clickBelowDeselects);

    // Can be called again to go on with the same run: the step count, the model and the random
    // sequence carry over from call to call, which lets the test read the memory between the
    // tenths.
    void run(int actions);
    [[nodiscard]] const QString& failure() const { return m_failure; }

private:
    // The consultation and the few things the windows add to it.
    struct Model {
        // Receives the calls that the user's input should cause in the program, and is compared as
        // a whole with the main window's own consultation after each action.
        ConsultationState state;
        int comboIndex = -1;    // the drop-down list's selection
        int listSelected = -1;  // the result list's selected row
        QString notes;          // as the notes pane holds it, LF line breaks
        // What Ctrl+V would insert, with LF line breaks. It is set by a paste of new text and by a
        // cut of notes that are not empty, so a repeated paste can be predicted without reading
        // the system's clipboard.
        QString clipboard;
    };

    void act();
    void check();
    void fail(const QString& what);
    void trace(const QString& what);

    // Actions on the main window.
    void pickSymptom();
    void comboKeys();
    void tabWalk();
    void pressOnFocus(Qt::Key pressed);
    void clickButton();
    void clickWhereFlagsLie();
    void clickAnywhere();
    void clickList();
    void listKeys();
    void editNotes();
    void strayKeys();
    void menuCommand();
    void infoWindowAction();

    // Their parts.
    void focusMainWindow();
    bool tabTo(QWidget* target);
    void tabOnce(bool backwards);
    QWidget* expectedNextFocus(QWidget* from, bool backwards) const;
    // A pick in the open list, which counts even for the item shown.
    void choose(int index);
    // A key on the closed list, which counts only when it moves the list.
    void moveChoice(int index);
    void showDiagnoses();
    void eraseAll();
    void selectRow(int row);
    void clickedBelowEntries();
    QPoint awayFromOpening(QMenu* menu, QAction* action);
    void replaceNotes(int from, int length, const QString& with);
    void openPopup();
    void finishPopup();
    void runCommand(const QString& item);
    void showInfo(InfoWindow& info);
    void dismissNotice(QMessageBox* box);
    void checkInfoWindows();
    InfoWindow* infoOf(const QString& menuItem);
    QWidget* firstShowingInfo();

    tarvelo::ui::MainWindow& m_mainWindow;
    // Emptied after every action in run(), so a warning is reported together with the step that
    // brought it about.
    soak::WarningWatch m_warnings;
    Random m_random;
    Model m_model;
    QString m_failure;
    // The latest trace lines, oldest first, which fail() copies into its message.
    std::deque<QString> m_trace;
    // The number of the current action, counted from 1 over all calls of run(); 0 means that the
    // starting state has not been checked yet.
    int m_step = 0;
    std::optional<QPoint> m_popupOpenedAt;  // where a click last opened the symptom list
    bool m_clickBelowDeselects;
    QPoint m_menuOpenedAt;  // where the pointer was when a menu last opened, on the screen

    QComboBox* m_combo1;
    QPlainTextEdit* m_text1;
    // Check1 stands at index 0 and Check8 at index 7, while the consultation's ToggleFlag counts
    // from 1, so the index is raised by one on that call.
    std::array<QCheckBox*, 8> m_checks{};
    QPushButton* m_command1;
    QPushButton* m_command2;
    QListWidget* m_list3;
    QPlainTextEdit* m_text2;
    // The description panes by object name, one for each row of DescriptionTable.
    std::map<QString, QPlainTextEdit*> m_panes;
    QLineEdit* m_text3;
    QLineEdit* m_text4;
    QLabel* m_label5;
    QMenuBar* m_bar;
    std::vector<InfoWindow> m_info;

    std::optional<tarvelo::uitest::BrowserStandIn> m_browser;  // if the setting allows
    int m_linkClicks = 0;
    int m_notices = 0;
    // Raised by the quit rule's signal. The main window stays open through the run, so any value
    // but 0 is a failure.
    int m_quits = 0;

public:
    // How often each action was drawn, by its description, for the report at the end. An action is
    // counted before it runs, so the one that failed is included.
    std::map<QString, int> counts;
    [[nodiscard]] int linkClicks() const { return m_linkClicks; }
    [[nodiscard]] QList<QStringList> browserRuns() const
    {
        return m_browser ? m_browser->runs() : QList<QStringList>();
    }
    void useBrowserStandIn(const QString& browser);
};

// Looks up each control once, by object name, and keeps the pointers for the whole run. The model
// starts as a default consultation with no selection and the information windows start as Absent,
// so the main window has to be newly made and untouched when it is passed in.
Soak::Soak(tarvelo::ui::MainWindow& mainWindow, std::uint64_t seed, bool clickBelowDeselects)
    : m_mainWindow(mainWindow), m_random(seed), m_clickBelowDeselects(clickBelowDeselects),
      m_combo1(need<QComboBox>(&mainWindow, QStringLiteral("Combo1"))),
      m_text1(need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text1"))),
      m_command1(need<QPushButton>(&mainWindow, QStringLiteral("Command1"))),
      m_command2(need<QPushButton>(&mainWindow, QStringLiteral("Command2"))),
      m_list3(need<QListWidget>(&mainWindow, QStringLiteral("List3"))),
      m_text2(need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text2"))),
      m_text3(need<QLineEdit>(&mainWindow, QStringLiteral("Text3"))),
      m_text4(need<QLineEdit>(&mainWindow, QStringLiteral("Text4"))),
      m_label5(need<QLabel>(&mainWindow, QStringLiteral("Label5"))), m_bar(mainWindow.menuBar())
{
    for (int i = 0; i < 8; ++i) {
        m_checks[static_cast<std::size_t>(i)] = need<QCheckBox>(&mainWindow, QStringLiteral("Check%1").arg(i + 1));
    }
    for (std::size_t row = 0; row < DescriptionTable.size(); ++row) {
        m_panes[paneOfRow(row)] = need<QPlainTextEdit>(&mainWindow, paneOfRow(row));
    }
    // The windows' own tables: which item opens each, and its Tab order.
    const auto info = [](std::string_view name, std::span<const std::string_view> tabOrder) {
        // The new record keeps its default state Absent, with a null window pointer; both are
        // filled in by showInfo when the menu item is first chosen.
        InfoWindow window;
        window.name = nameOf(name);
        window.menuItem = nameOf(tarvelo::uitest::itemShowing(name)->name);
        for (const auto control : tabOrder) {
            window.tabOrder << nameOf(control);
        }
        return window;
    };
    m_info = {
        info(tarvelo::ui::HelpWindow::ObjectName, tarvelo::ui::HelpWindow::TabOrder),
        info(tarvelo::ui::SiteWindow::ObjectName, tarvelo::ui::SiteWindow::TabOrder),
        info(tarvelo::ui::AboutWindow::ObjectName, tarvelo::ui::AboutWindow::TabOrder),
    };
    // The main window never closes here, so the program must never end.
    QObject::connect(&mainWindow.quitRule(), &tarvelo::ui::QuitRule::noWindowShowing, &mainWindow,
                     [this] { ++m_quits; });
}

void Soak::useBrowserStandIn(const QString& browser)
{
    m_browser.emplace(browser);
    if (!m_browser->isValid()) {
        m_browser.reset();
    }
}

// Records only the first failure: later mismatches mostly follow from it, and the trace should end
// at the action that caused it. The call returns normally, so a method that must not go on has to
// return by itself, and loops test m_failure to stop early.
void Soak::fail(const QString& what)
{
    if (m_failure.isEmpty()) {
        m_failure = QStringLiteral("action %1: %2\nlast actions:\n").arg(m_step).arg(what);
        for (const auto& line : m_trace) {
            m_failure += QStringLiteral("  ") + line + u'\n';
        }
    }
}

// Keeps the last 40 lines, each with its step number; the 41st pushes out the oldest. An action
// may write several lines, for instance one for each key on a list, so the 40 lines can cover far
// fewer actions.
void Soak::trace(const QString& what)
{
    m_trace.push_back(QStringLiteral("%1 %2").arg(m_step).arg(what));
    if (m_trace.size() > 40) {
        m_trace.pop_front();
    }
}

void Soak::run(int actions)
{
    // Before the first action the untouched window is activated and compared with the untouched
    // model. A difference at the start is then reported as action 0 and not blamed on the first
    // input.
    if (m_step == 0) {
        focusMainWindow();
        check();
    }
    // Stops at the first failure, because from then on the model and the window have parted and
    // further comparisons would say nothing new.
    for (int i = 0; i < actions && m_failure.isEmpty(); ++i) {
        ++m_step;
        act();
        // The warnings are taken before the comparison, so a warning that an action caused becomes
        // the reported failure even when the window also shows something wrong.
        for (const auto& warning : m_warnings.take()) {
            fail(QStringLiteral("Qt warned: ") + warning);
        }
        if (m_failure.isEmpty()) {
            check();
        }
    }
    // Tested once at the end of each call, so a false signal to end the program is noticed after
    // the current tenth and not at the very step.
    if (m_quits != 0) {
        fail(QStringLiteral("the program would have ended while the main window showed"));
    }
}

void Soak::act()
{
    // Weights: the consultation's own controls most, the rest often enough
    // to reach every state of the windows many times.
    struct Choice {
        // Relative to the sum of all weights. At present they add up to 100, so each can be read
        // as a percentage.
        int weight;
        // A null pointer stands for the one choice without a method of its own, which act()
        // carries out itself.
        void (Soak::*action)();
        const char* name;
    };
    static const std::array<Choice, 13> choices{{
        {16, &Soak::pickSymptom, "pick a symptom"},
        {6, &Soak::comboKeys, "arrow keys on the symptom list"},
        {10, &Soak::tabWalk, "Tab"},
        {8, &Soak::clickButton, "click a button"},
        {2, &Soak::clickWhereFlagsLie, "click over the flags"},
        {6, &Soak::clickAnywhere, "click anywhere"},
        {8, &Soak::clickList, "click the result list"},
        {6, &Soak::listKeys, "keys on the result list"},
        {12, &Soak::editNotes, "edit the notes"},
        {3, &Soak::strayKeys, "stray keys"},
        {7, &Soak::menuCommand, "menu"},
        {6, &Soak::infoWindowAction, "information window"},
        {10, nullptr, "Space, Enter or Esc on the focus"},
    }};
    // Summed from the table, so a weight can be changed or an entry added without touching
    // anything else but the array's size.
    int total = 0;
    for (const auto& choice : choices) {
        total += choice.weight;
    }
    // The roll is carried down the table and loses each weight it passes. A roll of 20 is not
    // below 16, drops to 4, and 4 is below the second weight of 6, so the arrow keys on the
    // symptom list are chosen.
    int roll = m_random.below(total);
    for (const auto& choice : choices) {
        if (roll < choice.weight) {
            ++counts[QString::fromUtf8(choice.name)];
            if (choice.action != nullptr) {
                (this->*choice.action)();
            } else {
                // Return is the main keyboard's key and Enter the number pad's; Qt reports them as
                // two keys, so both are tried.
                const std::array<Qt::Key, 4> keys = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
                focusMainWindow();
                pressOnFocus(keys[static_cast<std::size_t>(m_random.below(4))]);
            }
            return;
        }
        roll -= choice.weight;
    }
}

// ---- the model's side of the user's actions

void Soak::choose(int index)
{
    // The index must be a row of SymptomTable; callers leave out -1, the value for no selection.
    // ChooseSymptom is called even when the index is the one already held, since a second pick of
    // the same symptom counts as a choice of its own.
    m_model.comboIndex = index;
    m_model.state.ChooseSymptom(SymptomTable[static_cast<std::size_t>(index)].name);
}

void Soak::moveChoice(int index)
{
    // On the first entry Up leaves the index at 0, and the consultation must then hear nothing; a
    // repeated ChooseSymptom would make the model count a choice that the program did not make.
    if (index != m_model.comboIndex) {
        choose(index);
    }
}

void Soak::showDiagnoses()
{
    // Callers come here after a click on Command1 without asking whether it was enabled. The
    // return value settles that: the selected row is dropped only when ShowDiagnoses reports true,
    // and otherwise the result list keeps its selection.
    if (m_model.state.ShowDiagnoses()) {
        m_model.listSelected = -1;
    }
}

void Soak::eraseAll()
{
    // The notes are held twice, in the consultation and as the text box shows them, so both copies
    // must be emptied together or check() would find them apart. The drop-down list's index and
    // the clipboard are left as they were, because erasing touches neither.
    m_model.state.EraseAll();
    m_model.notes.clear();
    m_model.listSelected = -1;
}

void Soak::selectRow(int row)
{
    // Selecting the selected row again is no change, so ChooseDisease is not called a second time.
    // Clicking row 2 twice gives one call; clicking below the entries with nothing selected gives
    // none.
    if (row == m_model.listSelected) {
        return;
    }
    // -1 means that the selection was taken away, which the consultation learns as an empty name.
    // Any other row must lie within the current results, since it is used as an index into them.
    m_model.listSelected = row;
    m_model.state.ChooseDisease(row < 0 ? std::string_view() : m_model.state.results()[static_cast<std::size_t>(row)]);
}

void Soak::clickedBelowEntries()
{
    // Where this Qt leaves the selection alone, the model has nothing to do, and the next check()
    // confirms that the row is still selected.
    if (m_clickBelowDeselects) {
        selectRow(-1);
    }
}

void Soak::replaceNotes(int from, int length, const QString& with)
{
    // The place and the length come from the text box's cursor and fit this string directly,
    // because a line break is one position in both. Replacing 1 character at 1 in "abc" with "XY"
    // gives "aXYc". The consultation is then given the whole text in its own form, not the
    // difference.
    m_model.notes.replace(from, length, with);
    m_model.state.setNotes(tarvelo::ui::toText(m_model.notes));
}

// ---- focus

void Soak::focusMainWindow()
{
    // Key events go to the window as a whole and reach whichever control has the focus, so actions
    // begin by making sure that the main window is the active one.
    if (!soak::activate(&m_mainWindow)) {
        fail(QStringLiteral("the main window could not be activated"));
    }
}

QWidget* Soak::expectedNextFocus(QWidget* from, bool backwards) const
{
    // The main window's Tab order, then the panes; a disabled or hidden
    // control is passed by.
    std::vector<QWidget*> order;
    // Built anew on each call from the window's own tables. The panes follow by their number, not
    // by their row in DescriptionTable.
    order.reserve(tarvelo::ui::MainWindow::TabOrder.size() + tarvelo::ui::PaneCount);
    for (const auto name : tarvelo::ui::MainWindow::TabOrder) {
        order.push_back(need(&m_mainWindow, nameOf(name)));
    }
    for (int number = tarvelo::ui::FirstPaneNumber;
         number < tarvelo::ui::FirstPaneNumber + static_cast<int>(tarvelo::ui::PaneCount); ++number) {
        order.push_back(m_panes.at(QStringLiteral("Text%1").arg(number)));
    }
    // Which controls can take the focus is decided from the model and not from the widgets. A
    // button that is wrongly enabled or a pane that is wrongly shown then turns up as a wrong Tab
    // step and cannot excuse itself.
    const auto visible = m_model.state.visibleDescription();
    const QString visiblePane = visible ? paneOfRow(*visible) : QString();
    const auto takesFocus = [&](QWidget* widget) {
        if (widget == m_command1) {
            return m_model.state.showEnabled();
        }
        // The map decides whether this is a pane; the first letter is only a quick test before the
        // lookup. Of the panes, at most the one for the visible description takes the focus.
        if (widget->objectName().startsWith(u'T') && m_panes.contains(widget->objectName())) {
            return widget->objectName() == visiblePane;
        }
        return true;
    };
    // With no focus, or with the focus on something outside the order, no next control can be
    // foretold. The null result tells tabOnce to accept whatever happens.
    const auto at = std::ranges::find(order, from);
    if (at == order.end()) {
        return nullptr;
    }
    const int size = static_cast<int>(order.size());
    int index = static_cast<int>(at - order.begin());
    for (int i = 0; i < size; ++i) {
        // Adding size - 1 is a step back without going below zero: with 20 controls, index 0 leads
        // to (0 + 19) % 20 = 19. The loop makes size steps, so the last one returns to the
        // starting control, which is the answer when no other takes the focus.
        index = (index + (backwards ? size - 1 : 1)) % size;
        if (takesFocus(order[static_cast<std::size_t>(index)])) {
            return order[static_cast<std::size_t>(index)];
        }
    }
    return nullptr;
}

void Soak::tabOnce(bool backwards)
{
    QWidget* from = QApplication::focusWidget();
    // Worked out before the key is sent, because afterwards the focus has already left the control
    // from which the step is counted.
    QWidget* expected = expectedNextFocus(from, backwards);
    if (backwards) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held, so both
        // are sent together.
        soak::key(&m_mainWindow, Qt::Key_Backtab, Qt::ShiftModifier);
    } else {
        soak::key(&m_mainWindow, Qt::Key_Tab);
    }
    QWidget* now = QApplication::focusWidget();
    if (expected != nullptr && now != expected) {
        fail(QStringLiteral("%1 from %2 went to %3, not %4")
                 .arg(backwards ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                      from != nullptr ? from->objectName() : QStringLiteral("(none)"),
                      now != nullptr ? now->objectName() : QStringLiteral("(none)"), expected->objectName()));
    }
}

// Walks to the target with real Tab presses, each checked by tabOnce, so merely reaching a control
// tests the order too. The direction is drawn once, or the walk could go back and forth. After 40
// presses it gives up; the false result is no failure, and callers simply leave out the rest of
// their action.
bool Soak::tabTo(QWidget* target)
{
    focusMainWindow();
    const bool backwards = m_random.chance(30);
    for (int i = 0; i < 40 && QApplication::focusWidget() != target && m_failure.isEmpty(); ++i) {
        tabOnce(backwards);
    }
    return QApplication::focusWidget() == target;
}

void Soak::tabWalk()
{
    focusMainWindow();
    const int steps = 1 + m_random.below(10);
    const bool backwards = m_random.chance(25);
    trace(QStringLiteral("%1 x%2").arg(backwards ? "Shift+Tab" : "Tab").arg(steps));
    for (int i = 0; i < steps && m_failure.isEmpty(); ++i) {
        tabOnce(backwards);
    }
    // Often the walk ends on a hidden flag, so Space there comes next.
    if (m_random.chance(30)) {
        pressOnFocus(Qt::Key_Space);
    }
}

// ---- keys on whatever has the focus

void Soak::pressOnFocus(Qt::Key pressed)
{
    // Everything the key acts on, namely the focus, the cursor and the current row, is read before
    // the key is sent, since the key may change it. The main window must already be active.
    QWidget* focus = QApplication::focusWidget();
    const QString name = focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
    trace(QStringLiteral("key %1 on %2").arg(QKeySequence(pressed).toString(), name));
    // Of the four keys Space alone acts on the closed list. The others are sent all the same, and
    // with the model left untouched check() proves that they changed nothing.
    if (focus == m_combo1) {
        if (pressed == Qt::Key_Space) {
            // Space opens the list, as a click does.
            soak::key(&m_mainWindow, pressed);
            finishPopup();
            return;
        }
        soak::key(&m_mainWindow, pressed);
        return;
    }
    if (focus == m_text2) {
        // The anchor may lie on either side of the position, depending on which way the text was
        // selected. Position 3 and anchor 7 give from 3 and length 4, the same as the reverse.
        // Without a selection the length is 0 and the key only inserts.
        const QTextCursor cursor = m_text2->textCursor();
        const int from = std::min(cursor.position(), cursor.anchor());
        const int length = std::abs(cursor.position() - cursor.anchor());
        soak::key(&m_mainWindow, pressed, Qt::NoModifier);
        if (pressed == Qt::Key_Space) {
            replaceNotes(from, length, QStringLiteral(" "));
        } else if (pressed == Qt::Key_Return || pressed == Qt::Key_Enter) {
            // Both Enter keys put in one line break. Esc reaches neither branch, so the notes must
            // stay as they are.
            replaceNotes(from, length, QStringLiteral("\n"));
        }
        return;
    }
    if (focus == m_list3) {
        const int current = m_list3->currentRow();
        soak::key(&m_mainWindow, pressed);
        // The current row is the one with the keyboard's frame and need not be the selected one.
        // Space selects it; with no current row, as in an empty list, nothing follows.
        if (pressed == Qt::Key_Space && current >= 0) {
            selectRow(current);
        }
        return;
    }
    soak::key(&m_mainWindow, pressed);
    if (focus == m_command1 || focus == m_command2) {
        // Enter and Space press the focused button; Esc presses none.
        if (pressed != Qt::Key_Escape) {
            if (focus == m_command1) {
                showDiagnoses();
            } else {
                eraseAll();
            }
        }
        return;
    }
    // Every control that is not handled above comes through here, and a description pane or Text1
    // matches no flag, so the model stays unchanged. On a flag Space toggles, while Enter and Esc
    // do nothing.
    for (int i = 0; i < 8; ++i) {
        if (focus == m_checks[static_cast<std::size_t>(i)] && pressed == Qt::Key_Space) {
            (void)m_model.state.ToggleFlag(i + 1);
        }
    }
}

// ---- the symptom list

void Soak::openPopup()
{
    // Way 0 is the mouse and ways 1 to 3 stand for the keys at index way - 1, so way 2 means
    // Alt+Down. The keys work only with the focus on the list, and without it the mouse is used
    // whatever was drawn.
    const int way = m_random.below(4);
    if (way == 0 || QApplication::focusWidget() != m_combo1) {
        trace(QStringLiteral("click the symptom list"));
        const QPoint at = m_random.inside(m_combo1->rect());
        soak::click(m_combo1, at);
        // Kept in screen coordinates because the open list is a window of its own, with an origin
        // different from the drop-down box's.
        m_popupOpenedAt = m_combo1->mapToGlobal(at);
    } else {
        static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 3> keys = {
            {{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Space, Qt::NoModifier}}};
        const auto& [pressed, modifiers] = keys[static_cast<std::size_t>(way - 1)];
        trace(QStringLiteral("open the symptom list with %1").arg(QKeySequence(pressed | modifiers).toString()));
        soak::key(&m_mainWindow, pressed, modifiers);
    }
}

// The second half of every opening, whether by click or by key. Of ten draws five click an item,
// three use the keys, one presses Esc and one clicks elsewhere. On success the list is closed
// again, so the next action starts without a popup.
void Soak::finishPopup()
{
    QAbstractItemView* view = m_combo1->view();
    if (!view->isVisible()) {
        fail(QStringLiteral("the symptom list did not open"));
        return;
    }
    const int how = m_random.below(10);
    if (how < 5) {
        const int row = m_random.below(static_cast<int>(SymptomTable.size()));
        // The point is taken from the row's present rectangle without scrolling, so this counts on
        // the row lying in the part of the list that shows.
        const QPoint at = m_random.inside(view->visualRect(view->model()->index(row, 0)));
        if (m_popupOpenedAt) {
            // Qt takes a release near the last click that opened the list,
            // soon after it, as the end of that click; a hand that picks an
            // item has moved on from there.
            const QPoint opened = view->viewport()->mapFromGlobal(*m_popupOpenedAt);
            // The pointer goes to the corner opposite the opening click. If that was left of the
            // centre and above it, the pointer moves to the right edge and the bottom. The
            // remembered point may stem from an earlier click when a key opened the list this
            // time; the move is made then too.
            const QRect area = view->viewport()->rect();
            soak::moveTo(view->viewport(), QPoint(opened.x() < area.center().x() ? area.right() : area.left(),
                                                  opened.y() < area.center().y() ? area.bottom() : area.top()));
        }
        trace(QStringLiteral("click item %1").arg(row));
        soak::click(view->viewport(), at);
        choose(row);
    } else if (how < 8) {
        // The open list starts where the pointer or the last selection left
        // its cursor; the keys go on from there.
        int row = view->currentIndex().row();
        const int moves = m_random.below(5);
        // The rules traced below: Down from no item goes to 0 and stops at the last, Up stays on
        // the first item and also stays at -1, Home and End jump to the ends. Comparing after each
        // key lets the failure name the first wrong step rather than the sum of several.
        const int last = static_cast<int>(SymptomTable.size()) - 1;
        for (int i = 0; i < moves; ++i) {
            const int move = m_random.below(4);
            const std::array<Qt::Key, 4> keys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};
            soak::key(view, keys[static_cast<std::size_t>(move)]);
            if (move == 0) {
                row = row < 0 ? 0 : std::min(row + 1, last);
            } else if (move == 1) {
                row = row <= 0 ? row : row - 1;
            } else {
                row = move == 2 ? 0 : last;
            }
            if (view->currentIndex().row() != row) {
                fail(QStringLiteral("a key in the open list went to item %1, not %2")
                         .arg(view->currentIndex().row())
                         .arg(row));
                return;
            }
        }
        trace(QStringLiteral("%1 moves, Enter on item %2").arg(moves).arg(row));
        soak::key(view, m_random.chance(50) ? Qt::Key_Return : Qt::Key_Enter);
        // Enter without a current item closes the list and picks nothing. With one it is a pick,
        // even when it is the item already shown, hence choose and not moveChoice.
        if (row >= 0) {
            choose(row);
        }
    } else if (how < 9) {
        trace(QStringLiteral("Esc on the open list"));
        // The model is not touched, although the pointer or an earlier key may have moved the open
        // list's cursor: closing with Esc must leave the choice as it was.
        soak::key(view, Qt::Key_Escape);
    } else {
        // A click beside the list closes it and does nothing else.
        trace(QStringLiteral("click beside the open list"));
        auto* label1 = need<QLabel>(&m_mainWindow, QStringLiteral("Label1"));
        soak::click(label1, m_random.inside(label1->rect()));
    }
    // All four ways must end with the list closed. One that stayed open would take the input meant
    // for the next action.
    if (view->isVisible()) {
        fail(QStringLiteral("the symptom list stayed open"));
    }
}

void Soak::pickSymptom()
{
    focusMainWindow();
    openPopup();
    finishPopup();
}

void Soak::comboKeys()
{
    if (!tabTo(m_combo1)) {
        return;
    }
    const std::array<Qt::Key, 6> keys = {Qt::Key_Down, Qt::Key_Up,       Qt::Key_Home,
                                         Qt::Key_End,  Qt::Key_PageDown, Qt::Key_PageUp};
    const int presses = 1 + m_random.below(3);
    for (int i = 0; i < presses; ++i) {
        const int which = m_random.below(6);
        const Qt::Key pressed = keys[static_cast<std::size_t>(which)];
        trace(QStringLiteral("key %1 on the closed symptom list").arg(QKeySequence(pressed).toString()));
        soak::key(&m_mainWindow, pressed);
        // Read anew on each press, because moveChoice has changed it since the one before.
        const int index = m_model.comboIndex;
        const int last = static_cast<int>(SymptomTable.size()) - 1;
        int next = 0;
        // On a closed drop-down list Page Down and Page Up move by one item, just like the arrows.
        // From -1, Down leads to min(0, last) = 0 and End to the last item, while Up stays at -1.
        if (pressed == Qt::Key_Down || pressed == Qt::Key_PageDown) {
            next = std::min(index + 1, last);
        } else if (pressed == Qt::Key_Up || pressed == Qt::Key_PageUp) {
            next = index > 0 ? index - 1 : index;
        } else {
            next = pressed == Qt::Key_Home ? 0 : last;
        }
        // Up with nothing chosen leaves next at -1, which is no row of the table and must not
        // reach choose().
        if (next >= 0) {
            moveChoice(next);
        }
    }
}

// ---- buttons

void Soak::clickButton()
{
    // Showing is drawn a little more often than erasing, so results often live long enough for the
    // actions on the result list.
    QPushButton* button = m_random.chance(55) ? m_command1 : m_command2;
    trace(QStringLiteral("click %1").arg(button->objectName()));
    soak::click(button, m_random.inside(button->rect()));
    if (button == m_command1) {
        // A disabled button takes no click.
        showDiagnoses();
    } else {
        eraseAll();
    }
}

void Soak::clickWhereFlagsLie()
{
    // The flags lie under the symptom list; the mouse only reaches the list.
    QCheckBox* check = m_checks[static_cast<std::size_t>(m_random.below(8))];
    // childAt wants a point in the main window's coordinates, while the random point was drawn in
    // the flag's own.
    const QPoint inWindow = check->mapTo(&m_mainWindow, m_random.inside(check->rect()));
    trace(QStringLiteral("click over %1").arg(check->objectName()));
    QWidget* hit = m_mainWindow.childAt(inWindow);
    // Text1 counts as hit either by itself or through a direct child such as its viewport, which
    // is what the mouse really meets in a text box. The click that follows has no counterpart in
    // the model, so a flag that toggled would be found by check().
    if (hit == nullptr || (hit != m_text1 && hit->parentWidget() != m_text1)) {
        fail(QStringLiteral("over %1 lies %2, not Text1")
                 .arg(check->objectName(), hit != nullptr ? hit->objectName() : "nothing"));
        return;
    }
    soak::click(hit, hit->mapFrom(&m_mainWindow, inWindow));
}

void Soak::clickAnywhere()
{
    // Anywhere in the client area, below the menu bar. What lies there
    // decides what the click does.
    QWidget* area = m_mainWindow.centralWidget();
    const QPoint at = m_random.inside(area->rect());
    // Finds the innermost control at the point, which may be a nameless part of a larger one; the
    // name built next then falls back on the parent's.
    QWidget* hit = area->childAt(at);
    const QString name = hit == nullptr ? QStringLiteral("(client area)")
                         : hit->objectName().isEmpty() && hit->parentWidget() != nullptr
                             ? hit->parentWidget()->objectName() + QStringLiteral(" (part)")
                             : hit->objectName();
    trace(QStringLiteral("click at %1,%2 on %3").arg(at.x()).arg(at.y()).arg(name));
    if (hit == nullptr) {
        soak::click(area, at);
        return;
    }
    const QPoint local = hit->mapFrom(area, at);
    if (qobject_cast<QCheckBox*>(hit) != nullptr) {
        fail(QStringLiteral("a flag lies open to the mouse at %1,%2").arg(at.x()).arg(at.y()));
        return;
    }
    // A click that opens the list must be followed by finishPopup, or the open list would remain
    // for the next action. The point is remembered for the same reason as in openPopup.
    if (hit == m_combo1) {
        soak::click(hit, local);
        m_popupOpenedAt = hit->mapToGlobal(local);
        finishPopup();
        return;
    }
    if (hit == m_command1 || hit == m_command2) {
        soak::click(hit, local);
        if (hit == m_command1) {
            showDiagnoses();
        } else {
            eraseAll();
        }
        return;
    }
    // The mouse meets the list's viewport and not the list itself, so the comparison is with the
    // viewport, and indexAt takes the same coordinates.
    if (hit == m_list3->viewport()) {
        // Looked up before the click, so the row is the one the user aimed at.
        const QModelIndex index = m_list3->indexAt(local);
        soak::click(hit, local);
        if (index.isValid()) {
            selectRow(index.row());
        } else {
            clickedBelowEntries();
        }
        return;
    }
    // Labels, the frame, the text boxes and their scroll bars: no change of
    // the consultation (a click in the notes only moves the cursor).
    soak::click(hit, local);
}

// ---- the result list

void Soak::clickList()
{
    const int rows = m_list3->count();
    // 0 clicks below the entries, 1 to 3 hold Ctrl, 4 holds Shift and 5 to 9 click plainly. An
    // empty list has room only for the first.
    const int how = m_random.below(10);
    if (rows == 0 || how == 0) {
        // Below the last entry: as Qt has it, nothing stays selected or
        // nothing changes.
        const QRect viewport = m_list3->viewport()->rect();
        // The bottom of a QRect is the last row of pixels inside it, so the free space begins one
        // further down: an entry ending at 53 gives 54. When nothing is left below the last entry,
        // the action does nothing.
        const int top = rows == 0 ? 0 : m_list3->visualItemRect(m_list3->item(rows - 1)).bottom() + 1;
        if (top >= viewport.height()) {
            return;
        }
        trace(QStringLiteral("click the result list below its entries"));
        soak::click(m_list3->viewport(), m_random.inside(QRect(0, top, viewport.width(), viewport.height() - top)));
        clickedBelowEntries();
        return;
    }
    const int row = m_random.below(rows);
    const QPoint at = m_random.inside(m_list3->visualItemRect(m_list3->item(row)));
    if (how < 4) {
        // Ctrl+click on the selected entry takes the selection away.
        trace(QStringLiteral("Ctrl+click result %1").arg(row));
        soak::click(m_list3->viewport(), at, Qt::ControlModifier);
        // On any other entry Ctrl+click selects as a plain click does. With row 2 selected,
        // Ctrl+click on 2 leads to -1 and on 3 to 3.
        selectRow(row == m_model.listSelected ? -1 : row);
    } else {
        const bool shift = how == 4;
        trace(QStringLiteral("%1click result %2").arg(shift ? "Shift+" : "").arg(row));
        soak::click(m_list3->viewport(), at, shift ? Qt::ShiftModifier : Qt::NoModifier);
        // The list holds a single selection, so Shift has no range to extend and the clicked entry
        // alone is selected.
        selectRow(row);
    }
}

void Soak::listKeys()
{
    if (!tabTo(m_list3)) {
        return;
    }
    const int presses = 1 + m_random.below(4);
    for (int i = 0; i < presses; ++i) {
        // The number of rows and the current row are read before each key, because the rules below
        // start from where the list stood, not from where the key took it.
        const int rows = m_list3->count();
        const int current = m_list3->currentRow();
        const int which = m_random.below(8);
        // Space stands in the table twice: the last place, index 7, is the one sent with Ctrl.
        const std::array<Qt::Key, 8> keys = {Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Home,  Qt::Key_End,
                                             Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Space, Qt::Key_Space};
        const Qt::Key pressed = keys[static_cast<std::size_t>(which)];
        const Qt::KeyboardModifiers modifiers = which == 7 ? Qt::ControlModifier : Qt::NoModifier;
        trace(QStringLiteral("key %1 on the result list at row %2")
                  .arg(QKeySequence(pressed | modifiers).toString())
                  .arg(current));
        soak::key(&m_mainWindow, pressed, modifiers);
        // The key was still sent, to show that an empty list takes it without a warning and
        // without a change.
        if (rows == 0) {
            continue;
        }
        if (current < 0) {
            // No current entry (the focus came by a click below the entries):
            // every move goes to the first entry and selects it; Space, with
            // nothing to act on, does nothing.
            if (pressed != Qt::Key_Space) {
                selectRow(0);
            }
            continue;
        }
        if (pressed == Qt::Key_Down && modifiers == Qt::NoModifier && m_model.listSelected < 0) {
            // With nothing selected, the first Down selects the current entry
            // (the first, when the focus came by Tab) rather than passing it.
            selectRow(current);
            continue;
        }
        if (pressed == Qt::Key_Space) {
            // Ctrl+Space takes the selection away from a selected entry.
            selectRow(modifiers == Qt::ControlModifier && current == m_model.listSelected ? -1 : current);
            continue;
        }
        // All entries fit the list, so a page is the whole list.
        int next = 0;
        if (pressed == Qt::Key_Down) {
            // In a list of three, Down on row 2 stays at 2 and Up on row 0 stays at 0. Such a key
            // changes nothing while a row is selected.
            next = std::min(current + 1, rows - 1);
        } else if (pressed == Qt::Key_Up) {
            next = std::max(current - 1, 0);
        } else if (pressed == Qt::Key_Home || pressed == Qt::Key_PageUp) {
            next = 0;
        } else {
            next = rows - 1;
        }
        // Moving selects; so does a key that cannot move while nothing is
        // selected (Up on the first entry, End on the last), as a desktop's
        // list box does.
        if (next != current || m_model.listSelected < 0) {
            selectRow(next);
        }
    }
}

// ---- the notes

void Soak::editNotes()
{
    // Brings the focus into the notes, by mouse or by Tab, before anything is typed. If it already
    // is there, the cursor and any selection left by the last edit are used as they stand.
    focusMainWindow();
    if (QApplication::focusWidget() != m_text2) {
        // A description, while one shows, covers the notes from the mouse,
        // but not from the Tab key.
        if (!m_model.state.visibleDescription() && m_random.chance(60)) {
            const QPoint at = m_random.inside(m_text2->viewport()->rect());
            trace(QStringLiteral("click the notes at %1,%2").arg(at.x()).arg(at.y()));
            soak::click(m_text2->viewport(), at);
        } else if (!tabTo(m_text2)) {
            return;
        }
    }
    // The model keeps no cursor. Its place is read from the text box before each edit, and the
    // edit is then repeated on the model's text at that place.
    const QTextCursor cursor = m_text2->textCursor();
    const int from = std::min(cursor.position(), cursor.anchor());
    const int length = std::abs(cursor.position() - cursor.anchor());
    // Out of 20: 8 type, 4 paste new text, 1 pastes again, 2 press Backspace, 1 Delete, 1 empties
    // everything, and the remaining 3 only move the cursor.
    const int how = m_random.below(20);
    if (how < 8) {
        QString text;
        const int size = 1 + m_random.below(12);
        for (int i = 0; i < size; ++i) {
            text += m_random.chance(8) ? (m_random.chance(50) ? u' ' : u'\n')
                                       : TypedCharacters.at(m_random.below(static_cast<int>(TypedCharacters.size())));
        }
        trace(QStringLiteral("type %1 characters at %2").arg(size).arg(from));
        soak::type(&m_mainWindow, text);
        replaceNotes(from, length, text);
    } else if (how < 12) {
        // Text copied elsewhere: any line breaks, tabs, long or short.
        QString text;
        // One paste in twenty is very long. The size counts pieces and not characters, since CR LF
        // is one piece of two characters, so the traced length can be larger.
        const int size = m_random.chance(5) ? 20000 : 1 + m_random.below(400);
        static const std::array<QString, 6> pieces = {QStringLiteral("\r\n"), QStringLiteral("\r"),
                                                      QStringLiteral("\n"),   QStringLiteral("\t"),
                                                      QStringLiteral(" "),    QStringLiteral("ё")};
        for (int i = 0; i < size; ++i) {
            text += m_random.chance(10)
                        ? pieces[static_cast<std::size_t>(m_random.below(6))]
                        : QString(TypedCharacters.at(m_random.below(static_cast<int>(TypedCharacters.size()))));
        }
        trace(QStringLiteral("paste %1 characters at %2").arg(text.size()).arg(from));
        QGuiApplication::clipboard()->setText(text);
        // Normalised as a whole and not piece by piece: a lone CR followed by a lone LF makes up a
        // pair in the joined text and gives one line break, not two.
        m_model.clipboard = asPasted(text);
        soak::key(&m_mainWindow, Qt::Key_V, Qt::ControlModifier);
        replaceNotes(from, length, m_model.clipboard);
    } else if (how < 13) {
        trace(QStringLiteral("paste again at %1").arg(from));
        soak::key(&m_mainWindow, Qt::Key_V, Qt::ControlModifier);
        replaceNotes(from, length, m_model.clipboard);
    } else if (how < 15) {
        trace(QStringLiteral("Backspace at %1").arg(from));
        soak::key(&m_mainWindow, Qt::Key_Backspace);
        // Backspace removes the selection if there is one and otherwise the character before the
        // cursor; at the very start it does nothing. One position is one character here, because
        // none of the characters used needs more than one UTF-16 unit.
        if (length > 0) {
            replaceNotes(from, length, QString());
        } else if (from > 0) {
            replaceNotes(from - 1, 1, QString());
        }
    } else if (how < 16) {
        trace(QStringLiteral("Delete at %1").arg(from));
        soak::key(&m_mainWindow, Qt::Key_Delete);
        // The mirror of Backspace: without a selection the character after the cursor goes, so the
        // place stays the same, and at the end of the notes nothing happens.
        if (length > 0) {
            replaceNotes(from, length, QString());
        } else if (from < m_model.notes.size()) {
            replaceNotes(from, 1, QString());
        }
    } else if (how < 17) {
        const bool cut = m_random.chance(50);
        trace(QStringLiteral("Ctrl+A, %1").arg(cut ? "Ctrl+X" : "Delete"));
        soak::key(&m_mainWindow, Qt::Key_A, Qt::ControlModifier);
        if (cut) {
            soak::key(&m_mainWindow, Qt::Key_X, Qt::ControlModifier);
            // With empty notes there is nothing to select, so Ctrl+X leaves the clipboard alone.
            // The copy must be taken before the notes are emptied below.
            if (!m_model.notes.isEmpty()) {
                m_model.clipboard = m_model.notes;
            }
        } else {
            soak::key(&m_mainWindow, Qt::Key_Delete);
        }
        replaceNotes(0, static_cast<int>(m_model.notes.size()), QString());
    } else {
        // These keys change no text, so the model is left alone. They scatter the places at which
        // the following edits begin.
        static const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 6> moves = {{
            {Qt::Key_End, Qt::ControlModifier},
            {Qt::Key_Home, Qt::ControlModifier},
            {Qt::Key_Left, Qt::NoModifier},
            {Qt::Key_Right, Qt::NoModifier},
            {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_Down, Qt::NoModifier},
        }};
        const auto& [pressed, modifiers] = moves[static_cast<std::size_t>(m_random.below(6))];
        trace(QStringLiteral("move the cursor with %1").arg(QKeySequence(pressed | modifiers).toString()));
        soak::key(&m_mainWindow, pressed, modifiers);
    }
}

void Soak::strayKeys()
{
    // Letters and a paste on a control that takes no text change nothing.
    focusMainWindow();
    QWidget* focus = QApplication::focusWidget();
    // The symptom list, the result list and the notes are left out, because letters mean something
    // to each of them. With the focus there, the action ends without any input.
    const bool takesNoText =
        focus == m_text1 || focus == m_command1 || focus == m_command2 || qobject_cast<QCheckBox*>(focus) != nullptr ||
        (focus != nullptr && m_panes.contains(focus->objectName()) && m_panes.at(focus->objectName()) == focus);
    if (!takesNoText) {
        return;
    }
    // TypedCharacters holds no space, which would press a focused button or toggle a flag. The
    // loop's limit is drawn anew on each pass, so the text has at least one character and at most
    // six.
    QString text;
    for (int i = 0; i < 1 + m_random.below(6); ++i) {
        text += TypedCharacters.at(m_random.below(static_cast<int>(TypedCharacters.size())));
    }
    trace(QStringLiteral("type %1 on %2").arg(text, focus->objectName()));
    soak::type(&m_mainWindow, text);
    // The paste is tried on the text boxes only. Both show text that the user must not be able to
    // change, so check() has to find them as before.
    if (focus == m_text1 || m_panes.contains(focus->objectName())) {
        soak::key(&m_mainWindow, Qt::Key_V, Qt::ControlModifier);
    }
}

// ---- the menu bar

InfoWindow* Soak::infoOf(const QString& menuItem)
{
    for (auto& info : m_info) {
        if (info.menuItem == menuItem) {
            return &info;
        }
    }
    return nullptr;
}

void Soak::dismissNotice(QMessageBox* box)
{
    // Called while the notice is open, through the watch that menuCommand sets up. It only sends
    // one of six ways of closing the box; whether the box really went away is tested by
    // menuCommand afterwards.
    QAbstractButton* ok = box->buttons().isEmpty() ? nullptr : box->buttons().first();
    switch (m_random.below(6)) {
    case 0:
        if (ok != nullptr) {
            soak::click(ok, m_random.inside(ok->rect()));
        }
        break;
    case 1:
        soak::key(box, Qt::Key_Return);
        break;
    case 2:
        soak::key(box, Qt::Key_Enter);
        break;
    case 3:
        soak::key(box, Qt::Key_Space);
        break;
    case 4:
        soak::key(box, Qt::Key_Escape);
        break;
    default:
        soak::closeByWindowManager(box);
        break;
    }
}

void Soak::runCommand(const QString& item)
{
    // The notice changes nothing in the consultation or the windows, so there is no state to bring
    // up to date.
    if (item == QLatin1String("sss")) {
        ++m_notices;
        return;
    }
    if (auto* info = infoOf(item)) {
        showInfo(*info);
    }
}

// Checks the window that a menu item should have brought up, by the state it had before. An absent
// one must be new and centred, a showing one must be the same object, and a hidden one must also
// be back at its old place. The record is updated last, since these tests need the old values.
void Soak::showInfo(InfoWindow& info)
{
    QWidget* found = soak::topLevel(info.name);
    if (found == nullptr || !found->isVisible()) {
        fail(QStringLiteral("%1 did not show").arg(info.name));
        return;
    }
    if (info.is == InfoWindow::Is::Absent) {
        // Created afresh, centred on the screen (give or take its frame).
        const QRect available = found->screen()->availableGeometry();
        const QPoint offset = found->geometry().center() - available.center();
        const QSize frame = found->frameGeometry().size() - found->size();
        // Half the frame is allowed, as either the window or its frame may be what was centred,
        // and one more pixel for rounding. A frame that adds 8 pixels in width and 30 in height
        // permits 5 across and 16 down.
        if (std::abs(offset.x()) > frame.width() / 2 + 1 || std::abs(offset.y()) > frame.height() / 2 + 1) {
            fail(QStringLiteral("%1 is not centred: %2,%3 off").arg(info.name).arg(offset.x()).arg(offset.y()));
        }
    } else if (found != info.window) {
        fail(QStringLiteral("%1 was made anew although it was only hidden or showing").arg(info.name));
    } else if (info.is == InfoWindow::Is::Hidden && found->pos() != info.hiddenAt) {
        fail(QStringLiteral("%1 came back elsewhere").arg(info.name));
    }
    // Activation is asynchronous on every platform.
    if (!QTest::qWaitForWindowActive(found, 2000)) {
        fail(QStringLiteral("%1 did not come to the front").arg(info.name));
    }
    info.window = found;
    info.is = InfoWindow::Is::Showing;
}

// Chooses a menu item by keyboard or mouse, or opens the menu and gives up. All draws that decide
// the course are made first, then the input is sent and each stage is checked. The model learns of
// the command through runCommand at the very end, and not at all after a cancel.
void Soak::menuCommand()
{
    focusMainWindow();
    const auto menus = commandMenus(m_bar);
    const int menuIndex = m_random.below(static_cast<int>(menus.size()));
    QMenu* menu = menus[static_cast<std::size_t>(menuIndex)].first;
    const QStringList& items = menus[static_cast<std::size_t>(menuIndex)].second;
    const int itemIndex = m_random.below(static_cast<int>(items.size()));
    const QString item = items[itemIndex];
    QAction* action = actionNamed(menu, item);
    const bool cancel = m_random.below(8) == 0;
    const bool byKeyboard = m_random.chance(35);
    // Needed only after a cancel, when the focus must return from the menu bar to the control that
    // had it before.
    QWidget* focusBefore = QApplication::focusWidget();

    std::optional<tarvelo::uitest::MessageBoxWatch> notice;
    // The watch has to be in place before the input, because the notice is modal and has to be
    // answered while it is open.
    if (item == QLatin1String("sss") && !cancel) {
        notice.emplace([this](QMessageBox* box) { dismissNotice(box); });
    }
    if (byKeyboard) {
        // Alt alone enters the menu bar; Right walks along it, Down opens.
        const int rights = menuIndex + 2 * m_random.below(2);
        trace(QStringLiteral("Alt, Right x%1, Down x%2, %3 (%4)")
                  .arg(rights)
                  .arg(itemIndex + 1)
                  .arg(cancel ? "Esc Esc" : "Enter", item));
        soak::key(&m_mainWindow, Qt::Key_Alt, Qt::AltModifier);
        for (int i = 0; i < rights; ++i) {
            soak::key(&m_mainWindow, Qt::Key_Right);
        }
        if (m_bar->activeAction() != menu->menuAction()) {
            fail(QStringLiteral("the keyboard did not reach menu %1").arg(menu->objectName()));
            return;
        }
        soak::key(&m_mainWindow, Qt::Key_Down);
        if (!menu->isVisible()) {
            fail(QStringLiteral("Down did not open menu %1").arg(menu->objectName()));
            return;
        }
        // The Down that opened the menu already stands on its first item, so item 0 needs no
        // further press and item 2 needs two. The trace counts the opening press as well, hence
        // its itemIndex + 1.
        for (int i = 0; i < itemIndex; ++i) {
            soak::key(menu, Qt::Key_Down);
        }
        if (menu->activeAction() != action) {
            fail(QStringLiteral("the keyboard did not reach item %1").arg(item));
            return;
        }
        // The first Esc closes the menu and leaves the bar active; the second leaves the bar and
        // gives the focus back.
        if (cancel) {
            soak::key(menu, Qt::Key_Escape);
            soak::key(&m_mainWindow, Qt::Key_Escape);
        } else {
            soak::key(menu, m_random.chance(50) ? Qt::Key_Return : Qt::Key_Enter);
        }
    } else {
        trace(QStringLiteral("click menu %1, %2").arg(menu->objectName(), cancel ? "then away" : item));
        const auto clickTitle = [this](QMenu* which) {
            const QPoint at = m_random.insideButOrigin(m_bar->actionGeometry(which->menuAction()));
            // Stored in screen coordinates, since awayFromOpening compares it with points on the
            // menu, which is a window of its own. Pointing at a title sets it as well, because
            // that also opens a menu under the pointer.
            m_menuOpenedAt = m_bar->mapToGlobal(at);
            soak::click(m_bar, at);
        };
        clickTitle(menu);
        if (!menu->isVisible()) {
            fail(QStringLiteral("menu %1 did not open").arg(menu->objectName()));
            return;
        }
        if (m_random.chance(15)) {
            // Over to the other menu and back: an open menu follows the
            // pointer along the bar.
            QMenu* other = menus[static_cast<std::size_t>(menuIndex + 1) % menus.size()].first;
            const auto hoverTitle = [this](QMenu* which) {
                const QPoint at = m_random.insideButOrigin(m_bar->actionGeometry(which->menuAction()));
                m_menuOpenedAt = m_bar->mapToGlobal(at);
                soak::moveTo(m_bar, at);
            };
            hoverTitle(other);
            // Both halves matter: the pointed menu must have opened and the first one must have
            // closed.
            if (!other->isVisible() || menu->isVisible()) {
                const QWidget* popup = QApplication::activePopupWidget();
                const QAction* active = m_bar->activeAction();
                fail(QStringLiteral("pointing at menu %1 (%2,%3 on the bar) did not switch to it: %4 is %5, %1 is %6; "
                                    "the open popup is %7, the bar's active item %8, the active window %9")
                         .arg(other->objectName())
                         .arg(m_bar->mapFromGlobal(m_menuOpenedAt).x())
                         .arg(m_bar->mapFromGlobal(m_menuOpenedAt).y())
                         .arg(menu->objectName(), menu->isVisible() ? "open" : "closed",
                              other->isVisible() ? "open" : "closed",
                              popup != nullptr ? popup->objectName() : QStringLiteral("none"),
                              active != nullptr ? active->text() : QStringLiteral("none"),
                              QApplication::activeWindow() != nullptr ? QApplication::activeWindow()->objectName()
                                                                      : QStringLiteral("none")));
                return;
            }
            hoverTitle(menu);
            if (!menu->isVisible()) {
                fail(QStringLiteral("pointing back at menu %1 did not switch to it").arg(menu->objectName()));
                return;
            }
        }
        if (cancel) {
            // Esc twice, a second click on the title of the open menu, or a click elsewhere in the
            // window. None of them may run a command, and each must leave the bar inactive with
            // the focus where it was.
            const int way = m_random.below(3);
            trace(QStringLiteral("  closed by %1").arg(way == 0 ? "Esc Esc" : way == 1 ? "its title" : "Label1"));
            if (way == 0) {
                soak::key(menu, Qt::Key_Escape);
                soak::key(&m_mainWindow, Qt::Key_Escape);
            } else if (way == 1) {
                clickTitle(menu);
            } else {
                // Where the label is uncovered: its lowest row lies under the
                // notes, and on Windows the press that closes a menu goes on
                // to the control under the pointer.
                auto* label1 = need<QLabel>(&m_mainWindow, QStringLiteral("Label1"));
                QPoint at = m_random.inside(label1->rect());
                // childAt tells which control really lies at the point, and another point is drawn
                // while that is not the label. After 100 tries the last one is used.
                for (int tries = 0; tries < 100 && label1->parentWidget()->childAt(label1->mapToParent(at)) != label1;
                     ++tries) {
                    at = m_random.inside(label1->rect());
                }
                soak::click(label1, at);
            }
        } else {
            soak::click(menu, awayFromOpening(menu, action));
        }
    }
    // Applies to every way through the menu, chosen or cancelled: an open popup would swallow the
    // input of the next action.
    if (QApplication::activePopupWidget() != nullptr) {
        fail(QStringLiteral("a menu stayed open"));
        return;
    }
    if (cancel) {
        if (QApplication::focusWidget() != focusBefore) {
            const auto nameOf = [](const QWidget* widget) {
                return widget == nullptr ? QStringLiteral("nothing")
                                         : widget->window()->objectName() + u' ' + widget->objectName();
            };
            fail(QStringLiteral("the focus did not come back from the menu bar: it was on %1, is on %2; the active "
                                "window is %3")
                     .arg(nameOf(focusBefore), nameOf(QApplication::focusWidget()),
                          nameOf(QApplication::activeWindow())));
        }
        return;
    }
    if (notice) {
        const auto& seen = notice->seen();
        // The watch recorded the box while it was open, so its title, text, icon and buttons can
        // still be compared after it has closed.
        if (!seen.seen) {
            fail(QStringLiteral("the update notice did not show"));
            return;
        }
        if (seen.title != QStringLiteral("тарвело") ||
            seen.text != QStringLiteral("Дополнить бесплатную базу вы можете раз в 15-30 дней на нашем сайте.") ||
            seen.icon != QMessageBox::NoIcon || seen.buttonCount != 1) {
            fail(QStringLiteral("the update notice showed %1: %2 (%3 buttons)")
                     .arg(seen.title, seen.text)
                     .arg(seen.buttonCount));
            return;
        }
        if (QApplication::activeModalWidget() != nullptr) {
            fail(QStringLiteral("the update notice stayed open"));
            return;
        }
    }
    runCommand(item);
}

// A point on a menu's item, farther from where the pointer was when the
// menu opened than a drag starts: Qt 6.8 takes a click closer than that for
// the hand that opened the menu not having moved yet, and closes the menu.
QPoint Soak::awayFromOpening(QMenu* menu, QAction* action)
{
    // The distance is the sum of both offsets. With a drag distance of 10, a point 6 across and 5
    // down from the opening place counts 11 and is taken, while 6 and 4 count 10 and are drawn
    // again. After 100 tries the last point is used.
    QPoint at = m_random.insideButOrigin(menu->actionGeometry(action));
    for (int tries = 0;
         tries < 100 && (menu->mapToGlobal(at) - m_menuOpenedAt).manhattanLength() <= QApplication::startDragDistance();
         ++tries) {
        at = m_random.insideButOrigin(menu->actionGeometry(action));
    }
    return at;
}

// ---- the information windows

QWidget* Soak::firstShowingInfo()
{
    // Despite its name it picks one of the showing windows at random, and gives null when none
    // shows.
    std::vector<InfoWindow*> showing;
    for (auto& info : m_info) {
        if (info.is == InfoWindow::Is::Showing) {
            showing.push_back(&info);
        }
    }
    return showing.empty() ? nullptr : m_random.pick(showing)->window.data();
}

void Soak::infoWindowAction()
{
    QWidget* window = firstShowingInfo();
    // With nothing showing, the turn goes to a menu command, which may open a window for a later
    // turn. The turn still counts as an information window action in the report.
    if (window == nullptr) {
        menuCommand();
        return;
    }
    InfoWindow* info = nullptr;
    // The window came out of this same list, so a record is always found and info can be used
    // without a test below.
    for (auto& candidate : m_info) {
        if (candidate.window == window) {
            info = &candidate;
        }
    }
    // The OK button of the information window; the main window has a control of the same name, so
    // the search starts at this window.
    auto* ok = need<QPushButton>(window, QStringLiteral("Command1"));
    // Used after any input that presses OK. The position is read once the window is hidden, and
    // showInfo later expects the same one.
    const auto hidden = [this, info, window] {
        if (window->isVisible()) {
            fail(QStringLiteral("OK did not hide %1").arg(info->name));
        }
        info->is = InfoWindow::Is::Hidden;
        info->hiddenAt = window->pos();
    };
    const auto tab = [this, info, window] {
        QWidget* from = QApplication::focusWidget();
        // A focus outside the window's own order gives -1, and then the key is sent but no
        // particular outcome is demanded.
        const qsizetype at = from != nullptr ? info->tabOrder.indexOf(from->objectName()) : -1;
        soak::key(window, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (at >= 0) {
            // The remainder wraps the order: in one of three controls, index 2 leads to (2 + 1) %
            // 3 = 0.
            const QString expected = info->tabOrder[(at + 1) % info->tabOrder.size()];
            if (now == nullptr || now->objectName() != expected || now->window() != window) {
                fail(QStringLiteral("Tab on %1 went to %2, not %3")
                         .arg(info->name, now != nullptr ? now->objectName() : QStringLiteral("(none)"), expected));
            }
        }
    };
    switch (m_random.below(8)) {
    case 0:
    case 1:
        trace(QStringLiteral("click OK on %1").arg(info->name));
        soak::click(ok, m_random.inside(ok->rect()));
        hidden();
        break;
    case 2: {
        const bool space = m_random.chance(50);
        trace(QStringLiteral("Tab to OK on %1, %2").arg(info->name, space ? "Space" : "Enter"));
        if (!soak::activate(window)) {
            fail(QStringLiteral("%1 could not be activated").arg(info->name));
            return;
        }
        // Four presses at most. If they do not bring the focus to OK, the key that follows presses
        // something else, the window stays, and hidden() reports it.
        for (int i = 0; i < 4 && QApplication::focusWidget() != ok && m_failure.isEmpty(); ++i) {
            tab();
        }
        soak::key(window, space ? Qt::Key_Space : Qt::Key_Return);
        hidden();
        break;
    }
    case 3: {
        trace(QStringLiteral("Tab around %1").arg(info->name));
        if (!soak::activate(window)) {
            fail(QStringLiteral("%1 could not be activated").arg(info->name));
            return;
        }
        const int steps = 1 + m_random.below(4);
        for (int i = 0; i < steps && m_failure.isEmpty(); ++i) {
            tab();
        }
        break;
    }
    case 4: {
        // Space, Enter and Esc press nothing but a focused OK.
        if (!soak::activate(window)) {
            fail(QStringLiteral("%1 could not be activated").arg(info->name));
            return;
        }
        const std::array<Qt::Key, 3> keys = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape};
        const Qt::Key pressed = keys[static_cast<std::size_t>(m_random.below(3))];
        // Read before the key, because pressing OK hides the window and takes the focus away from
        // the button.
        const bool onOk = QApplication::focusWidget() == ok;
        trace(QStringLiteral("key %1 on %2 of %3")
                  .arg(QKeySequence(pressed).toString(), QApplication::focusWidget()->objectName(), info->name));
        soak::key(window, pressed);
        if (onOk && pressed != Qt::Key_Escape) {
            hidden();
        } else if (!window->isVisible()) {
            fail(QStringLiteral("a key hid %1").arg(info->name));
        }
        break;
    }
    case 5:
        trace(QStringLiteral("close %1 by the window manager").arg(info->name));
        soak::closeByWindowManager(window);
        // A window that is to be deleted on closing waits for the event loop to do it, so the
        // pending deletions are carried out before the pointer is tested for null.
        soak::runDeferredDeletes();
        if (!info->window.isNull()) {
            fail(QStringLiteral("closing %1 did not destroy it").arg(info->name));
        }
        // From here on the next choice of its menu item must create a new window, centred again
        // and not at the old place.
        info->is = InfoWindow::Is::Absent;
        break;
    case 6:
        if (info->name == QLatin1String("Form4") && m_browser) {
            trace(QStringLiteral("click the link"));
            auto* link = need<QLabel>(window, QStringLiteral("Label4"));
            soak::click(link, m_random.inside(link->rect()));
            ++m_linkClicks;
        }
        break;
    default:
        trace(QStringLiteral("bring %1 to the front").arg(info->name));
        if (!soak::activate(window)) {
            fail(QStringLiteral("%1 could not be activated").arg(info->name));
        }
        break;
    }
}

void Soak::checkInfoWindows()
{
    // Goes through all the windows after each action, so one that appeared, vanished or was
    // replaced without a cause is noticed even when the action concerned another. Comparing the
    // pointers tells a kept window from a new one of the same name.
    for (const auto& info : m_info) {
        QWidget* found = soak::topLevel(info.name);
        switch (info.is) {
        case InfoWindow::Is::Absent:
            if (found != nullptr) {
                fail(QStringLiteral("%1 exists, though it was never opened or was closed").arg(info.name));
            }
            break;
        case InfoWindow::Is::Showing:
            if (found == nullptr || found != info.window || !found->isVisible()) {
                fail(QStringLiteral("%1 is not showing").arg(info.name));
            }
            break;
        case InfoWindow::Is::Hidden:
            if (found == nullptr || found != info.window || found->isVisible()) {
                fail(QStringLiteral("%1 is not kept hidden").arg(info.name));
            }
            break;
        }
    }
}

// ---- what the windows show

QString describe(const ConsultationState& state)
{
    // Makes one line of a consultation, so that the program's state and the model's can be read
    // one above the other in a failure. Flags read as eight digits in the order Check1 to Check8,
    // the list's line breaks become bars, and of the notes just the size is given, as they can be
    // very long.
    QString flags;
    for (const bool flag : state.flags()) {
        flags += flag ? u'1' : u'0';
    }
    QStringList results;
    for (const auto entry : state.results()) {
        results << tarvelo::ui::fromText(entry);
    }
    const auto visible = state.visibleDescription();
    return QStringLiteral("flags %1, list \"%2\", code \"%3\", results [%4], visible %5, notes %6 bytes, show %7, "
                          "status \"%8\"")
        .arg(flags, tarvelo::ui::fromText(state.symptomList()).replace(u'\n', u'|'),
             tarvelo::ui::fromText(state.code()), results.join(QStringLiteral(", ")),
             visible ? tarvelo::ui::fromText(DescriptionTable[*visible].entry) : QStringLiteral("none"))
        .arg(state.notes().size())
        .arg(state.showEnabled() ? QStringLiteral("on") : QStringLiteral("off"), tarvelo::ui::fromText(state.status()));
}

void Soak::check()
{
    const ConsultationState& state = m_model.state;
    // The two consultations are compared first, and a difference ends the check: with different
    // states the widgets could not match either, and this message says more. When they agree, what
    // follows tests whether the widgets show that state.
    if (!(m_mainWindow.state() == state)) {
        fail(QStringLiteral("the program holds %1\n  but the actions lead to %2 [clip %3 focus %4 text2 %5 mods %6]")
                 .arg(describe(m_mainWindow.state()), describe(state))
                 .arg(QGuiApplication::clipboard()->text().size())
                 .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "-")
                 .arg(m_text2->toPlainText().size())
                 .arg(int(QGuiApplication::keyboardModifiers())));
        return;
    }
    if (tarvelo::ui::toText(m_text1->toPlainText()) != state.symptomList()) {
        fail(QStringLiteral("Text1 shows \"%1\"").arg(m_text1->toPlainText()));
    }
    // The box and the flag share an index here; both count from 0.
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        if (m_checks[i]->isChecked() != state.flags()[i]) {
            fail(QStringLiteral("%1 is %2").arg(m_checks[i]->objectName(), m_checks[i]->isChecked() ? "set" : "clear"));
        }
    }
    // Text3 carries the consultation's code and Text4 a fixed line break, and neither may ever be
    // visible. All four conditions share one message, so a failure that quotes a correct Text3
    // points to one of the other three.
    if (m_text3->text() != tarvelo::ui::fromText(state.code()) || m_text3->isVisible() || m_text4->isVisible() ||
        m_text4->text() != QStringLiteral("\r\n")) {
        fail(QStringLiteral("Text3 holds \"%1\"").arg(m_text3->text()));
    }
    const auto results = state.results();
    // The counts are compared first and the loop runs only if they agree, so each row exists in
    // both lists.
    bool sameResults = m_list3->count() == static_cast<int>(results.size());
    for (int row = 0; sameResults && row < m_list3->count(); ++row) {
        sameResults = m_list3->item(row)->text() == tarvelo::ui::fromText(results[static_cast<std::size_t>(row)]);
    }
    if (!sameResults) {
        fail(QStringLiteral("List3 shows %1 entries").arg(m_list3->count()));
    }
    const auto selected = m_list3->selectedItems();
    const int selectedRow = selected.isEmpty() ? -1 : m_list3->row(selected.first());
    // More than one selected entry is wrong in itself, even if the first of them is the expected
    // row.
    if (selected.size() > 1 || selectedRow != m_model.listSelected) {
        fail(QStringLiteral("List3 has row %1 selected, not %2").arg(selectedRow).arg(m_model.listSelected));
    }
    const auto visible = state.visibleDescription();
    const QString visiblePane = visible ? paneOfRow(*visible) : QString();
    for (const auto& [name, pane] : m_panes) {
        // The name is empty when no description is visible and then matches no pane, so all must
        // be hidden; otherwise exactly the one named must show.
        if (pane->isVisible() != (name == visiblePane)) {
            fail(QStringLiteral("%1 is %2").arg(name, pane->isVisible() ? "visible" : "hidden"));
        }
    }
    if (visible && m_panes.at(visiblePane)->toPlainText() != tarvelo::ui::fromText(*DescriptionTable[*visible].text)) {
        fail(QStringLiteral("%1 does not hold its description").arg(visiblePane));
    }
    // Two comparisons, as the notes exist in two forms: the box against the model's text with LF
    // breaks, and the box's text after conversion against what the consultation holds.
    if (m_text2->toPlainText() != m_model.notes || tarvelo::ui::toText(m_text2->toPlainText()) != state.notes()) {
        fail(QStringLiteral("Text2 holds %1 characters, the notes %2")
                 .arg(m_text2->toPlainText().size())
                 .arg(m_model.notes.size()));
    }
    if (m_command1->isEnabled() != state.showEnabled()) {
        fail(QStringLiteral("Command1 is %1").arg(m_command1->isEnabled() ? "enabled" : "disabled"));
    }
    if (m_label5->text() != tarvelo::ui::fromText(state.status())) {
        fail(QStringLiteral("Label5 reads \"%1\"").arg(m_label5->text()));
    }
    if (m_combo1->currentIndex() != m_model.comboIndex) {
        fail(QStringLiteral("Combo1 shows item %1, not %2").arg(m_combo1->currentIndex()).arg(m_model.comboIndex));
    }
    // No action may leave anything open. This is also what lets each action begin by activating
    // the main window without first clearing something away.
    if (QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr) {
        fail(QStringLiteral("a popup or a modal window is still open"));
    }
    if (!m_mainWindow.isVisible()) {
        fail(QStringLiteral("the main window is gone"));
    }
    checkInfoWindows();
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomUserActions();
};

// Sets the windows up, lets Soak run in tenths with a memory reading after each, and then judges
// the outcome: first the run itself, then the warnings, the browser's starts and last the memory.
void SoakTest::randomUserActions()
{
    soak::WarningWatch warnings;
    const std::uint64_t seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();
    // Printed and flushed before any window is made, so the seed is known even if the process ends
    // abruptly later on.
    std::printf("soak: seed %llu, %d actions; TARVELO_SOAK_SEED=%llu replays this run\n",
                static_cast<unsigned long long>(seed), actions, static_cast<unsigned long long>(seed));
    (void)std::fflush(stdout);

    // Asked before the main window exists, so that the scratch list's clicks cannot disturb its
    // focus or its state.
    const bool clickBelowDeselects = clickBelowEntriesDeselects();
    std::printf("soak: with this Qt a click below a list's entries %s\n",
                clickBelowDeselects ? "clears its selection" : "leaves its selection");
    tarvelo::ui::MainWindow mainWindow;
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // Soak looks up every pane by name in its constructor, so the panes must be there before it is
    // made.
    QVERIFY(tarvelo::uitest::descriptionPanesBuilt(&mainWindow));
    Soak run(mainWindow, seed, clickBelowDeselects);
    const QString browser = soak::buildSetting("browser");
    if (tarvelo::uitest::isLookedUpOnPath(browser)) {
        run.useBrowserStandIn(browser);
    }

    QElapsedTimer timer;
    timer.start();
    // 20000 actions give steps of 2000 and ten readings. Fewer than ten actions give steps of one,
    // and a number that does not divide evenly adds readings: 25 actions make twelve steps of 2
    // and one of 1.
    const int tenth = std::max(1, actions / 10);
    std::vector<std::size_t> resident;
    for (int done = 0; done < actions && run.failure().isEmpty();) {
        const int step = std::min(tenth, actions - done);
        run.run(step);
        done += step;
        // The style keeps what it drew in Qt's pixmap cache, keyed by each
        // palette, so every window made anew adds entries until the cache's
        // own limit (10 MiB) evicts the oldest: bounded, and not the
        // program's. Emptied before each reading, it hides no growth of ours.
        QPixmapCache::clear();
        resident.push_back(soak::residentBytesAfterTrim());
    }
    const QStringList late = warnings.take();
    // The run's own failure is reported first, since it names the seed and the last actions, which
    // are needed to replay it.
    if (!run.failure().isEmpty()) {
        QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(run.failure())));
    }
    QVERIFY2(late.isEmpty(), qPrintable(late.join(u'\n')));

    std::printf("soak: %d actions, %d input events, in %.1f s\n", actions, soak::inputEvents(),
                static_cast<double>(timer.elapsed()) / 1000.0);
    for (const auto& [name, count] : run.counts) {
        std::printf("soak:   %6d  %s\n", count, qPrintable(name));
    }
    QStringList mebibytes;
    for (const auto bytes : resident) {
        mebibytes << QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1);
    }
    std::printf("soak: resident MiB after each tenth: %s\n", qPrintable(mebibytes.join(u' ')));

    if (run.linkClicks() > 0) {
        // The stand-in browser runs on its own; wait for every run.
        QTRY_COMPARE_WITH_TIMEOUT(run.browserRuns().size(), run.linkClicks(), 20000);
        // Each start must have received exactly one argument, the address of the site's first page
        // built from the same setting that the program was built with.
        const QStringList expected{soak::buildSetting("download") + QStringLiteral("/index.html")};
        for (const auto& arguments : run.browserRuns()) {
            QCOMPARE(arguments, expected);
        }
    }

    // A bound on a figure that could not be read would hold for nothing.
    QVERIFY2(std::ranges::none_of(resident, [](std::size_t bytes) { return bytes == 0; }),
             "the process's memory could not be read after some tenth of the run");
    // On Windows the figure is the process's commit charge, and under wine
    // that holds wine's own bookkeeping of every window made and destroyed
    // as well: it grew by 2.7 and 3.7 MiB in two runs there, where on Linux
    // the same actions hold steady. The readings are printed; the bound is
    // Linux's, where it measures the program.
    if constexpr (!soak::UnderAddressSanitizer && !soak::OnWindows) {
        // With two readings the second would be compared with itself, so three are the least that
        // can show growth.
        if (resident.size() >= 3) {
            const auto settled = static_cast<double>(resident[1]);
            const auto last = static_cast<double>(resident.back());
            // Bounds growth only: a settled 60 MiB lets the last reading go up to 62 MiB, and a
            // reading that has fallen passes however far it fell.
            QVERIFY2(last <= settled + GrowthAllowance,
                     qPrintable(QStringLiteral("resident memory grew from %1 to %2 MiB")
                                    .arg(settled / (1024.0 * 1024.0), 0, 'f', 1)
                                    .arg(last / (1024.0 * 1024.0), 0, 'f', 1)));
        }
    }
}

TARVELO_UI_TEST_MAIN(SoakTest)

#include "soak_test.moc"
