#include "ui/application.h"

#include <QApplication>
#include <QGuiApplication>

#include <array>
#include <optional>

#include "ui/first_frame.h"
#include "ui/main_window.h"
#include "ui/program_identity.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

void prepareApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpFonts();
}

int runProgram(char* programName, FirstPaintHook firstPaint)
{
    int argc = 1;
    std::array<char*, 2> argv{};
    argv[0] = programName;
    const QApplication application(argc, argv.data());
    prepareApplication();
    QGuiApplication::setDesktopFileName(fromText(DesktopEntryId));

    MainWindow mainWindow;
    QObject::connect(&mainWindow.quitRule(), &QuitRule::noWindowShowing, &application, &QCoreApplication::quit);
    // Only a benchmark watches; the program itself pays nothing for it.
    std::optional<FirstFrameWatcher> watcher;
    if (firstPaint != nullptr) {
        watcher.emplace(mainWindow, [&mainWindow, firstPaint] { firstPaint(mainWindow); });
    }
    mainWindow.show();
    return QApplication::exec();
}

}  // namespace tarvelo::ui
