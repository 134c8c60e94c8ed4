// The program's own window, started through the one entry that app/main.cpp
// calls, driven as a user drives it: once a whole consultation with every
// information window opened (then the peak memory), then many consultations
// timing each reaction from the user's click to the end of the repaint.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/probe.h"
#include "bench/program_probe.h"
#include "tests/expected/consultation_tables.h"
#include "tests/support/menu_items.h"

namespace {

using tarvelo::bench::monotonicNs;
using tarvelo::bench::report;
using tarvelo::ui::MainWindow;

constexpr int Cycles = 400;
// The pause before each user action, longer than a frame at 60 Hz: a user
// clicks frames apart, and on Wayland a repaint waits until the compositor
// has shown the previous frame, so timed actions back to back would time the
// compositor's pace instead of the reaction.
constexpr int UserPauseMs = 20;
// The symptoms (rows of the drop-down list) of a code, in ascending order.
std::vector<int> rowsOf(std::string_view code)
{
    std::vector<int> rows;
    for (const char digit : code) {
        rows.push_back(digit - '1');
    }
    return rows;
}

// The code that the most rules share (температура, головная боль, боль в
// горле today), and how many illnesses it lists: the consultation timed.
std::string_view busiestCode()
{
    const auto& rules = tarvelo::expected::Rules;
    const auto sharing = [&rules](std::string_view code) {
        return std::ranges::count(rules, code, &tarvelo::expected::Rule::code);
    };
    return std::ranges::max(rules, {}, [&](const auto& rule) { return sharing(rule.code); }).code;
}
const std::vector<int> Choices = rowsOf(busiestCode());
const auto ExpectedResults =
    static_cast<int>(std::ranges::count(tarvelo::expected::Rules, busiestCode(), &tarvelo::expected::Rule::code));

// Symptom sets whose codes together list every illness of tests/expected,
// each at its first selection: the code of the first rule of each illness
// not listed yet. Each set starts with another symptom than the last one
// ended with: after всё стереть, picking the symptom that the drop-down list
// still shows adds nothing.
std::vector<std::vector<int>> everyIllness()
{
    std::vector<std::string_view> listed;
    std::vector<std::vector<int>> sets;
    for (const auto& illness : tarvelo::expected::Illnesses) {
        if (std::ranges::find(listed, illness.entry) != listed.end()) {
            continue;
        }
        const auto code =
            std::ranges::find(tarvelo::expected::Rules, illness.entry, &tarvelo::expected::Rule::entry)->code;
        for (const auto& rule : tarvelo::expected::Rules) {
            if (rule.code == code) {
                listed.push_back(rule.entry);
            }
        }
        sets.push_back(rowsOf(code));
    }
    // Reversed where it would start with the symptom that the last one ended
    // with; a single symptom after the same one moves one place on.
    for (std::size_t i = 1; i < sets.size(); ++i) {
        if (sets[i].front() != sets[i - 1].back()) {
            continue;
        }
        std::ranges::reverse(sets[i]);
        if (sets[i].front() == sets[i - 1].back() && i + 1 < sets.size()) {
            std::swap(sets[i], sets[i + 1]);
        }
    }
    return sets;
}
const auto IllnessCount = static_cast<std::size_t>(tarvelo::expected::Illnesses.size());

[[noreturn]] void fail(const std::string& what)
{
    (void)std::fprintf(stderr, "consultation probe: %s\n", what.c_str());
    std::exit(2);
}

template <typename Widget> Widget* child(const QObject& parent, const char* name)
{
    auto* found = parent.findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr) {
        fail(std::string("no control ") + name);
    }
    return found;
}

QWidget* topLevel(const char* name)
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) {
            return widget;
        }
    }
    fail(std::string("no window ") + name);
}

// Counts the paint events of every widget: a reaction is timed to the end of
// the repaint that it causes, and there must be one.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Delivers what the last action posted: the update requests, in which the
// widgets repaint and the frame goes to the screen.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Every action comes at a user's pace: on Wayland each window keeps as many
// buffers as the compositor still holds when it repaints, up to five, so
// actions back to back would count buffers that no user makes it keep, and
// time the compositor's frames rather than the program.
void pause()
{
    QTest::qWait(UserPauseMs);
}

// Opens the drop-down list, moves to the item and presses Enter.
void pickSymptom(QComboBox* combo, int index)
{
    combo->showPopup();
    auto* view = combo->view();
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    settle();
    if (combo->view()->isVisible() || combo->currentIndex() != index) {
        fail("the drop-down list did not take the choice");
    }
}

// Picks each symptom from the drop-down list, then presses показать, at a
// user's pace.
void chooseAndShow(QComboBox* combo, QPushButton* show, std::span<const int> symptoms)
{
    for (const int index : symptoms) {
        pause();
        pickSymptom(combo, index);
    }
    pause();
    QTest::mouseClick(show, Qt::LeftButton);
    settle();
}

void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

struct Timing {
    std::vector<double> handlerMs;
    std::vector<double> totalMs;
};

template <typename Action> void timed(Timing& timing, PaintCounter& counter, Action action)
{
    pause();
    const int paintsBefore = counter.paints;
    const auto start = monotonicNs();
    action();
    const auto handled = monotonicNs();
    settle();
    const auto painted = monotonicNs();
    if (counter.paints == paintsBefore) {
        fail("an action caused no repaint");
    }
    timing.handlerMs.push_back(static_cast<double>(handled - start) / 1e6);
    timing.totalMs.push_back(static_cast<double>(painted - start) / 1e6);
}

