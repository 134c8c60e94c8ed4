#pragma once

// Real user input for the long-run and bad-input tests: every click and key
// goes to a native window and travels Qt's whole way to a control, as the
// desktop delivers it, and every Qt warning is caught.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>

class QMessageBox;
class QObject;

namespace tarvelo::soak {

// AddressSanitizer keeps freed memory in quarantine, so resident memory says
// nothing about leaks or growth there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

// Built for Windows (and so run under wine).
#ifdef Q_OS_WIN
inline constexpr bool OnWindows = true;
#else
inline constexpr bool OnWindows = false;
#endif

// Turns every Qt warning into a recorded failure, except what the headless
// platform itself prints about features it lacks (uitest::isPlatformNote).
// Installed for the life of the object; messages still reach the previous
// handler.
class WarningWatch {
public:
    WarningWatch();
    ~WarningWatch();
    WarningWatch(const WarningWatch&) = delete;
    WarningWatch& operator=(const WarningWatch&) = delete;

    // The unexpected warnings since the last call.
    [[nodiscard]] QStringList take();
};

// A build-time setting (site, download, email, author, browser) as CMake
// wrote it to a plain file, byte for byte: the tests compare what the
// windows show with it, by a road that shares nothing with the program's
// own escaping of the values into C++.
[[nodiscard]] QString buildSetting(const char* name);

// Resident memory of this process, in bytes, after giving freed heap back
// to the system: glibc keeps freed blocks for reuse, and only malloc_trim
// returns them, so without it resident memory would not fall after a free.
[[nodiscard]] std::size_t residentBytesAfterTrim();

// Makes a top-level window the active one, as a click on its title bar
// does; false if the platform did not activate it.
[[nodiscard]] bool activate(QWidget* window);

// A click with the left button at a point of a control, sent to the native
// window that holds it; the window is activated first, as the desktop does.
void click(QWidget* control, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Moves the pointer to a point of a control, without a click.
void moveTo(QWidget* control, QPoint at);
void clickCentre(QWidget* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A key pressed and released on a top-level window: it reaches the control
// that has the focus there, or the open popup.
void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types text on the window's focused control, a key for each character, as
// a keyboard with that layout does (Cyrillic included); '\n' is Enter.
void type(QWidget* window, const QString& text);

// How many clicks and key presses the functions above have sent.
[[nodiscard]] int inputEvents();

// The window manager's close (the title bar's close button).
void closeByWindowManager(QWidget* window);

// The top-level widget of that object name, or nullptr.
[[nodiscard]] QWidget* topLevel(const QString& objectName);

// Deletes what was deleted later, as returning to the event loop does.
void runDeferredDeletes();

}  // namespace tarvelo::soak
