#include "ui/toolkit.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QProcess>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include "ui/program_identity.h"
#include "ui/title_bar.h"

namespace tarvelo::ui {

QString fromText(std::string_view utf8)
{
    auto text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string toText(const QString& shown)
{
    QByteArray utf8 = shown.toUtf8();
    utf8.replace("\n", "\r\n");
    return utf8.toStdString();
}

void setUpFonts()
{
    // The layout's twips were drawn for a narrow 8-point sans serif; Qt's
    // default on Linux is wider and would cut three headings of the main
    // window. The fonts that two windows name are mapped to the same face.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void makeFixedWindow(QWidget* window, const QString& title, const QString& iconPath, MinimiseButton minimise)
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
    window->setWindowIcon(QIcon(iconPath));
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
    const QSize size = window->size();
    window->move(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2);
}

void showInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void QuitRule::watch(QWidget* window)
{
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(), [](const auto& w) { return w.isNull(); }),
                    m_windows.end());
    m_windows.emplace_back(window);
    window->installEventFilter(this);
}

bool QuitRule::anyShowing() const
{
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [](const auto& window) { return !window.isNull() && window->isVisible(); });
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
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(ProductName), text, QMessageBox::Ok, parent);
    if (drawsOwnTitleBar()) {
        addTitleBar(&box, MinimiseButton::No);
    }
    box.exec();
}

QLabel* captionLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

bool startProgram(const QString& program, const QString& argument)
{
    return QProcess::startDetached(program, {argument});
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

}  // namespace tarvelo::ui