// The nearest-rank percentile.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::max<std::size_t>(rank, 1) - 1];
}

void reportTiming(const std::string& name, const Timing& timing)
{
    const auto us = [](double ms) { return std::llround(ms * 1000.0); };
    report((name + "_p50_us").c_str(), us(percentile(timing.totalMs, 50)));
    report((name + "_p99_us").c_str(), us(percentile(timing.totalMs, 99)));
    report((name + "_max_us").c_str(), us(percentile(timing.totalMs, 100)));
    report((name + "_handler_p99_us").c_str(), us(percentile(timing.handlerMs, 99)));
    report((name + "_count").c_str(), static_cast<long long>(timing.totalMs.size()));
}

// The peak memory so far, after one step of the consultation: where the
// memory goes.
void reportPeak(const char* step)
{
    report((std::string("peak_after_") + step + "_kb").c_str(), tarvelo::bench::peakResidentKb());
}

// The update notice is a modal message box: press its OK button once it is
// on the screen.
void answerUpdateNotice(QAction* notice)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr && box->windowHandle() != nullptr && box->windowHandle()->isExposed()) {
            poll.stop();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(1);
    notice->trigger();
    if (poll.isActive()) {
        fail("the update notice did not show");
    }
}

void openInformationWindow(QAction* item, const char* window)
{
    item->trigger();
    if (!QTest::qWaitForWindowExposed(topLevel(window))) {
        fail(std::string(window) + " was not shown");
    }
    settle();
}

void drive(MainWindow& mainWindow)
{
    auto* combo = child<QComboBox>(mainWindow, "Combo1");
    auto* show = child<QPushButton>(mainWindow, "Command1");
    auto* erase = child<QPushButton>(mainWindow, "Command2");
    auto* list = child<QListWidget>(mainWindow, "List3");

    // The first selection of each illness, the first time its description
    // shows.
    reportPeak("first_frame");
    PaintCounter firstCounter;
    qApp->installEventFilter(&firstCounter);
    Timing firstSelectTiming;
    std::vector<QString> selected;
    for (const auto& symptoms : everyIllness()) {
        chooseAndShow(combo, show, symptoms);
        for (int row = 0; row < list->count(); ++row) {
            // Only an illness's first selection shows its description for the first time.
            const QString entry = list->item(row)->text();
            if (std::ranges::find(selected, entry) != selected.end()) {
                pause();
                clickRow(list, row);
                continue;
            }
            selected.push_back(entry);
            timed(firstSelectTiming, firstCounter, [list, row] { clickRow(list, row); });
        }
        pause();
        QTest::mouseClick(erase, Qt::LeftButton);
        settle();
    }
    qApp->removeEventFilter(&firstCounter);
    if (firstSelectTiming.totalMs.size() != IllnessCount) {
        fail("the first selections listed " + std::to_string(firstSelectTiming.totalMs.size()) + " illnesses");
    }
    reportTiming("first_select", firstSelectTiming);

    // One whole consultation, every information window opened.
    chooseAndShow(combo, show, Choices);
    if (list->count() != ExpectedResults) {
        fail("показать listed " + std::to_string(list->count()) + " illnesses");
    }
    reportPeak("show");
    for (int row = 0; row < list->count(); ++row) {
        pause();
        clickRow(list, row);
        settle();
    }
    reportPeak("select");
    pause();
    answerUpdateNotice(child<QAction>(mainWindow, "sss"));
    reportPeak("notice");
    for (const auto& [window, step] : {std::pair{tarvelo::ui::HelpWindow::ObjectName, "help"},
                                       {tarvelo::ui::SiteWindow::ObjectName, "site"},
                                       {tarvelo::ui::AboutWindow::ObjectName, "about"}}) {
        pause();
        openInformationWindow(child<QAction>(mainWindow, tarvelo::uitest::itemShowing(window)->name.data()),
                              window.data());
        reportPeak(step);
    }
    pause();
    QTest::mouseClick(erase, Qt::LeftButton);
    settle();
    reportPeak("consultation");

    // The reactions, timed.
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    Timing showTiming;
    Timing selectTiming;
    Timing eraseTiming;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        for (const int index : Choices) {
            pickSymptom(combo, index);
        }
        timed(showTiming, counter, [show] { QTest::mouseClick(show, Qt::LeftButton); });
        if (list->count() != ExpectedResults) {
            fail("показать listed " + std::to_string(list->count()) + " illnesses");
        }
        for (int row = 0; row < list->count(); ++row) {
            timed(selectTiming, counter, [list, row] { clickRow(list, row); });
            if (list->currentRow() != row) {
                fail("the click did not select the illness");
            }
        }
        timed(eraseTiming, counter, [erase] { QTest::mouseClick(erase, Qt::LeftButton); });
        if (list->count() != 0) {
            fail("всё стереть left the results");
        }
    }
    qApp->removeEventFilter(&counter);
    reportTiming("show", showTiming);
    reportTiming("select", selectTiming);
    reportTiming("erase", eraseTiming);
}

}  // namespace

int main(int /*argc*/, char** argv)
{
    return tarvelo::bench::runProgramToFirstFrame(argv[0], [](MainWindow& mainWindow) {
        // Not from inside the paint: once the frame is done.
        QTimer::singleShot(0, &mainWindow, [&mainWindow] {
            drive(mainWindow);
            QCoreApplication::quit();
        });
    });
}
