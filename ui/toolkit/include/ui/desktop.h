#pragma once

// Where the desktops differ: how the browser starts, which fonts the system
// lacks, when a window's frame is known and what F10 does. Each difference
// is one function or constant here; the rest of the program is the same on
// every desktop.

#include <QFont>
#include <QMargins>
#include <QString>

class QWidget;

namespace tarvelo::ui {

// Starts the browser on a page, detached, with the page as its one
// argument and never through a shell or a command line. An empty browser
// is the user's default one (on Windows, whatever opens http addresses
// there); otherwise the program of that name, looked up on PATH. False when
// nothing started.
[[nodiscard]] bool startBrowser(const QString& browser, const QString& page);

// Makes the layout's font available: Linux has it from its package;
// Windows lacks it, and the program brings it with it.
void installLayoutFonts();

// Makes a font lay text out with the advances that the layout's captions
// were fitted to: the font's own, as on Linux, hinted only up and down.
// Windows hints across as well, which widens a caption by a pixel here and
// there.
void fitToLayoutMetrics(QFont& font);

// The frame that the desktop puts around a window that has not shown yet,
// so that the window is placed by its outer edge as the user sees it.
// Windows knows it as soon as the native window exists, which this then
// makes; an X window manager adds its frame only once the window maps, and
// there none is known before.
[[nodiscard]] QMargins frameBeforeShowing(QWidget* window);

// What F10 does in a window with a menu bar: GTK and KDE programs open the
// first menu; Windows lights the menu bar, as Alt does, and opens nothing.
enum class MenuKey { OpensFirstMenu, LightsMenuBar };
#ifdef Q_OS_WIN
inline constexpr MenuKey F10 = MenuKey::LightsMenuBar;
#else
inline constexpr MenuKey F10 = MenuKey::OpensFirstMenu;
#endif

}  // namespace tarvelo::ui
