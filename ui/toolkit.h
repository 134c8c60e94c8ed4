#pragma once

// What the windows need of Qt that Qt does not give in that form: the
// target desktop's twips, fixed windows centred on their first showing, the
// information windows' life cycle, the quit rule, the message box, labels and
// a drop-down list with the target desktop's behaviour, and starting a
// program without a shell.

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string_view>
#include <vector>

namespace tarvelo::ui {

// 15 twips are one device-independent pixel; Qt scales for high-DPI screens.
constexpr int twips(int value)
{
    return value / 15;
}
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// The fingertip of the link's pointing-hand cursor, in its 32 x 32 picture.
inline constexpr QPoint HandHotSpot{9, 1};

// The program's texts are UTF-8 with CR LF line breaks; Qt's widgets speak LF.
QString fromText(std::string_view utf8);
std::string toText(const QString& shown);

// The program's own fonts and the application font they build on. Call once,
// after the application exists and before any window is built.
void setUpFonts();

// A fixed-size top-level window with a title bar, a close button and, if
// asked, a minimise button; never a maximise button. On Wayland the title
// bar is the program's own (ui/title_bar.h).
enum class MinimiseButton { No, Yes };
void makeFixedWindow(QWidget* window, const QString& title, const QString& iconPath, MinimiseButton minimise);

// Centres a top-level window on the screen that it will appear on.
void centreOnScreen(QWidget* window);

// Shows a window without blocking and brings it to the front.
void showInFront(QWidget* window);

// Ends the program when no watched window is showing any more: the main
// window closed and every information window closed or hidden.
class QuitRule : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(QWidget* window);
    [[nodiscard]] bool anyShowing() const;

signals:
    void noWindowShowing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> m_windows;
};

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
    [[nodiscard]] Window* window() const { return m_window; }

private:
    QuitRule& m_quitRule;
    QPointer<Window> m_window;
};

// The message box of the program: its title, no icon, one OK button; modal.
void showMessage(QWidget* parent, const QString& text);

// A label of the layout, named and placed: its caption wraps at its width,
// from the top left, as the target desktop's labels do.
QLabel* captionLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption);

// One colour of a control's palette changed, the rest kept.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);

// Empties a text box and gives back all its memory. QPlainTextEdit::clear()
// keeps the capacity of the undo history, which a pasted text of megabytes
// grows to megabytes; a fresh document with the same text options does not.
void clearReleasingMemory(QPlainTextEdit* box);

// Starts program with a single argument, detached, never through a shell.
// Returns false if it could not be started.
[[nodiscard]] bool startProgram(const QString& program, const QString& argument);

// A label with a Click event: a press and release of the left button on it.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// A selection-only drop-down list whose field shows the list's own back and
// text colours (Base and Text), as the target desktop draws it; Qt's styles
// paint a closed list's face from the button colour instead.
class ColouredComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvelo::ui
