// The program's own start, through the one entry that app/main.cpp calls:
// reports the time and the peak memory at the main window's first frame,
// then quits.

#include <QCoreApplication>

#include "bench/probe.h"
#include "ui/application.h"

namespace {

void firstFrame(tarvelo::ui::MainWindow& /*window*/)
{
    tarvelo::bench::reportFirstFrame();
    QCoreApplication::quit();
}

}  // namespace

int main(int /*argc*/, char** argv)
{
    return tarvelo::ui::runProgram(argv[0], firstFrame);
}
