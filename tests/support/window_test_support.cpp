#include "window_test_support.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QWindow>
#ifdef Q_OS_WIN
#include <QDeadlineTimer>
#include <QThread>
#endif

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "ui/about_window.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/site_window.h"

namespace tarvelo::uitest {

namespace {

// Each with its reason; none of them comes from the program.
struct PlatformNote {
    const char* start;
    const char* reason;
};
constexpr std::array<PlatformNote, 6> PlatformNotes{{
    {"This plugin does not support raise()", "offscreen has no stacking order; showing in front asks for it"},
    {"This plugin does not support grabbing the keyboard", "offscreen cannot grab; every popup (menus, the list) asks"},
    {"This plugin does not support propagateSizeHints()", "offscreen has no window manager; a message box sends hints"},
    {"QStandardPaths: XDG_RUNTIME_DIR not set", "run as root without a login session; Qt picks a directory itself"},
    {"EnableNonClientDpiScaling() failed", "wine lacks it; Qt asks for every new window, Windows 10 has it"},
    {"queryDarkBorder: Unable to retrieve dark window border setting",
     "wine's registry has no dark-mode setting; Qt reads it whenever the palette changes"},
}};

QtMessageHandler testHandler = nullptr;

void filterPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) && isPlatformNote(message)) {
        return;
    }
    testHandler(type, context, message);
}

}  // namespace

bool isPlatformNote(const QString& message)
{
    return std::ranges::any_of(PlatformNotes,
                               [&message](const auto& note) { return message.startsWith(QLatin1String(note.start)); });
}

void quietPlatformWarnings()
{
    testHandler = qInstallMessageHandler(filterPlatformWarnings);
}

bool waitActive(QWidget* window)
{
    QWindow* handle = window->window()->windowHandle();
    return handle != nullptr && QTest::qWaitFor([handle] { return handle->isActive(); }) &&
           QTest::qWaitForWindowExposed(handle);
}

bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return waitActive(window);
}

bool descriptionPanesBuilt(const QWidget* mainWindow)
{
    const auto built = [mainWindow] {
        const QStringList panes = paneNames();
        return std::ranges::all_of(
            panes, [mainWindow](const QString& pane) { return mainWindow->findChild<QWidget*>(pane) != nullptr; });
    };
    return QTest::qWaitFor(built);
}

std::unique_ptr<ui::MainWindow> startMainWindow()
{
    auto mainWindow = std::make_unique<ui::MainWindow>();
    if (!showActive(mainWindow.get()) || !descriptionPanesBuilt(mainWindow.get())) {
        qWarning("the main window did not show active and whole");
        return nullptr;
    }
    return mainWindow;
}

namespace {

// Records whether a widget has had a pointer move at a point.
class MoveSeen : public QObject {
public:
    MoveSeen(QWidget* widget, QPoint at) : m_at(at) { widget->installEventFilter(this); }
    [[nodiscard]] bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->position().toPoint() == m_at) {
            m_seen = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint m_at;
    bool m_seen = false;
};

}  // namespace

void parkPointer()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QCursor::setPos(screen->geometry().bottomRight());
    }
}

bool movePointer(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    // Qt drops a move to where the pointer already is: it goes a pixel
    // aside first, as a hand would.
    static QPoint last(-1, -1);
    if (widget->mapToGlobal(at) == last) {
        QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at + QPoint(1, 0)));
    }
    last = widget->mapToGlobal(at);
    const MoveSeen move(widget, at);
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
    if (!move.seen()) {
        const QWidget* under = window->childAt(widget->mapTo(window, at));
        qWarning("the %s %s was not told of the pointer at %d,%d; the widget there is %s %s",
                 widget->metaObject()->className(), qPrintable(widget->objectName()), at.x(), at.y(),
                 under != nullptr ? under->metaObject()->className() : "none",
                 under != nullptr ? qPrintable(under->objectName()) : "");
        return false;
    }
    return true;
}

