#pragma once

// What a screen reader is told, learnt from each window's layout table
// (ui/layout.h): the names and descriptions of the window, its controls and
// its menus, the headings that label controls, and the interfaces that Qt
// lacks (a check box that clicks, a link that presses, a plain widget that
// is a window). A window calls these once its controls are built; a name
// with "%1" in its row is the window's code to fill in afterwards.

#include <span>
#include <string_view>

#include "ui/layout.h"

#include <QWidgetList>

class QMenuBar;
class QString;

namespace tarvelo::ui {

// The window that area is the client area of, and its controls: built from
// those rows, one a row, as the layout builder returns them.
void describeForm(QWidget& area, const layout::Window& form, std::span<const layout::Control> controls,
                  const QWidgetList& built);
// Controls built from those rows, one a row.
void describeControls(std::span<const layout::Control> controls, const QWidgetList& built);
// The menu bar, by its name, and its menus.
void describeMenuBar(QMenuBar& bar, std::string_view name, std::span<const layout::Menu> menus);

// Tells a screen reader text about widget at once. Qt 6.8 sends an
// announcement; before it nothing is sent, and a window moves the focus to
// where the news is, whose description is read.
void announce(QWidget& widget, const QString& text);

}  // namespace tarvelo::ui
