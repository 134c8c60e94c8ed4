#pragma once

// What the windows need that Qt lacks in the form they need it: fixed
// windows centred on their first showing, the quit rule, the program's
// message box, a label with a Click event, a picture box that shows its
// focus, a drop-down list painted in its own colours, and a text box
// emptied down to its memory.

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "ui/pictures.h"

class QPlainTextEdit;

namespace tarvelo::ui {

// A fixed-size top-level window with a title bar, a close button and, if
// asked, a minimise button; never a maximise button. On Wayland the title
// bar is the program's own (ui/title_bar.h).
enum class MinimiseButton { No, Yes };
void makeFixedWindow(QWidget* window, const QString& title, Picture icon, MinimiseButton minimise);

// Centres a top-level window on the screen that it will appear on.
void centreOnScreen(QWidget* window);

// Ends the program when no watched window is showing any more: the main
// window closed and every information window closed or hidden. A minimised
// window is still showing.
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

// The message box of the program: its title, no icon, one OK button; modal.
void showMessage(QWidget* parent, const QString& text);

// Empties a text box and gives back all its memory. QPlainTextEdit::clear()
// keeps the capacity of the undo history, which a pasted text of megabytes
// grows to megabytes; a fresh document with the same text options does not.
void clearReleasingMemory(QPlainTextEdit* box);

// A label with a Click event: a press and release of the left button on it,
// or click() (a screen reader's press action).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

// A picture in a sunken border that takes the focus, as the layout's picture
// box does, and shows that it has it: the style's focus frame over the
// border, since the picture fills the inside.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A selection-only drop-down list whose field shows the list's own back and
// text colours (Base and Text), as the layout has it; Qt's styles paint a
// closed list's face from the button colour instead. The open list shows
// the same colours, whenever they change, and the name of the drop-down list
// to a screen reader.
// The wheel chooses only while the list has the focus, one item a notch, as
// the arrow keys do; over a list without the focus it changes nothing.
class ColouredComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override;
    // Makes the open list, with the colours, font and name; the list is not
    // needed to show the closed drop-down, so its window need not make it.
    void prepareOpenList();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_openListPrepared = false;
    int m_wheelTurn = 0;  // eighths of a degree short of a whole notch
};

// A menu bar that shows where the keyboard is in it: the item that Alt or
// F10 reaches is lit as an open menu's is. Qt's Fusion style lights an
// item only while its menu is open.
class KeyboardMenuBar : public QMenuBar {
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

    // What Alt pressed and released alone does: the bar takes the keyboard
    // and lights its first menu, or, when it has the keyboard already, gives
    // it back.
    void toggleAsAltDoes();

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

}  // namespace tarvelo::ui
