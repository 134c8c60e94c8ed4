#include "ui/application.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>

#include <array>

#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/program_identity.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {
namespace {

void setUpFonts()
{
    // The windows set the layout's font themselves; the message box, menus
    // and tooltips take it from here, unless a desktop's theme replaces it.
    // The font that two windows name is mapped to the same face.
    QApplication::setFont(layoutFont());
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), layoutFont().family());
}

}  // namespace

void prepareApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpFonts();
}

int runProgram(char* programName, BeforeShowHook beforeShow)
{
    int argc = 1;
    std::array<char*, 2> argv{};
    argv[0] = programName;
    const QApplication application(argc, argv.data());
    prepareApplication();
    QGuiApplication::setDesktopFileName(fromText(DesktopEntryId));

    MainWindow mainWindow;
    QObject::connect(&mainWindow.quitRule(), &QuitRule::noWindowShowing, &application, &QCoreApplication::quit);
    if (beforeShow != nullptr) {
        beforeShow(mainWindow);
    }
    mainWindow.show();
    return QApplication::exec();
}

}  // namespace tarvelo::ui
