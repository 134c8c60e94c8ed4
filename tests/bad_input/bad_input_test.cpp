// Outside input at its worst: megabytes of pasted notes, a browser that
// fails, Qt's own command-line options, and build-time settings with
// characters that need escaping in C++ (scripts/check-bad-input.sh builds
// this test a second time with such settings).

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include "core/consultation.h"
#include "native_input.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "window_test_support.h"

namespace soak = tarvelo::soak;
namespace uitest = tarvelo::uitest;
using tarvelo::ui::MainWindow;
using tarvelo::uitest::need;

namespace {

// Resident memory may stay this far above where it was before the paste:
// font and layout caches keep what they learnt from the text.
constexpr double NotesMemoryAllowance = 3.0 * 1024 * 1024;

// The program's standard error, less the notes on drawing asked for.
QStringList withoutPaintingNotes(const QByteArray& errors)
{
    QStringList lines = QString::fromUtf8(errors).split(u'\n');
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("qt.widgets.painting: ")); });
    return lines;
}

// Qt's note that it drew the main window for the screen: the program is
// up, its window showing, and its event loop running.
bool mainWindowDrawn(const QByteArray& errors)
{
    const QStringList lines = QString::fromUtf8(errors).split(u'\n');
    return std::ranges::any_of(lines, [](const QString& line) {
        return line.startsWith(QLatin1String("qt.widgets.painting: Drawing")) &&
               line.contains(QLatin1String("name=\"Form1\""));
    });
}

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void megabytesOfNotes();
    void pasteOfNothing_data();
    void pasteOfNothing();
    void browserThatFailsAtOnce();
    void commandLineOptionsAreIgnored();
    void settingsAreShownExactly();

private:
    std::unique_ptr<soak::WarningWatch> m_warnings;
};

void BadInputTest::init()
{
    m_warnings = std::make_unique<soak::WarningWatch>();
}

void BadInputTest::cleanup()
{
    const QStringList warnings = m_warnings->take();
    m_warnings.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
}

