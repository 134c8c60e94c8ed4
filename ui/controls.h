#pragma once

// The layout's controls as the windows make them: named as the layout names
// them and placed in its twips.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

#include <span>
#include <string_view>

class QLabel;
class QPlainTextEdit;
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

// Gives a control its object name from the layout and its place.
template <typename Widget> Widget* place(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A label whose caption wraps at its width, from the top left, as the
// layout's labels do.
QLabel* captionLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption);

// A multi-line text box: Tab moves the focus on, and tab stops fall every
// eight average characters, as the layout's texts were written for (Qt's 80
// pixels tear the dotted lists apart).
QPlainTextEdit* textBox(QWidget* parent, const char* name, QRect geometry);

// Read-only: no typing, but the mouse and the keyboard still scroll and select.
void makeReadOnly(QPlainTextEdit* box);

// Chains the Tab order of a window's controls, given by object name, and
// gives the focus to the first of them.
void chainTabOrder(QWidget* parent, std::span<const std::string_view> names);

// One colour of a control's palette changed, the rest kept.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Where the layout fixes one colour of a text and its back and leaves the
// other to the desktop, the program fixes that one too, as Qt's default light
// scheme has it: the pair then reads the same under a dark scheme.
QColor lightSchemeText();    // Text and WindowText: black
QColor lightSchemeWindow();  // Window: a light grey

}  // namespace tarvelo::ui
