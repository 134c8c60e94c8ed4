#pragma once

// The form in which each window's layout is written down, one table a window
// (ui/*_window_layout.h), and the one function that builds a window's
// controls from its table. A row says what the layout gives a control: its
// object name, kind, twips rectangle, caption, tooltip, colours, font and
// what a screen reader says of it, which the screen-reader layer
// (ui/accessibility.h) reads from the same row.
// What a row cannot say (what the controls do, texts that depend on the
// build or on the consultation) stays in the window's code.

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/controls.h"

namespace tarvelo::ui::layout {

enum class Kind {
    Frame,     // QFrame, a plain box line
    Label,     // QLabel, the caption wrapped at its width from the top left
    Link,      // ClickableLabel: a label that the mouse clicks
    Picture,   // PictureBox
    DropDown,  // ColouredComboBox, not editable
    CheckBox,  // QCheckBox
    TextBox,   // QPlainTextEdit: Tab moves the focus on
    Field,     // QLineEdit, one line
    Holder,    // QLineEdit, hidden and out of the Tab order: holds a value
    Button,    // QPushButton; Enter presses it while it has the focus
    List,      // QListWidget, one selection at a time
};

// A rectangle as the layout gives it, in twips.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};
constexpr QRect pixels(TwipsRect rect)
{
    return twipsRect(rect.left, rect.top, rect.width, rect.height);
}

// A colour as the layout gives it: none (the desktop's own), a fixed one, or
// one of the desktop's colours by its role.
struct Colour {
    enum class From : std::uint8_t { Desktop, Fixed, Role };
    From from = From::Desktop;
    std::uint32_t rgb = 0;
    QPalette::ColorRole role = QPalette::NoRole;
};
constexpr Colour rgb(std::uint32_t value)
{
    return {Colour::From::Fixed, value, QPalette::NoRole};
}
constexpr Colour desktops(QPalette::ColorRole role)
{
    return {Colour::From::Role, 0, role};
}
// The light scheme that the layout was drawn on, Qt's own default colours,
// for the roles that the layout's texts and backs take from the desktop.
struct SchemeColour {
    QPalette::ColorRole role;
    std::uint32_t rgb;
};
inline constexpr auto LightScheme = std::to_array<SchemeColour>({
    {QPalette::WindowText, 0x000000},
    {QPalette::Window, 0xEFEFEF},
    {QPalette::Text, 0x000000},
    {QPalette::Base, 0xFFFFFF},
    {QPalette::ButtonText, 0x000000},
    {QPalette::Button, 0xEFEFEF},
    {QPalette::HighlightedText, 0xFFFFFF},
    {QPalette::Highlight, 0x308CC6},
    {QPalette::ToolTipText, 0x000000},
    {QPalette::ToolTipBase, 0xFFFFDC},
});
QColor lightSchemeColour(QPalette::ColorRole role);

// The light scheme's black for a text, its light grey for a window's back.
inline constexpr Colour Black = rgb(0x000000);
inline constexpr Colour LightSchemeGrey = rgb(0xEFEFEF);

// Where a row fixes one colour of a text and its back and takes the other
// from the desktop, the desktop's colour stays wherever it reads at least as
// well against the fixed one as the light scheme's does; where it would read
// worse, the control takes the light scheme's colour instead, in each colour
// group, and again whenever the desktop's colours change. The contrast is
// the ratio of the colours' relative luminances, 1 to 21.
double contrast(const QColor& a, const QColor& b);

struct Font {
    std::string_view family;  // empty: the window's font, layoutFont()
    double points = 0;
    bool bold = false;
};

enum class ScrollBars : std::uint8_t { Default, None, Vertical };

// A row names only what it sets: every member past the first three has its
// "= {}" or default, without which GCC's -Wmissing-field-initializers would
// flag each row that leaves it out. clang-tidy 19 takes them for redundant.
// NOLINTBEGIN(readability-redundant-member-init)
struct Control {
    std::string_view name;
    Kind kind;
    TwipsRect rect;
    std::string_view caption = {};  // UTF-8; "%1" and on are filled in by the window's code
    std::string_view toolTip = {};
    Colour text = {};  // Text or WindowText
    Colour back = {};  // Base or Window
    Font font = {};
    // What a screen reader says of it, spelled out in full where a tooltip
    // keeps its own wording; empty: Qt's own (a label's caption, say). "%1"
    // and on are filled in by the window's code.
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
    // A heading: the control beneath it that it labels, for a screen reader.
    std::string_view labels = {};
    bool opaque = false;  // paints its own back, hiding what lies below it
    bool readOnly = false;
    bool boxed = false;  // a label with a box line, its caption centred
    ScrollBars scrollBars = ScrollBars::Default;
};

struct Window {
    std::string_view name;
    std::string_view title;  // empty: the window's code gives it
    int width = 0;           // the client area, in twips
    int height = 0;
    Colour text = {};                             // WindowText, which the labels take unless their row fixes theirs
    Colour back = {};                             // Window
    std::string_view accessibleDescription = {};  // what the window is for, to a screen reader
};

// A menu of a window's menu bar; a screen reader knows it by its caption.
struct Menu {
    std::string_view name;  // object name
    std::string_view caption;
    std::string_view accessibleDescription = {};
};
// NOLINTEND(readability-redundant-member-init)

// Builds the controls of the table as children of parent, in the table's
// order: a later row lies above an earlier one. Returns them, a row each.
QWidgetList build(QWidget* parent, std::span<const Control> controls);
// Gives a window's client area its fixed size and colours, then builds its
// controls. What a screen reader is told of them is the screen-reader
// layer's to give, from the same table and the controls returned.
QWidgetList buildForm(QWidget* area, const Window& form, std::span<const Control> controls);
// The parent's control of that name and kind; a table and a window's code
// that disagree stop the program at once, in every build.
QWidget* controlNamed(QWidget* parent, std::string_view name, const QMetaObject& kind);
template <typename Widget> Widget* control(QWidget* parent, std::string_view name)
{
    return static_cast<Widget*>(controlNamed(parent, name, Widget::staticMetaObject));
}

}  // namespace tarvelo::ui::layout
