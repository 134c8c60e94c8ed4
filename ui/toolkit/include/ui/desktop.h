#pragma once

// Where the desktops differ: how the browser starts and which fonts the
// system lacks. Each difference is one function here; the rest of the
// program is the same on every desktop.

#include <QFont>
#include <QString>

namespace tarvelo::ui {

// Starts the browser on a page, detached, with the page as its one
// argument and never through a shell or a command line. An empty browser
// is the user's default one (on Windows, whatever opens http addresses
// there); otherwise the program of that name, looked up on PATH. False when
// nothing started.
[[nodiscard]] bool startBrowser(const QString& browser, const QString& page);

// Makes the fonts that the windows name available: on Linux "MS Sans Serif"
// is mapped to the layout's font; Windows has it, but lacks the layout's
// font, which the program then brings with it.
void installLayoutFonts();

// Makes a font lay text out with the advances that the layout's captions
// were fitted to: the font's own, as on Linux, hinted only up and down.
// Windows hints across as well, which widens a caption by a pixel here and
// there.
void fitToLayoutMetrics(QFont& font);

}  // namespace tarvelo::ui
