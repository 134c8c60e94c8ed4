#pragma once

// What the window tests share: a main that sets the application up as the
// program does, finding controls by name, real input on menus, a catcher for
// modal message boxes, pixel checks and a stand-in for the browser.

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

#include "expected_names.h"
#include "menu_items.h"
#include "ui/application.h"
#include "ui/main_window.h"

class QComboBox;
class QPlainTextEdit;
class QMainWindow;
class QMessageBox;

// A Qt Test main whose application is made as the program makes it: from
// the program name alone, with the program's fonts and quit setting. Qt
// Test's own arguments (functions, rows, -o) go to Qt Test.
#define TARVELO_UI_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        int applicationArgc = 1;                                                                                       \
        QApplication application(applicationArgc, argv);                                                               \
        tarvelo::ui::prepareApplication();                                                                             \
        tarvelo::uitest::parkPointer();                                                                                \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

namespace tarvelo::uitest {

// The layout's unit: 15 twips a pixel. Every figure of the layout divides.
constexpr int px(int twipsValue)
{
    return twipsValue / 15;
}
constexpr QRect pxRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

// The child with that object name; a missing name ends the test run, since
// everything after it would only crash.
template <typename T = QWidget> T* need(const QObject* parent, const QString& name)
{
    auto* found = parent->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no child %s of %s", qPrintable(name), qPrintable(parent->objectName()));
    }
    return found;
}
template <typename T = QWidget> T* need(const QObject& parent, const QString& name)
{
    return need<T>(&parent, name);
}

// Builds one of the program's windows by its object name (Form1, Form3,
// Form4, Form5), as the program builds it. The main window is shown, as the
// program shows it at once, and complete, its description panes built.
[[nodiscard]] std::unique_ptr<QWidget> makeWindow(const QByteArray& name);

// Drops the platforms' notes (isPlatformNote); every other message goes on
// to Qt Test.
void quietPlatformWarnings();

// Waits until the window system has made a top-level window the active
// one and shows it. Qt's own wait gives up at once on Wayland, where a
// program cannot ask for the activation, but the compositor still gives it.
[[nodiscard]] bool waitActive(QWidget* window);

// Puts the desktop's pointer in the screen's corner, where no window of the
// tests lies, so that the windows see only the tests' own moves.
void parkPointer();

// Shows a top-level window and waits until it is active, as at the start.
[[nodiscard]] bool showActive(QWidget* window);

// Waits until the main window has built its description panes, which it
// does once its first frame is done; false if they never came.
[[nodiscard]] bool descriptionPanesBuilt(const QWidget* mainWindow);

// The main window built and shown as the program shows it at start, active
// and complete (its panes built); nullptr, with a warning, if it did not
// come so far.
[[nodiscard]] std::unique_ptr<ui::MainWindow> startMainWindow();

// Checks that a text box wraps its long lines at its width: it holds a line
// wider than its viewport, and it does not scroll sideways.
void verifyWrapsLongLines(const QPlainTextEdit* text);

// Moves the pointer onto a point of a widget that follows the pointer
// (menus, the menu bar and lists do), as a hand does: the move comes to the
// widget's window as the desktop's would and goes Qt's whole way to the
// widget, at once. The desktop's own pointer stays where parkPointer put it:
// under wine it tells the windows of a move a moment later, at times twice,
// and the late echo of one move can undo the next. False, with a warning,
// if the widget was not told.
[[nodiscard]] bool movePointer(QWidget* widget, QPoint at);

// Presses a key on the control that has the focus, as the keyboard does.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text on the control that has the focus, a key a letter, any
// alphabet (QTest::keyClicks takes Latin-1 only).
void typeText(const QString& text);

// The object name of the control that has the focus, or "(none)".
QString focusName();

// Presses Tab steps times and records where the focus goes each time.
QStringList tabWalk(int steps);

// Opens the drop-down list with the mouse and clicks the item in its popup.
void pickFromDropDown(QComboBox* combo, int row);

