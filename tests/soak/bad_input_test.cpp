// Outside input at its worst: megabytes of pasted notes, a browser that
// fails, Qt's own command-line options, and build-time settings with
// characters that need escaping in C++ (scripts/check-bad-input.sh builds
// this test a second time with such settings).

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include "core/consultation.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "user_input.h"

namespace soak = tarvelo::soak;
using tarvelo::ui::Form1;

namespace {

// Resident memory may stay this far above where it was before the paste:
// font and layout caches keep what they learnt from the text.
constexpr double NotesMemoryAllowance = 3.0 * 1024 * 1024;

template <typename T = QWidget>
T* need(const QWidget* parent, const QString& name)
{
    auto* found = parent->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return found;
}

// A build-time setting as CMake wrote it to a plain file, byte for byte.
QString setting(const char* name)
{
    QFile file(QDir(QStringLiteral(TARVELO_TEST_SETTINGS_DIR)).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("no setting file %s", name);
    }
    return QString::fromUtf8(file.readAll());
}

// Picks a symptom from the drop-down list with the mouse.
void pickSymptom(QComboBox* combo, int row)
{
    soak::clickCentre(combo);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // Away from where the list opened, then onto the item.
    soak::moveTo(view->viewport(), QPoint(1, 1));
    soak::click(view->viewport(), view->visualRect(combo->model()->index(row, 0)).center());
    QTRY_VERIFY(!view->isVisible());
}

// Opens a window through the ooo menu with the mouse.
QWidget* openFromMenu(Form1& form1, const char* item, const QString& window)
{
    QMenuBar* bar = form1.menuBar();
    auto* menu = need<QMenu>(&form1, QStringLiteral("ooo"));
    soak::click(bar, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
        return nullptr;
    }
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(item)) {
            soak::click(menu, menu->actionGeometry(action).center());
        }
    }
    QWidget* shown = nullptr;
    const bool showing = QTest::qWaitFor([&] {
        shown = soak::topLevel(window);
        return shown != nullptr && shown->isVisible();
    });
    return showing ? shown : nullptr;
}

// A program in a directory put first on PATH, named as the browser setting.
class StandIn {
public:
    StandIn(const QString& name, const QByteArray& body) : m_oldPath(qgetenv("PATH"))
    {
        m_record = m_dir.filePath(QStringLiteral("runs.txt"));
        QFile script(m_dir.filePath(name));
        if (!m_dir.isValid() || !script.open(QIODevice::WriteOnly)) {
            return;
        }
        script.write("#!/bin/sh\nrecord='" + QFile::encodeName(m_record) + "'\n" + body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
        m_valid = true;
    }
    ~StandIn() { qputenv("PATH", m_oldPath); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] QStringList runs() const
    {
        QFile file(m_record);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_record;
    bool m_valid = false;
};

}  // namespace

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void megabytesOfNotes();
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
    Form1 form1;
    form1.show();
    QVERIFY(soak::activate(&form1));
    auto* combo = need<QComboBox>(&form1, QStringLiteral("Combo1"));
    auto* text2 = need<QPlainTextEdit>(&form1, QStringLiteral("Text2"));
    // One whole consultation first, so that what it needs once is in place.
    pickSymptom(combo, 1);
    soak::clickCentre(need(&form1, QStringLiteral("Command1")));
    soak::clickCentre(need(&form1, QStringLiteral("Command2")));
    const std::size_t before = soak::residentBytesAfterTrim();
    const qreal tabStop = text2->tabStopDistance();

    // About four megabytes of Cyrillic lines.
    const QString line = QStringLiteral("заметка: температура 38,5, кашель с утра; выпить тёплого чаю с мёдом\n");
    const int lines = 4 * 1024 * 1024 / static_cast<int>(line.toUtf8().size());
    QApplication::clipboard()->setText(line.repeated(lines));
    soak::clickCentre(text2);
    soak::key(&form1, Qt::Key_V, Qt::ControlModifier);
    const std::size_t expectedBytes = static_cast<std::size_t>(lines) * static_cast<std::size_t>(line.toUtf8().size() + 1);
    QCOMPARE(form1.state().notes().size(), expectedBytes);
    QVERIFY(form1.state().notes().ends_with("мёдом\r\n"));
    QApplication::clipboard()->clear();

    // Still responsive: typing, a symptom, "показать".
    soak::type(&form1, QStringLiteral("ещё"));
    QCOMPARE(form1.state().notes().size(), expectedBytes + QStringLiteral("ещё").toUtf8().size());
    pickSymptom(combo, 2);
    QCOMPARE(need<QPlainTextEdit>(&form1, QStringLiteral("Text1"))->toPlainText(),
             combo->itemText(2) + u'\n');
    soak::clickCentre(need(&form1, QStringLiteral("Command1")));
    QVERIFY(!form1.state().showEnabled());

