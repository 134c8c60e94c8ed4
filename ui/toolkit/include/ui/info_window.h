#pragma once

// What the help, site and about windows share: their OK button, and the slot
// that gives each its life cycle.

#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ui/toolkit.h"

namespace tarvelo::ui {

// Makes Command1, the OK button of an information window, hide the window,
// which keeps its place and contents for the next showing. Enter and Space
// press it only while it has the focus.
void connectOkButton(QWidget* window);

// Shows a window without blocking and brings it to the front, out of its
// minimised state, on Wayland too.
void showInFront(QWidget* window);

// One information window: created at its first showing, hidden by its OK
// button (keeping place and contents), destroyed by its close button, and
// created afresh, centred, at the next showing.
template <typename Window> class InfoWindowSlot {
public:
    explicit InfoWindowSlot(QuitRule& quitRule) : m_quitRule(quitRule) {}
    InfoWindowSlot(const InfoWindowSlot&) = delete;
    InfoWindowSlot& operator=(const InfoWindowSlot&) = delete;
    ~InfoWindowSlot() { delete m_window.data(); }

    Window* show()
    {
        if (m_window.isNull()) {
            m_window = new Window;
            m_window->setAttribute(Qt::WA_DeleteOnClose);
            m_quitRule.watch(m_window);
            centreOnScreen(m_window);
        }
        showInFront(m_window);
        return m_window;
    }

private:
    QuitRule& m_quitRule;
    QPointer<Window> m_window;
};

}  // namespace tarvelo::ui
