// The program's own start, through the one entry that app/main.cpp calls:
// reports the time and the peak memory at the main window's first frame,
// then quits.

#include <QCoreApplication>

#include "bench/probe.h"
#include "bench/program_probe.h"

int main(int /*argc*/, char** argv)
{
    return tarvelo::bench::runProgramToFirstFrame(argv[0], [](tarvelo::ui::MainWindow& /*mainWindow*/) {
        tarvelo::bench::reportFirstFrame();
        QCoreApplication::quit();
    });
}
