#include "native_input.h"

#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include <malloc.h>
#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>
#else
#include <unistd.h>
#endif

#include <array>
#include <memory>
#include <mutex>

namespace tarvelo::soak {
namespace {

std::mutex watchMutex;
QStringList unexpected;
QtMessageHandler previousHandler = nullptr;
int watchers = 0;
int sentEvents = 0;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        if (!uitest::isPlatformNote(message)) {
            const std::lock_guard lock(watchMutex);
            unexpected << message;
        }
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

// QTest sends an event at a window's (0, 0) to the window's centre
// instead: a caller that picks its points at random must not pick that one.
void warnAtOrigin(QPoint inWindow)
{
    if (inWindow.isNull()) {
        qWarning("input asked for at the window's origin, which QTest sends to the window's centre");
    }
}

}  // namespace

WarningWatch::WarningWatch()
{
    const std::lock_guard lock(watchMutex);
    if (watchers++ == 0) {
        previousHandler = qInstallMessageHandler(handler);
    }
}

WarningWatch::~WarningWatch()
{
    const std::lock_guard lock(watchMutex);
    if (--watchers == 0) {
        qInstallMessageHandler(previousHandler);
        previousHandler = nullptr;
    }
}

QStringList WarningWatch::take()
{
    const std::lock_guard lock(watchMutex);
    QStringList taken;
    taken.swap(unexpected);
    return taken;
}

QString buildSetting(const char* name)
{
    QFile file(QDir(QStringLiteral(TARVELO_TEST_SETTINGS_DIR)).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("no setting file %s", name);
    }
    return QString::fromUtf8(file.readAll());
}

std::size_t residentBytesAfterTrim()
{
#ifdef Q_OS_WIN
    // The heaps give back what they can; the process's private committed
    // memory (its commit charge, PagefileUsage) then says what it holds; the
    // working set would say only what the system left in memory of it. Not
    // PrivateUsage, the same figure on Windows, which wine leaves at 0.
    (void)_heapmin();
    std::array<HANDLE, 64> heaps{};
    const DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        (void)HeapCompact(heaps[i], 0);
    }
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) == FALSE) {
        return 0;
    }
    return counters.PagefileUsage;
#else
    // Its result says only whether any memory went back to the system.
    (void)malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Second field: resident pages.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) {
        return 0;
    }
    return static_cast<std::size_t>(fields[1].toULongLong()) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

bool activate(QWidget* window)
{
    window = window->window();
    if (QApplication::activeWindow() == window) {
        return true;
    }
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void click(QWidget* control, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QWidget* window = control->window();
    // A popup is the active window already; it closes when it loses that.
    if ((window->windowFlags() & Qt::Popup) != Qt::Popup) {
        (void)activate(window);
    }
    // The pointer gets there first, as a hand moves it: hovering opens a
    // neighbouring menu or marks an item before the press.
    const QPoint inWindow = control->mapTo(window, at);
    warnAtOrigin(inWindow);
    QTest::mouseMove(window->windowHandle(), inWindow);
    ++sentEvents;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, modifiers, inWindow);
}

void clickCentre(QWidget* control, Qt::KeyboardModifiers modifiers)
{
    click(control, control->rect().center(), modifiers);
}

void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ++sentEvents;
    QTest::keyClick(window->window()->windowHandle(), key, modifiers);
}

void moveTo(QWidget* control, QPoint at)
{
    QWidget* window = control->window();
    ++sentEvents;
    const QPoint inWindow = control->mapTo(window, at);
    warnAtOrigin(inWindow);
    QTest::mouseMove(window->windowHandle(), inWindow);
}

int inputEvents()
{
    return sentEvents;
}

void type(QWidget* window, const QString& text)
{
    QWindow* handle = window->window()->windowHandle();
    for (const QChar ch : text) {
        ++sentEvents;
        if (ch == u'\n') {
            QTest::sendKeyEvent(QTest::Click, handle, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
        } else {
            // Qt names a letter's key by its capital, and other keys by
            // their character.
            QTest::sendKeyEvent(QTest::Click, handle, static_cast<Qt::Key>(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
        }
    }
}

void closeByWindowManager(QWidget* window)
{
    // QWindow::close goes through the platform's close request, the road
    // that a window manager's close takes.
    window->window()->windowHandle()->close();
}

QWidget* topLevel(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName) {
            return widget;
        }
    }
    return nullptr;
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace tarvelo::soak