void verifyWrapsLongLines(const QPlainTextEdit* text)
{
    int widest = 0;
    for (const QString& line : text->toPlainText().split(u'\n')) {
        widest = std::max(widest, text->fontMetrics().horizontalAdvance(line));
    }
    QVERIFY2(widest > text->viewport()->width(), "no line long enough to wrap");
    QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        QFAIL("no control has the focus");
    }
    QTest::keyClick(focused, key, modifiers);
}

void typeText(const QString& text)
{
    for (const QChar letter : text) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == nullptr) {
            QFAIL("no control has the focus");
        }
        const auto key = static_cast<Qt::Key>(letter.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, focused, key, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, focused, key, QString(letter), Qt::NoModifier);
    }
}

QString focusName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

QStringList tabWalk(int steps)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        pressKey(Qt::Key_Tab);
        names << focusName();
    }
    return names;
}

void pickFromDropDown(QComboBox* combo, int row)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QPoint centre = view->visualRect(combo->model()->index(row, 0)).center();
    // As a hand does: away from where the list was opened, then onto the
    // item (a release near the opening click does not pick).
    QVERIFY(movePointer(view->viewport(), QPoint(1, 1)));
    QVERIFY(movePointer(view->viewport(), centre));
    QCOMPARE(view->currentIndex().row(), row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!view->isVisible());
}

bool clickMenuItem(QMainWindow& window, const char* menuName, const char* itemName)
{
    QMenuBar* bar = window.menuBar();
    auto* menu = bar->findChild<QMenu*>(QString::fromLatin1(menuName));
    if (menu == nullptr) {
        qWarning("no menu %s", menuName);
        return false;
    }
    QAction* item = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(itemName)) {
            item = action;
        }
    }
    if (item == nullptr) {
        qWarning("no item %s in menu %s", itemName, menuName);
        return false;
    }
    // As a hand does: the pointer onto the menu's title and a click, then
    // the pointer onto the item and a click. Newer Qt (6.8, not 6.4) ignores
    // a click in a menu until the pointer has moved away from where it was
    // when the menu opened, as Qt last saw the pointer move. A click sent
    // straight to a widget is no move, so without these moves that place is
    // unknown (the first menu of a run) or where an earlier test left it.
    // The moves go to the native window, as the window system's do: a move
    // sent to a widget would warp the pointer, which Wayland does not allow.
    const QPoint title = bar->actionGeometry(menu->menuAction()).center();
    if (!movePointer(bar, title)) {
        return false;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, title);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }) || !QTest::qWaitForWindowExposed(menu)) {
        qWarning("menu %s did not open", menuName);
        return false;
    }
    const QPoint itemCentre = menu->actionGeometry(item).center();
    if (!movePointer(menu, itemCentre)) {
        return false;
    }
    if (menu->activeAction() != item) {
        const QAction* marked = menu->activeAction();
        qWarning("the pointer on %s did not mark it, but %s", itemName,
                 marked != nullptr ? qPrintable(marked->objectName()) : "nothing");
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, itemCentre);
    return true;
}

QWidget* openFromMenu(QMainWindow& window, std::string_view informationWindow)
{
    const auto* item = itemShowing(informationWindow);
    const QString name = QString::fromUtf8(informationWindow.data(), static_cast<qsizetype>(informationWindow.size()));
    if (item == nullptr) {
        qWarning("no menu item shows %s", qPrintable(name));
        return nullptr;
    }
    if (!clickMenuItem(window, std::string(item->menu).c_str(), std::string(item->name).c_str())) {
        return nullptr;
    }
    QWidget* shown = nullptr;
    const bool showing = QTest::qWaitFor([&] {
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->objectName() == name && topLevel->isVisible()) {
                shown = topLevel;
            }
        }
        return shown != nullptr && QTest::qWaitForWindowExposed(shown);
    });
    if (!showing) {
        qWarning("%s did not show", qPrintable(name));
        return nullptr;
    }
    return shown;
}

QRect comboField(QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
}

