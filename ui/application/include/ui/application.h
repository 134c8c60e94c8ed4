#pragma once

namespace tarvelo::ui {

class MainWindow;

// Called with the main window just before its first showing: where a
// benchmark hooks in. The program itself passes none.
using BeforeShowHook = void (*)(MainWindow& mainWindow);

// Settings that every QApplication of the program needs before its first
// window: Qt's own words in Russian, fonts, and quitting by the program's
// own rule.
void prepareApplication();

// The program: creates the application from the program name alone (so that
// Qt's own command-line options are not obeyed), builds and shows the main
// window and runs the event loop until no window is showing.
int runProgram(char* programName, BeforeShowHook beforeShow = nullptr);

}  // namespace tarvelo::ui
