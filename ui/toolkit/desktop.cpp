#include "ui/desktop.h"

#include <QFont>
#include <QProcess>

#ifdef Q_OS_WIN
#include <QFontDatabase>
#include <QWidget>
#include <QWindow>

#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace tarvelo::ui {

bool startBrowser(const QString& browser, const QString& page)
{
#ifdef Q_OS_WIN
    if (browser.isEmpty()) {
        // The shell's "open" on the address starts whatever the user chose
        // for web pages, with the address as its argument; cmd plays no
        // part. Above 32 means it started.
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
            nullptr, L"open", reinterpret_cast<const wchar_t*>(page.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
        return result > 32;
    }
#endif
    return QProcess::startDetached(browser, {page});
}

void installLayoutFonts()
{
#ifdef Q_OS_WIN
    // Liberation Sans ships inside the program (its licence, the OFL,
    // allows it), so that every caption has the metrics it was fitted to.
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        (void)QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
#endif
}

void fitToLayoutMetrics([[maybe_unused]] QFont& font)
{
#ifdef Q_OS_WIN
    // On Windows this also chooses DirectWrite, whose advances are the
    // font's design ones, over GDI's whole pixels.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
}

QMargins frameBeforeShowing([[maybe_unused]] QWidget* window)
{
#ifdef Q_OS_WIN
    (void)window->winId();
    return window->windowHandle()->frameMargins();
#else
    return {};
#endif
}

}  // namespace tarvelo::ui