void turnWheel(QWidget* widget, int delta)
{
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As the desktop's wheel comes: Qt gives a widget of wheel focus the
    // focus only for such an event.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(widget, &wheel);
}

MessageBoxWatch::MessageBoxWatch(std::function<void(QMessageBox*)> dismiss) : m_dismiss(std::move(dismiss))
{
    if (!m_dismiss) {
        m_dismiss = [](QMessageBox* box) {
            if (!box->buttons().isEmpty()) {
                QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
            }
        };
    }
    QTimer::singleShot(0, &m_timers, [this] { poll(); });
}

void MessageBoxWatch::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        // A box that never comes fails the test's checks of what it saw.
        if (++m_polls < 10000) {
            QTimer::singleShot(1, &m_timers, [this] { poll(); });
        }
        return;
    }
    m_seen.seen = true;
    m_seen.callerReturned = m_returned;
    m_seen.title = box->windowTitle();
    m_seen.text = box->text();
    m_seen.plainText = box->textFormat() == Qt::PlainText || !Qt::mightBeRichText(box->text());
    m_seen.icon = box->icon();
    m_seen.buttonCount = static_cast<int>(box->buttons().size());
    m_seen.hasOkButton = box->button(QMessageBox::Ok) != nullptr;
    m_seen.modal = box->isModal();
    m_seen.parent = box->parentWidget();
    if (!QTest::qWaitForWindowExposed(box) || !QTest::qWaitForWindowActive(box)) {
        qWarning("the message box did not show in front");
    }
    const QPointer<QMessageBox> guard(box);
    m_dismiss(box);
    if (!guard.isNull() && guard->isVisible()) {
        qWarning("the message box stayed open");
        guard->done(0);
    }
    // The box's own loop, which runs this timer, must see that it is to end.
    // Test input processes events on its way out, and on Windows that takes
    // the dispatcher's one wake-up: the loop would then wait, idle, for an
    // event that never comes.
    QCoreApplication::eventDispatcher()->wakeUp();
}

QColor farthestFrom(const QImage& image, const QRect& region, const QColor& background)
{
    const QRect area = region.intersected(image.rect());
    QColor farthest = background;
    int farthestDistance = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - background.red()) +
                                 std::abs(pixel.green() - background.green()) +
                                 std::abs(pixel.blue() - background.blue());
            if (distance > farthestDistance) {
                farthestDistance = distance;
                farthest = pixel;
            }
        }
    }
    return farthest;
}

bool sameColour(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString colourName(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toUpper();
}

std::unique_ptr<QWidget> makeWindow(const QByteArray& name)
{
    if (name == "Form1") {
        auto mainWindow = std::make_unique<ui::MainWindow>();
        mainWindow->show();
        if (!QTest::qWaitForWindowExposed(mainWindow.get()) || !descriptionPanesBuilt(mainWindow.get())) {
            qFatal("the main window did not show whole");
        }
        return mainWindow;
    }
    if (name == "Form3") {
        return std::make_unique<ui::HelpWindow>();
    }
    if (name == "Form4") {
        return std::make_unique<ui::SiteWindow>();
    }
    return std::make_unique<ui::AboutWindow>();
}

bool isLookedUpOnPath(const QString& program)
{
#ifdef Q_OS_WIN
    // Windows takes either slash, and a drive letter. No browser at all is
    // the default one, which the tests' prefix looks up on PATH too.
    return !program.contains(u'/') && !program.contains(u'\\') && !program.contains(u':');
#else
    return !program.isEmpty() && !program.contains(u'/');
#endif
}

namespace {

// Puts the stand-in program, named as the browser, into dir; false if it
// could not.
bool writeBrowserStandIn(const QDir& dir, const QString& namedProgram, const QString& record, int exitStatus)
{
#ifdef Q_OS_WIN
    // A copy of a small program of ours, which reads where to record and how
    // to end from a file beside it. With no browser named, the program opens
    // pages with the user's default one: the test prefix has that be a
    // program looked up on PATH, under a name of its own, which the
    // stand-in then takes.
    const QString programName =
        namedProgram.isEmpty() ? QStringLiteral(TARVELO_DEFAULT_BROWSER_STAND_IN) : namedProgram;
    const QString program = programName.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)
                                ? programName
                                : programName + QStringLiteral(".exe");
    if (!QFile::copy(QStringLiteral(TARVELO_BROWSER_STAND_IN), dir.filePath(program))) {
        return false;
    }
    QFile settings(dir.filePath(program.chopped(3) + QStringLiteral("txt")));
    if (!settings.open(QIODevice::WriteOnly)) {
        return false;
    }
    settings.write(QDir::toNativeSeparators(record).toUtf8() + '\n' + QByteArray::number(exitStatus) + '\n');
    return true;
#else
    const QString& programName = namedProgram;
    QFile file(dir.filePath(programName));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // One line a run, written at once: the parent process, the argument
    // count, then each argument, tab-separated.
    file.write("#!/bin/sh\n"
               "line=$(printf '%s\\t' \"$PPID\" \"$#\" \"$@\")\n"
               "printf '%s\\n' \"$line\" >> \"" +
               record.toLocal8Bit() + "\"\n");
    if (exitStatus != 0) {
        file.write("echo 'cannot open a window' >&2\nexit " + QByteArray::number(exitStatus) + "\n");
    }
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
}

}  // namespace

