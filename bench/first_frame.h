#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace tarvelo::bench {

// Calls back once, when a top-level widget's first frame is done: the widget
// and all its children painted and the frame handed to the screen. The
// widget's own paint event comes before its children's, so it only marks the
// frame's start; the frame ends with the expose or update request that
// painted it. Header-only, so that a benchmark's bare Qt window is timed the
// same way without linking the program.
class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWidget& window, std::function<void()> done) : m_window(&window), m_done(std::move(done))
    {
        window.installEventFilter(this);
    }
    FirstFrameWatcher(const FirstFrameWatcher&) = delete;
    FirstFrameWatcher& operator=(const FirstFrameWatcher&) = delete;
    ~FirstFrameWatcher() override { stopWatching(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            // The native window exists from the first showing on.
            if (watched == m_window && m_window->windowHandle() != nullptr && m_handle.isNull()) {
                m_handle = m_window->windowHandle();
                m_handle->installEventFilter(this);
            }
            break;
        case QEvent::Paint:
            if (watched == m_window) {
                m_painted = true;
            }
            break;
        case QEvent::Expose:
        case QEvent::UpdateRequest:
            if (!m_delivering && m_done) {
                deliverThenReport(watched, event);
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void deliverThenReport(QObject* watched, QEvent* event)
    {
        m_delivering = true;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        if (m_painted && m_done) {
            stopWatching();
            auto done = std::exchange(m_done, nullptr);
            done();
        }
    }

    void stopWatching()
    {
        // The watcher may outlive the window (the program's own entry
        // destroys its window before the benchmark's watcher goes).
        if (!m_window.isNull()) {
            m_window->removeEventFilter(this);
        }
        if (!m_handle.isNull()) {
            m_handle->removeEventFilter(this);
        }
        m_handle.clear();
    }

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    std::function<void()> m_done;
    bool m_painted = false;
    bool m_delivering = false;
};

}  // namespace tarvelo::bench
