#include "native_input.h"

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
#include <unistd.h>

#include <array>
#include <memory>
#include <mutex>

namespace tarvelo::soak {
namespace {

// What the offscreen platform prints about itself; none of it comes from
// the program.
struct Allowed {
    const char* start;
    const char* reason;
};
constexpr std::array<Allowed, 4> AllowedWarnings{{
    {"This plugin does not support raise()", "offscreen has no stacking order; showing in front asks for it"},
    {"This plugin does not support grabbing the keyboard", "offscreen cannot grab; every popup (menus, the list) asks"},
    {"This plugin does not support propagateSizeHints()", "offscreen has no window manager; a message box sends hints"},
    {"QStandardPaths: XDG_RUNTIME_DIR not set", "run as root without a login session; Qt picks a directory itself"},
}};

std::mutex watchMutex;
QStringList unexpected;
QtMessageHandler previousHandler = nullptr;
int watchers = 0;
int sentEvents = 0;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        bool allowed = false;
        for (const auto& entry : AllowedWarnings) {
            allowed = allowed || message.startsWith(QLatin1String(entry.start));
        }
        if (!allowed) {
            const std::lock_guard lock(watchMutex);
            unexpected << message;
        }
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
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
    QTest::mouseMove(window->windowHandle(), control->mapTo(window, at));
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

MessageBoxWatch::MessageBoxWatch(std::function<void(QMessageBox*)> dismiss)
    : m_context(std::make_unique<QObject>()), m_dismiss(std::move(dismiss))
{
    QTimer::singleShot(0, m_context.get(), [this] { poll(); });
}

MessageBoxWatch::~MessageBoxWatch() = default;

void MessageBoxWatch::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        if (++m_polls < 10000) {
            QTimer::singleShot(1, m_context.get(), [this] { poll(); });
        }
        return;
    }
    m_seen.seen = true;
    m_seen.title = box->windowTitle();
    m_seen.text = box->text();
    m_seen.plainText = box->textFormat() == Qt::PlainText || !Qt::mightBeRichText(box->text());
    m_seen.noIcon = box->icon() == QMessageBox::NoIcon;
    m_seen.buttons = static_cast<int>(box->buttons().size());
    if (!QTest::qWaitForWindowActive(box)) {
        qWarning("the message box did not become active");
    }
    const QPointer<QMessageBox> guard(box);
    m_dismiss(box);
    if (!guard.isNull() && guard->isVisible()) {
        qWarning("the message box stayed open");
        guard->done(0);
    }
}

}  // namespace tarvelo::soak