BrowserStandIn::BrowserStandIn(const QString& programName, int exitStatus) : m_oldPath(qgetenv("PATH"))
{
    if (!m_dir.isValid()) {
        return;
    }
    m_record = m_dir.filePath(QStringLiteral("runs.txt"));
    if (!writeBrowserStandIn(QDir(m_dir.path()), programName, m_record, exitStatus)) {
        return;
    }
    QByteArray path = QFile::encodeName(QDir::toNativeSeparators(m_dir.path()));
    if (!m_oldPath.isEmpty()) {
        path += QDir::listSeparator().toLatin1() + m_oldPath;
    }
    qputenv("PATH", path);
    m_valid = true;
}

BrowserStandIn::~BrowserStandIn()
{
    qputenv("PATH", m_oldPath);
#ifdef Q_OS_WIN
    // A program that is still running cannot be deleted there: give the
    // last run a moment to end before the directory goes.
    const QDir dir(m_dir.path());
    for (const QString& program : dir.entryList({QStringLiteral("*.exe")}, QDir::Files)) {
        QDeadlineTimer deadline(10000);
        while (!QFile::remove(dir.filePath(program)) && !deadline.hasExpired()) {
            QThread::msleep(50);
        }
    }
#endif
}

QList<BrowserStandIn::Run> BrowserStandIn::readRuns() const
{
    QList<Run> result;
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly)) {
        return result;
    }
    const QString all = QString::fromLocal8Bit(file.readAll());
    for (const QString& line : all.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(u'\t');
        fields.removeLast();  // empty after the last tab
        Run run;
        run.parent = fields.isEmpty() ? -1 : fields.takeFirst().toLongLong();
        const int count = fields.isEmpty() ? -1 : fields.takeFirst().toInt();
        run.arguments = count == fields.size() ? fields : QStringList{QStringLiteral("(garbled run: %1)").arg(line)};
        result << run;
    }
    return result;
}

QList<QStringList> BrowserStandIn::runs() const
{
    QList<QStringList> result;
    for (const Run& run : readRuns()) {
        result << run.arguments;
    }
    return result;
}

QList<qint64> BrowserStandIn::parents() const
{
    QList<qint64> result;
    for (const Run& run : readRuns()) {
        result << run.parent;
    }
    return result;
}

EmptyPath::EmptyPath() : m_oldPath(qgetenv("PATH"))
{
    qputenv("PATH", QFile::encodeName(m_dir.path()));
}

EmptyPath::~EmptyPath()
{
    qputenv("PATH", m_oldPath);
}

}  // namespace tarvelo::uitest
