// The floor that Qt sets for a window like the main one: a QMainWindow of the
// main window's size, a menu bar of one menu, one label of Cyrillic text.
// Started, shown and timed as the program is.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <array>

#include "bench/first_frame.h"
#include "bench/probe.h"

int main(int /*argc*/, char** argv)
{
    int argc = 1;
    std::array<char*, 2> arguments{argv[0], nullptr};
    const QApplication application(argc, arguments.data());

    QMainWindow window;
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()->addMenu(QStringLiteral("вопросы"));
    auto* label = new QLabel(QStringLiteral("Тарвело, введите симптомы."), &window);
    // The main window's client area, 8790 x 5715 twips.
    label->setFixedSize(586, 381);
    window.setCentralWidget(label);

    tarvelo::bench::FirstFrameWatcher watcher(window, [] {
        tarvelo::bench::reportFirstFrame();
        QCoreApplication::quit();
    });
    window.show();
    return QApplication::exec();
}
