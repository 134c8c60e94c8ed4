#pragma once

// The program started through the one entry that app/main.cpp calls, with
// the benchmark's first-frame watcher on its main window.

#include <optional>

#include "bench/first_frame.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace tarvelo::bench {

// Runs the program; done is called once the main window's first frame is
// on the screen, from inside the event that finished it.
inline int runProgramToFirstFrame(char* programName, void (*done)(ui::MainWindow& mainWindow))
{
    static std::optional<FirstFrameWatcher> watcher;
    static void (*callback)(ui::MainWindow&) = nullptr;
    callback = done;
    const int status = ui::runProgram(programName, [](ui::MainWindow& mainWindow) {
        watcher.emplace(mainWindow, [&mainWindow] { callback(mainWindow); });
    });
    watcher.reset();
    return status;
}

}  // namespace tarvelo::bench
