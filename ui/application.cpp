#include "ui/application.h"

#include <QApplication>
#include <QGuiApplication>

#include <array>
#include <optional>

#include "ui/first_frame.h"
#include "ui/form1.h"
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

    Form1 form1;
    QObject::connect(&form1.quitRule(), &QuitRule::noWindowShowing, &application, &QCoreApplication::quit);
    // Only a benchmark watches; the program itself pays nothing for it.
    std::optional<FirstFrameWatcher> watcher;
    if (firstPaint != nullptr) {
        watcher.emplace(form1, [&form1, firstPaint] { firstPaint(form1); });
    }
    form1.show();
    return QApplication::exec();
}

}  // namespace tarvelo::ui
