#include "ui/controls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>

#include "ui/desktop.h"

namespace tarvelo::ui {

QFont layoutFont()
{
    QFont font(QStringLiteral("Liberation Sans"), 8);
    fitToLayoutMetrics(font);
    return font;
}

QLabel* captionLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption)
{
    auto* label = place(new QLabel(caption, parent), name, geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, QRect geometry)
{
    auto* box = place(new QPlainTextEdit(parent), name, geometry);
    box->setTabChangesFocus(true);
    box->setTabStopDistance(8 * QFontMetricsF(box->font()).averageCharWidth());
    return box;
}

void makeReadOnly(QPlainTextEdit* box)
{
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void chainTabOrder(QWidget* parent, std::span<const std::string_view> names)
{
    QWidget* previous = nullptr;
    for (const auto name : names) {
        const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        auto* next = parent->findChild<QWidget*>(objectName, Qt::FindDirectChildrenOnly);
        if (next == nullptr) {
            qFatal("chainTabOrder: %s has no control %s", qPrintable(parent->objectName()), qPrintable(objectName));
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        } else {
            next->setFocus();
        }
        previous = next;
    }
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor lightSchemeText()
{
    return {0x00, 0x00, 0x00};
}

QColor lightSchemeWindow()
{
    return {0xEF, 0xEF, 0xEF};
}

}  // namespace tarvelo::ui
