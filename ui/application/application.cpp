#include "ui/application.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QString>
#include <QTranslator>

#include <array>

#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/main_window.h"
#include "ui/program_identity.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {
namespace {

void setUpFonts()
{
    // The windows set the layout's font themselves; the message box, menus
    // and tooltips take it from here, unless a desktop's theme replaces it.
    installLayoutFonts();
    QApplication::setFont(layoutFont());
}

// Qt's own words (the text boxes' and scroll bars' context menus, the
// message box's button) in Russian whatever the locale: Qt's Russian
// translation is compiled into the program (ui/CMakeLists.txt), so no file
// is read at run time. Qt's translators leave the button's "OK" in Latin
// letters; the program writes it in Cyrillic, as its help and site windows
// do. Key names (Ctrl+Z, Del) stay as the keys are labelled.
class QtInRussian : public QTranslator {
public:
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation,
                                    int n) const override
    {
        if (qstrcmp(sourceText, "OK") == 0) {
            return QStringLiteral("ОК");
        }
        if (qstrcmp(sourceText, "&OK") == 0) {
            return QStringLiteral("&ОК");
        }
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

void installQtTranslation()
{
    auto* translator = new QtInRussian;
    translator->setParent(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/translations/qtbase_ru.qm"))) {
        QCoreApplication::installTranslator(translator);
    }
}

// The windows draw their own title bars on Wayland (title_bar.h), so Qt's
// need not ask whether it could: Qt 6.4 asks by starting EGL at the first
// window, which loads a software renderer of some 50 MiB. Qt reads this
// setting once, at the first window; it is put back after that, so that the
// browser, which the program starts later, does not inherit it.
class WithoutQtDecorations {
public:
    WithoutQtDecorations() : m_wasSet(qEnvironmentVariableIsSet(Variable)), m_old(qgetenv(Variable))
    {
        qputenv(Variable, "1");
    }
    WithoutQtDecorations(const WithoutQtDecorations&) = delete;
    WithoutQtDecorations& operator=(const WithoutQtDecorations&) = delete;
    ~WithoutQtDecorations() { putBack(); }

    void putBack()
    {
        if (m_putBack) {
            return;
        }
        m_putBack = true;
        if (m_wasSet) {
            qputenv(Variable, m_old);
        } else {
            qunsetenv(Variable);
        }
    }

private:
    static constexpr const char* Variable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    bool m_wasSet;
    QByteArray m_old;
    bool m_putBack = false;
};

}  // namespace

void prepareApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The menu bar stays inside the window, as the layout has it. Without this
    // each menu bar would first ask the session bus for a desktop's global
    // menu: a round trip at start, and a bus thread that outlives the program.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    installQtTranslation();
    setUpFonts();
}

int runProgram(char* programName, BeforeShowHook beforeShow)
{
    WithoutQtDecorations withoutQtDecorations;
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
    withoutQtDecorations.putBack();
    return QApplication::exec();
}

}  // namespace tarvelo::ui
