#include "ui/title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>

namespace tarvelo::ui {
namespace {

constexpr int ButtonWidth = 22;
constexpr int ButtonHeight = 18;
constexpr int Spacing = 3;
constexpr int IconSize = 16;

QColor barColour(const QWidget* bar, bool text)
{
    const QPalette& palette = bar->palette();
    if (bar->isActiveWindow()) {
        return palette.color(QPalette::Active, text ? QPalette::HighlightedText : QPalette::Highlight);
    }
    return palette.color(QPalette::Inactive, text ? QPalette::WindowText : QPalette::Window);
}

}  // namespace

bool drawsOwnTitleBar()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void addTitleBar(QWidget* window, MinimiseButton minimise)
{
    // Only the type and Frameless: Qt drops Frameless from a window that asks
    // for a minimise button.
    const Qt::WindowType type = window->windowType() == Qt::Dialog ? Qt::Dialog : Qt::Window;
    window->setWindowFlags(type | Qt::FramelessWindowHint);
    auto* bar = new TitleBar(window, minimise);
    if (window->layout() != nullptr) {
        // The layout places the contents within the contents margins and
        // sizes the window to hold them.
        QMargins margins = window->contentsMargins();
        margins.setTop(margins.top() + TitleBar::Height);
        window->setContentsMargins(margins);
    } else {
        for (auto* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child != bar && !child->isWindow()) {
                child->move(child->pos() + QPoint(0, TitleBar::Height));
            }
        }
        window->setFixedSize(window->width(), window->height() + TitleBar::Height);
    }
    bar->setGeometry(0, 0, window->width(), TitleBar::Height);
    bar->raise();
}

TitleBar::TitleBar(QWidget* window, MinimiseButton minimise) : QWidget(window)
{
    setObjectName(QStringLiteral("TitleBar"));
    setAccessibleName(QStringLiteral("заголовок окна"));
    setFocusPolicy(Qt::NoFocus);
    if (minimise == MinimiseButton::Yes) {
        auto* minimise = new TitleBarButton(TitleBarButton::Glyph::Minimise, this);
        minimise->setObjectName(QStringLiteral("TitleBarMinimise"));
        minimise->setAccessibleName(QStringLiteral("свернуть"));
        connect(minimise, &QAbstractButton::clicked, window, &QWidget::showMinimized);
    }
    auto* close = new TitleBarButton(TitleBarButton::Glyph::Close, this);
    close->setObjectName(QStringLiteral("TitleBarClose"));
    close->setAccessibleName(QStringLiteral("закрыть"));
    connect(close, &QAbstractButton::clicked, window, &QWidget::close);
    window->installEventFilter(this);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(0, 0, parentWidget()->width(), Height);
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::resizeEvent(QResizeEvent* /*event*/)
{
    // Close at the right edge, minimise to its left.
    int right = width() - Spacing;
    for (const auto* name : {"TitleBarClose", "TitleBarMinimise"}) {
        if (auto* button = findChild<QAbstractButton*>(QString::fromLatin1(name))) {
            button->setGeometry(right - ButtonWidth, (Height - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
            right -= ButtonWidth + Spacing;
        }
    }
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // The compositor moves the window; a client cannot place itself.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        window()->windowHandle()->startSystemMove();
    }
    QWidget::mousePressEvent(event);
}

void TitleBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), barColour(this, false));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    int left = Spacing + 1;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        icon.paint(&painter, left, (height() - IconSize) / 2, IconSize, IconSize);
        left += IconSize + Spacing * 2;
    }
    int right = width() - Spacing;
    for (const auto* child : findChildren<QAbstractButton*>()) {
        right = std::min(right, child->x() - Spacing);
    }
    QFont font = this->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(barColour(this, true));
    const QRect titleRect(left, 0, std::max(0, right - left), height());
    const QString title = painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, titleRect.width());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

TitleBarButton::TitleBarButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TitleBarButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QWidget* bar = parentWidget();
    const QColor text = barColour(bar, true);
    if (isDown() || underMouse()) {
        QColor shade = text;
        shade.setAlpha(isDown() ? 96 : 48);
        painter.fillRect(rect(), shade);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 2));
    // An 8 x 8 cross or bar in the middle.
    const QRectF glyph(QPointF(width() / 2.0 - 4, height() / 2.0 - 4), QSizeF(8, 8));
    if (m_glyph == Glyph::Minimise) {
        painter.drawLine(glyph.bottomLeft(), glyph.bottomRight());
    } else {
        painter.drawLine(glyph.topLeft(), glyph.bottomRight());
        painter.drawLine(glyph.bottomLeft(), glyph.topRight());
    }
}

}  // namespace tarvelo::ui
