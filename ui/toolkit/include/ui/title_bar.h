#pragma once

// The program's own title bar, for platforms where the toolkit would draw
// one that the windows cannot shape. On Wayland without server-side
// decorations Qt's client-side decorations draw minimise, maximise and
// close on every window whatever its flags and size constraints say, and a
// click on maximise makes the compositor configure a size that a fixed
// window cannot take: the compositor ends the connection. This bar offers
// what the window's flags ask for (minimise only on request, close always,
// never maximise) and leaves moving to the compositor.

#include <QAbstractButton>
#include <QWidget>

#include "ui/toolkit.h"

namespace tarvelo::ui {

// True where a fixed window gets its title bar from the program: the Wayland
// platforms.
[[nodiscard]] bool drawsOwnTitleBar();

// Makes a fixed-size top-level window or dialog frameless and gives it a
// title bar of its own above its contents, with a close button and, if
// asked, a minimise button: the window grows by the bar's height and its
// contents keep their places below the bar. The bar shows the window's title
// and icon; dragging it moves the window.
void addTitleBar(QWidget* window, MinimiseButton minimise);

class TitleBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 24;

    TitleBar(QWidget* window, MinimiseButton minimise);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A button of the title bar: a glyph in the bar's text colour, no focus.
class TitleBarButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { Minimise, Close };
    TitleBarButton(Glyph glyph, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Glyph m_glyph;
};

}  // namespace tarvelo::ui
