#include "ui/application.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>

#include <array>

#include "ui/main_window.h"
#include "ui/program_identity.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {
namespace {

void setUpFonts()
{
    // The layout's twips were drawn for a narrow 8-point sans serif; Qt's
    // default on Linux is wider and would cut three headings of the main
    // window. The fonts that two windows name are mapped to the same face.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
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