// Opens a menu of the window's menu bar and clicks one of its items, with
// the mouse. Returns false (with a warning) if a step did not happen.
[[nodiscard]] bool clickMenuItem(QMainWindow& window, const char* menuName, const char* itemName);

// Opens an information window (Form3, Form4, Form5) through the menu item
// that shows it, with the mouse, and waits until it shows; the window, or
// nullptr (with a warning).
[[nodiscard]] QWidget* openFromMenu(QMainWindow& window, std::string_view informationWindow);

// The field of a closed drop-down list, where its selected item is drawn.
[[nodiscard]] QRect comboField(QComboBox* combo);

// A wheel turn over a widget: one notch is 120; positive turns away from
// the user (upwards). It comes as the desktop's does, to the widget under
// the pointer, which a widget of wheel focus takes the focus for.
void turnWheel(QWidget* widget, int delta);

// What a modal message box showed, read while it was up.
struct MessageSeen {
    bool seen = false;
    QString title;
    QString text;
    bool plainText = false;
    int icon = -1;  // QMessageBox::Icon
    int buttonCount = 0;
    bool hasOkButton = false;
    bool modal = false;
    QPointer<QWidget> parent;
    bool callerReturned = true;  // the action that raised it had returned
};

// Deals with the next modal message box from inside its own event loop:
// records what it shows, then hands it to dismiss, which must close it by
// real input (by default a mouse click on its first button). Arm it before
// the action that raises the box (the box blocks that action until
// dismissed); waits about ten seconds at most.
class MessageBoxWatch {
public:
    explicit MessageBoxWatch(std::function<void(QMessageBox*)> dismiss = {});
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;
    // Call right after the action returns.
    void actionReturned() { m_returned = true; }
    [[nodiscard]] const MessageSeen& seen() const { return m_seen; }

private:
    void poll();

    QObject m_timers;  // ends the polling when the watch goes
    std::function<void(QMessageBox*)> m_dismiss;
    MessageSeen m_seen;
    bool m_returned = false;
    int m_polls = 0;
};

// What a platform itself prints about features that it lacks (offscreen,
// and the windows platform under wine): notes, not faults of the program.
// Each entry of the list says why.
[[nodiscard]] bool isPlatformNote(const QString& message);

// The colour of the pixel in region that differs most from background: on
// drawn text, the colour of its strokes.
QColor farthestFrom(const QImage& image, const QRect& region, const QColor& background);

// Colours equal within tolerance in each channel.
bool sameColour(const QColor& a, const QColor& b, int tolerance = 0);
QString colourName(const QColor& colour);

// Whether the system looks a browser setting up on PATH, where a stand-in
// can take its place: a name with no directory in it.
[[nodiscard]] bool isLookedUpOnPath(const QString& program);

// A browser stand-in: an executable named as the browser setting, in a
// directory put first on PATH, that appends each run's arguments (and its
// parent process) to a file.
// With a failing exit status it then complains on standard error and exits
// with it, as a browser that cannot open does.
class BrowserStandIn {
public:
    explicit BrowserStandIn(const QString& programName, int exitStatus = 0);
    ~BrowserStandIn();
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    [[nodiscard]] bool isValid() const { return m_valid; }
    // The argument list of every run so far, in order.
    [[nodiscard]] QList<QStringList> runs() const;
    // The process id of each run's parent, in the same order. A program
    // learns how its browser ended only if it is that parent.
    [[nodiscard]] QList<qint64> parents() const;

private:
    struct Run {
        qint64 parent = -1;
        QStringList arguments;
    };
    [[nodiscard]] QList<Run> readRuns() const;

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_record;
    bool m_valid = false;
};

// PATH pointed at an empty directory for as long as this lives.
class EmptyPath {
public:
    EmptyPath();
    ~EmptyPath();
    EmptyPath(const EmptyPath&) = delete;
    EmptyPath& operator=(const EmptyPath&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

}  // namespace tarvelo::uitest
