#include "ui/info_window.h"

#include <QTimer>

#include "ui/layout.h"
#include "ui/title_bar.h"

namespace tarvelo::ui {
namespace {

// How long a compositor is given to grant an activation before the window is
// mapped anew instead.
constexpr int ActivationGrace = 300;  // ms

}  // namespace

void connectOkButton(QWidget* window)
{
    auto* button = layout::control<QPushButton>(window, "Command1");
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::hide);
}

void showInFront(QWidget* window)
{
    const bool wasShowing = window->isVisible();
    // A window that the window system minimised (a title-bar button that
    // the window manager draws anyway, a task bar, Win+D) is still showing:
    // show() and raise() leave it where it is.
    if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (!wasShowing || !drawsOwnTitleBar() || window->isActiveWindow()) {
        return;
    }
    // On Wayland raise() does nothing: only the compositor can put a window in
    // front, through an activation that it may refuse (mutter does for a token
    // from a click, weston 10 offers none). A window that stays behind is
    // mapped anew, which every compositor puts in front and activates; the
    // compositor places it, as at any showing.
    QTimer::singleShot(ActivationGrace, window, [window] {
        if (window->isVisible() && !window->isActiveWindow()) {
            window->hide();
            window->show();
        }
    });
}

}  // namespace tarvelo::ui
