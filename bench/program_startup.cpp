// The program's own start, through the one entry that app/main.cpp calls:
// reports the time and the peak memory at the main window's first frame,
// then quits.

#include <QCoreApplication>

#include <optional>

#include "bench/first_frame.h"
#include "bench/probe.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

std::optional<tarvelo::bench::FirstFrameWatcher> watcher;

void watchFirstFrame(tarvelo::ui::MainWindow& mainWindow)
{
    watcher.emplace(mainWindow, [] {
        tarvelo::bench::reportFirstFrame();
        QCoreApplication::quit();
    });
}

}  // namespace

int main(int /*argc*/, char** argv)
{
    const int status = tarvelo::ui::runProgram(argv[0], watchFirstFrame);
    watcher.reset();
    return status;
}
