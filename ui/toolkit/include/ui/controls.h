#pragma once

// What every window's controls share: twips, the layout's font and the Tab
// order. Each window's controls themselves are in its layout
// table (ui/layout.h).

#include <QFont>
#include <QRect>
#include <QString>

#include <span>
#include <string_view>

class QWidget;

namespace tarvelo::ui {

// The layout measures in twips; 15 twips are one device-independent pixel,
// which Qt scales for high-DPI screens.
constexpr int pixelsFromTwips(int twips)
{
    return twips / 15;
}
// A rectangle given in twips, in pixels.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height)};
}

// The font that the layout's twips were drawn for: a narrow 8-point sans
// serif. Each window sets it as its own, so that it holds whatever font a
// desktop's theme gives the application later; Qt's default on Linux is
// wider and would cut the headings.
QFont layoutFont();

// The font of a control that names its own, in that size and weight. The
// layout names "MS Sans Serif": the face that it was drawn with, and on
// Windows a bitmap face in a few whole-pixel sizes, which DirectWrite cannot
// draw and which GDI stands in for with whatever it finds. The captions were
// fitted to the layout's face, so every desktop draws that name with it.
QFont namedFont(const QString& family, double points, bool bold);

// Chains the Tab order of a window's controls, given by object name, and
// gives the focus to the first of them.
void chainTabOrder(QWidget* parent, std::span<const std::string_view> names);

}  // namespace tarvelo::ui