void BadInputTest::megabytesOfNotes()
{
    MainWindow mainWindow;
    mainWindow.show();
    QVERIFY(soak::activate(&mainWindow));
    QVERIFY(uitest::descriptionPanesBuilt(&mainWindow));
    auto* combo = need<QComboBox>(&mainWindow, QStringLiteral("Combo1"));
    auto* text2 = need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text2"));
    // One whole consultation first, so that what it needs once is in place.
    uitest::pickFromDropDown(combo, 1);
    soak::clickCentre(need(&mainWindow, QStringLiteral("Command1")));
    soak::clickCentre(need(&mainWindow, QStringLiteral("Command2")));
    const std::size_t before = soak::residentBytesAfterTrim();
    QVERIFY2(before > 0, "the process's memory could not be read");
    const qreal tabStop = text2->tabStopDistance();

    // About four megabytes of Cyrillic lines.
    const QString line = QStringLiteral("заметка: температура 38,5, кашель с утра; выпить тёплого чаю с мёдом\n");
    const int lines = 4 * 1024 * 1024 / static_cast<int>(line.toUtf8().size());
    QApplication::clipboard()->setText(line.repeated(lines));
    soak::clickCentre(text2);
    soak::key(&mainWindow, Qt::Key_V, Qt::ControlModifier);
    const std::size_t expectedBytes =
        static_cast<std::size_t>(lines) * static_cast<std::size_t>(line.toUtf8().size() + 1);
    QCOMPARE(mainWindow.state().notes().size(), expectedBytes);
    QVERIFY(mainWindow.state().notes().ends_with("мёдом\r\n"));
    QApplication::clipboard()->clear();

    // Still responsive: typing, a symptom, "показать".
    soak::type(&mainWindow, QStringLiteral("ещё"));
    QCOMPARE(mainWindow.state().notes().size(), expectedBytes + QStringLiteral("ещё").toUtf8().size());
    uitest::pickFromDropDown(combo, 2);
    QCOMPARE(need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text1"))->toPlainText(), combo->itemText(2) + u'\n');
    soak::clickCentre(need(&mainWindow, QStringLiteral("Command1")));
    QVERIFY(!mainWindow.state().showEnabled());

    // Erased, and the memory is given back.
    soak::clickCentre(need(&mainWindow, QStringLiteral("Command2")));
    QVERIFY(mainWindow.state().notes().empty());
    QVERIFY(text2->toPlainText().isEmpty());
    soak::runDeferredDeletes();
    QCoreApplication::processEvents();
    const std::size_t after = soak::residentBytesAfterTrim();
    std::printf("notes: %d lines pasted; resident %.1f MiB before, %.1f MiB after erasing\n", lines,
                static_cast<double>(before) / (1024.0 * 1024.0), static_cast<double>(after) / (1024.0 * 1024.0));
    if constexpr (!soak::UnderAddressSanitizer) {
        QVERIFY2(static_cast<double>(after) <= static_cast<double>(before) + NotesMemoryAllowance,
                 "resident memory stayed up after the notes were erased");
    }

    // The emptied notes pane works as before.
    QCOMPARE(text2->tabStopDistance(), tabStop);
    soak::clickCentre(text2);
    soak::type(&mainWindow, QStringLiteral("а б"));
    QCOMPARE(mainWindow.state().notes(), std::string("а б"));
    soak::key(&mainWindow, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(mainWindow.state().notes().size() < std::string("а б").size());
}

void BadInputTest::pasteOfNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Nothing ever copied: the clipboard holds data of no format at all.
    QTest::newRow("nothing copied, Ctrl+V") << QString() << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("nothing copied, Shift+Insert") << QString() << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    QTest::newRow("a format that is no text")
        << QStringLiteral("application/octet-stream") << int(Qt::Key_V) << int(Qt::ControlModifier);
}

// Pasting what is no text into the notes inserts nothing and keeps them.
void BadInputTest::pasteOfNothing()
{
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MainWindow mainWindow;
    mainWindow.show();
    QVERIFY(soak::activate(&mainWindow));
    auto* notes = need<QPlainTextEdit>(&mainWindow, QStringLiteral("Text2"));
    soak::clickCentre(notes);
    soak::type(&mainWindow, QStringLiteral("до"));
    auto* data = new QMimeData;
    if (!clipboard.isEmpty()) {
        data->setData(clipboard, QByteArray("\x01\x02", 2));
    }
    QApplication::clipboard()->setMimeData(data);
    soak::key(&mainWindow, static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(notes->toPlainText(), QStringLiteral("до"));
    QCOMPARE(mainWindow.state().notes(), std::string("до"));
    QApplication::clipboard()->clear();
}

void BadInputTest::browserThatFailsAtOnce()
{
    const QString browser = soak::buildSetting("browser");
    if (!uitest::isLookedUpOnPath(browser)) {
        QSKIP("the browser setting is a path; the stand-in is found through PATH");
    }
    // Starts, says why it fails, and exits with an error before any window.
    const uitest::BrowserStandIn failing(browser, 3);
    QVERIFY(failing.isValid());

    MainWindow mainWindow;
    mainWindow.show();
    QVERIFY(soak::activate(&mainWindow));
    uitest::pickFromDropDown(need<QComboBox>(&mainWindow, QStringLiteral("Combo1")), 3);
    soak::clickCentre(need(&mainWindow, QStringLiteral("Command1")));
    QWidget* site = uitest::openFromMenu(mainWindow, "Form4");
    QVERIFY(site != nullptr);
    const tarvelo::ConsultationState before = mainWindow.state();

    auto* link = need<QLabel>(site, QStringLiteral("Label4"));
    soak::clickCentre(link);
    soak::clickCentre(link);
    QTRY_COMPARE(failing.runs().size(), 2);
    // Nothing to wait for: only the parent of a process hears how it ended,
    // and the program is not the browser's parent, so its failure can raise
    // no message, now or later. (Windows names the starter the parent of
    // every process, detached or not, and tells it nothing of the end.)
#ifndef Q_OS_WIN
    for (const qint64 parent : failing.parents()) {
        QVERIFY2(parent != QCoreApplication::applicationPid(), "the program watches its browser");
    }
#endif
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(site->isVisible());
    QVERIFY(mainWindow.isVisible());
    QVERIFY(mainWindow.state() == before);
}

void BadInputTest::commandLineOptionsAreIgnored()
{
    // Each of these would change the program or stop it at once, if obeyed.
    const QStringList options = {QStringLiteral("-platform"),   QStringLiteral("no-such-platform"),
                                 QStringLiteral("-style"),      QStringLiteral("no-such-style"),
                                 QStringLiteral("-stylesheet"), QStringLiteral("/no/such/style.qss"),
                                 QStringLiteral("-reverse"),    QStringLiteral("-qwindowtitle"),
                                 QStringLiteral("x"),           QStringLiteral("--help")};
    const auto start = [](const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt then notes on standard error what it draws, in its plain
        // message form.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting.info=true"));
        environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(TARVELO_EXECUTABLE), arguments);
        return process;
    };
    const auto plain = start({});
    const auto withOptions = start(options);
    const auto stop = qScopeGuard([&] {
        for (QProcess* process : {plain.get(), withOptions.get()}) {
            process->kill();
            process->waitForFinished();
        }
    });
    QVERIFY(plain->waitForStarted());
    QVERIFY(withOptions->waitForStarted());
    // Both up: the main window drawn, and still running then. A program
    // that failed to start or quit ends before that.
    QByteArray plainErrors;
    QByteArray optionsErrors;
    const auto upAndRunning = [](QProcess& process, QByteArray& errors) {
        const bool settled = QTest::qWaitFor(
            [&] {
                errors += process.readAllStandardError();
                return mainWindowDrawn(errors) || process.state() == QProcess::NotRunning;
            },
            30000);
        return settled && mainWindowDrawn(errors) && process.state() == QProcess::Running;
    };
    QVERIFY2(upAndRunning(*plain, plainErrors), qPrintable(withoutPaintingNotes(plainErrors).join(u'\n')));
    QVERIFY2(upAndRunning(*withOptions, optionsErrors), qPrintable(withoutPaintingNotes(optionsErrors).join(u'\n')));
    // What either says once its window is up comes before the kill, whatever
    // the load: both quiet for half a second, or ten seconds gone.
    QElapsedTimer quiet;
    quiet.start();
    (void)QTest::qWaitFor(
        [&] {
            const QByteArray plainMore = plain->readAllStandardError();
            const QByteArray optionsMore = withOptions->readAllStandardError();
            plainErrors += plainMore;
            optionsErrors += optionsMore;
            if (!plainMore.isEmpty() || !optionsMore.isEmpty()) {
                quiet.restart();
            }
            return quiet.elapsed() >= 500;
        },
        10000);
    for (QProcess* process : {plain.get(), withOptions.get()}) {
        process->kill();
        process->waitForFinished();
        QCOMPARE(process->exitStatus(), QProcess::CrashExit);  // ended by the kill, not by itself
    }
    plainErrors += plain->readAllStandardError();
    optionsErrors += withOptions->readAllStandardError();
    // And they said the same: no word on a style, a style sheet or a
    // platform that cannot be found, and no usage text.
    QCOMPARE(QString::fromUtf8(withOptions->readAll()), QString::fromUtf8(plain->readAll()));
    const QStringList withOptionsSaid = withoutPaintingNotes(optionsErrors);
    const QStringList plainSaid = withoutPaintingNotes(plainErrors);
    QVERIFY2(
        withOptionsSaid == plainSaid,
        qPrintable(QStringLiteral("standard error differs\nwith the options (%1 lines):\n%2\nwithout (%3 lines):\n%4")
                       .arg(withOptionsSaid.size())
                       .arg(withOptionsSaid.join(u'\n'))
                       .arg(plainSaid.size())
                       .arg(plainSaid.join(u'\n'))));
}

void BadInputTest::settingsAreShownExactly()
{
    MainWindow mainWindow;
    mainWindow.show();
    QVERIFY(soak::activate(&mainWindow));
    QWidget* site = uitest::openFromMenu(mainWindow, "Form4");
    QVERIFY(site != nullptr);
    QCOMPARE(need<QLineEdit>(site, QStringLiteral("Text1"))->text(), soak::buildSetting("site"));
    QCOMPARE(need<QLineEdit>(site, QStringLiteral("Text2"))->text(), soak::buildSetting("email"));
    auto* link = need<QLabel>(site, QStringLiteral("Label4"));
    QCOMPARE(link->text(), soak::buildSetting("download") + QStringLiteral("/index.htm"));

    const QString browser = soak::buildSetting("browser");
    if (uitest::isLookedUpOnPath(browser)) {
        // The program name goes to the system as it is, not through a shell.
        const uitest::BrowserStandIn recorder(browser);
        QVERIFY(recorder.isValid());
        soak::clickCentre(link);
        QTRY_COMPARE(recorder.runs().size(), 1);
        QCOMPARE(recorder.runs().first(), QStringList{soak::buildSetting("download") + QStringLiteral("/index.html")});
    }

    QWidget* about = uitest::openFromMenu(mainWindow, "Form5");
    QVERIFY(about != nullptr);
    QCOMPARE(need<QLabel>(about, QStringLiteral("Label1"))->text(),
             QStringLiteral("Программу создал: ") + soak::buildSetting("author") + QStringLiteral(".\nE-mail:  ") +
                 soak::buildSetting("email"));
}

TARVELO_UI_TEST_MAIN(BadInputTest)

#include "bad_input_test.moc"