    // Erased, and the memory is given back.
    soak::clickCentre(need(&form1, QStringLiteral("Command2")));
    QVERIFY(form1.state().notes().empty());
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
    soak::type(&form1, QStringLiteral("а б"));
    QCOMPARE(form1.state().notes(), std::string("а б"));
    soak::key(&form1, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(form1.state().notes().size() < std::string("а б").size());
}

void BadInputTest::browserThatFailsAtOnce()
{
    const QString browser = setting("browser");
    if (browser.contains(u'/')) {
        QSKIP("the browser setting is a path; the stand-in is found through PATH");
    }
    // Starts, says why it fails, and exits with an error before any window.
    const StandIn failing(browser, "echo run >> \"$record\"\necho 'cannot open display' >&2\nexit 3\n");
    QVERIFY(failing.isValid());

    Form1 form1;
    form1.show();
    QVERIFY(soak::activate(&form1));
    pickSymptom(need<QComboBox>(&form1, QStringLiteral("Combo1")), 3);
    soak::clickCentre(need(&form1, QStringLiteral("Command1")));
    QWidget* site = openFromMenu(form1, "nnn", QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    const tarvelo::ConsultationState before = form1.state();

    auto* link = need<QLabel>(site, QStringLiteral("Label4"));
    soak::clickCentre(link);
    soak::clickCentre(link);
    QTRY_COMPARE(failing.runs().size(), 2);
    QTest::qWait(200);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(site->isVisible());
    QVERIFY(form1.isVisible());
    QVERIFY(form1.state() == before);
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
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(TARVELO_EXECUTABLE), arguments);
        return process;
    };
    const auto plain = start({});
    const auto withOptions = start(options);
    QVERIFY(plain->waitForStarted());
    QVERIFY(withOptions->waitForStarted());
    // Both still running after a while: neither failed to start nor quit.
    QVERIFY(!plain->waitForFinished(2000));
    QVERIFY(!withOptions->waitForFinished(100));
    for (QProcess* process : {plain.get(), withOptions.get()}) {
        process->kill();
        process->waitForFinished();
    }
    // And they said the same: no word on a style, a style sheet or a
    // platform that cannot be found, and no usage text.
    QCOMPARE(QString::fromUtf8(withOptions->readAll()), QString::fromUtf8(plain->readAll()));
    QCOMPARE(QString::fromUtf8(withOptions->readAllStandardError()), QString::fromUtf8(plain->readAllStandardError()));
}

void BadInputTest::settingsAreShownExactly()
{
    Form1 form1;
    form1.show();
    QVERIFY(soak::activate(&form1));
    QWidget* site = openFromMenu(form1, "nnn", QStringLiteral("Form4"));
    QVERIFY(site != nullptr);
    QCOMPARE(need<QLineEdit>(site, QStringLiteral("Text1"))->text(), setting("site"));
    QCOMPARE(need<QLineEdit>(site, QStringLiteral("Text2"))->text(), setting("email"));
    auto* link = need<QLabel>(site, QStringLiteral("Label4"));
    QCOMPARE(link->text(), setting("download") + QStringLiteral("/index.htm"));

    const QString browser = setting("browser");
    if (!browser.contains(u'/')) {
        // The program name goes to the system as it is, not through a shell.
        const StandIn recorder(browser, "printf '%s\\t' \"$#\" \"$@\" >> \"$record\"\necho >> \"$record\"\n");
        QVERIFY(recorder.isValid());
        soak::clickCentre(link);
        QTRY_COMPARE(recorder.runs().size(), 1);
        QCOMPARE(recorder.runs().first(), QStringLiteral("1\t") + setting("download") + QStringLiteral("/index.html\t"));
    }

    QWidget* about = openFromMenu(form1, "kkk", QStringLiteral("Form5"));
    QVERIFY(about != nullptr);
    QCOMPARE(need<QLabel>(about, QStringLiteral("Label1"))->text(),
             QStringLiteral("Программу создал: ") + setting("author") + QStringLiteral(".\nE-mail:  ") + setting("email"));
}

int main(int argc, char** argv)
{
    // As the program starts: the name alone reaches the application.
    int applicationArgc = 1;
    QApplication application(applicationArgc, argv);
    tarvelo::ui::prepareApplication();
    BadInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bad_input_test.moc"
