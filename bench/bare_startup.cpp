// For reference: an empty QWidget of the main window's client size, started,
// shown and timed as the program is.

#include <QApplication>
#include <QWidget>

#include <array>

#include "bench/first_frame.h"
#include "bench/probe.h"

int main(int /*argc*/, char** argv)
{
    int argc = 1;
    std::array<char*, 2> arguments{argv[0], nullptr};
    const QApplication application(argc, arguments.data());

    QWidget window;
    window.setFixedSize(586, 381);

    tarvelo::bench::FirstFrameWatcher watcher(window, [] {
        tarvelo::bench::reportFirstFrame();
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
