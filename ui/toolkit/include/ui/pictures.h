#pragma once

// The program's pictures, compiled in: each at 32 x 32 and, for screens of
// twice the pixels, at 64 x 64.

#include <QIcon>
#include <QPixmap>

namespace tarvelo::ui {

enum class Picture {
    Program,  // the main window's icon: a head with yellow hair
    Help,     // a book with a question mark in front of a computer
    Site,     // a globe with an arrow
    About,    // an envelope
    Info,     // an "i" in a speech balloon, in the about window
    Hand,     // the link's pointing-hand cursor
};

// Both sizes, so that a title bar or a task switcher on any screen takes
// the one that fits.
QIcon pictureIcon(Picture picture);

// The size for a screen of that pixel ratio: 64 x 64 from a ratio of 2 on,
// 32 x 32 below it; either way 32 x 32 device-independent pixels.
QPixmap picturePixmap(Picture picture, qreal devicePixelRatio);

}  // namespace tarvelo::ui
