#include "ui/toolkit.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "ui/desktop.h"
#include "ui/pictures.h"
#include "ui/program_identity.h"
#include "ui/shown_text.h"
#include "ui/title_bar.h"

namespace tarvelo::ui {

void makeFixedWindow(QWidget* window, const QString& title, Picture icon, MinimiseButton minimise)
{
    // Where the title bar is the program's own, the flags would go unheard.
    const bool ownTitleBar = drawsOwnTitleBar();
    if (!ownTitleBar) {
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint;
        if (minimise == MinimiseButton::Yes) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        window->setWindowFlags(flags);
    }
    window->setWindowTitle(title);
    window->setWindowIcon(pictureIcon(icon));
    // A window with a layout (the main window's menu bar and client area)
    // takes the size that the layout asks, and no other.
    if (auto* layout = window->layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (ownTitleBar) {
        addTitleBar(window, minimise);
    }
}

void centreOnScreen(QWidget* window)
{
    if (auto* layout = window->layout()) {
        layout->activate();
    }
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // A window's place is that of its frame's outer corner.
    const QSize size = window->size().grownBy(frameBeforeShowing(window));
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

void QuitRule::watch(QWidget* window)
{
    std::erase_if(m_windows, [](const auto& w) { return w.isNull(); });
    m_windows.emplace_back(window);
    window->installEventFilter(this);
}

bool QuitRule::anyShowing() const
{
    return std::ranges::any_of(m_windows, [](const auto& window) { return !window.isNull() && window->isVisible(); });
}

bool QuitRule::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous hide is a minimise: the window is still showing.
    if (event->type() == QEvent::Hide && !event->spontaneous() && !anyShowing()) {
        emit noWindowShowing();
    }
    return QObject::eventFilter(watched, event);
}

void showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, fromText(ProductName), text, QMessageBox::Ok, parent);
    if (drawsOwnTitleBar()) {
        addTitleBar(&box, MinimiseButton::No);
    }
    box.exec();
}

void clearReleasingMemory(QPlainTextEdit* box)
{
    QTextDocument* old = box->document();
    auto* fresh = new QTextDocument(box);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());  // tab stops, wrapping
    fresh->setUndoRedoEnabled(old->isUndoRedoEnabled());
    // The box deletes a document that it made itself; one of ours it keeps.
    const bool ours = old->parent() == box;
    box->setDocument(fresh);
    if (ours) {
        delete old;
    }
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) {
        emit clicked();
    }
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        // Styles draw it only once the keyboard has moved the focus; here the
        // window gives the picture the focus when it opens.
        option.state |= QStyle::State_KeyboardFocusChange;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
}

void PictureBox::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    update();
}

void ColouredComboBox::showPopup()
{
    prepareOpenList();
    QComboBox::showPopup();
}

void ColouredComboBox::prepareOpenList()
{
    if (m_openListPrepared) {
        return;
    }
    m_openListPrepared = true;
    // A plain list rather than the style's menu look, which would take the
    // menu's palette.
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setPalette(palette());
    // A window of its own, which would otherwise take the application's font.
    view()->setFont(font());
    view()->setAccessibleName(accessibleName());
}

void ColouredComboBox::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().brush(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    option.palette.setBrush(QPalette::ButtonText, palette().brush(QPalette::Text));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ColouredComboBox::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // A fine-stepping wheel or a touchpad sends fractions of a notch; Qt
    // would move an item for each of them.
    constexpr int Notch = 120;
    m_wheelTurn += event->angleDelta().y();
    while (std::abs(m_wheelTurn) >= Notch) {
        const int step = m_wheelTurn > 0 ? Notch : -Notch;
        m_wheelTurn -= step;
        QWheelEvent notch(event->position(), event->globalPosition(), QPoint(), QPoint(0, step), event->buttons(),
                          event->modifiers(), Qt::NoScrollPhase, event->inverted(), Qt::MouseEventNotSynthesized,
                          event->pointingDevice());
        QComboBox::wheelEvent(&notch);
    }
    event->accept();
}

void ColouredComboBox::focusOutEvent(QFocusEvent* event)
{
    m_wheelTurn = 0;
    QComboBox::focusOutEvent(event);
}

void ColouredComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // The open list is a window of its own, which would keep the colours
    // that it was given.
    if (event->type() == QEvent::PaletteChange && m_openListPrepared) {
        view()->setPalette(palette());
    }
}

void KeyboardMenuBar::toggleAsAltDoes()
{
    // Qt has no call for it: the bar learns of Alt from the key events that
    // reach its window, so it is told of a lone Alt as of a real one. Each
    // carries the modifiers held before it, as a keyboard's do.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window(), &release);
}

void KeyboardMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenuBar::initStyleOption(option, action);
    // The bar holds the focus while the keyboard moves in it.
    if (hasFocus() && option->state.testFlag(QStyle::State_Selected)) {
        option->state |= QStyle::State_Sunken;
    }
}

}  // namespace tarvelo::ui
