#include "ui/controls.h"

#include <QWidget>

#include "ui/desktop.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {

QFont layoutFont()
{
    QFont font(QStringLiteral("Liberation Sans"), 8);
    fitToLayoutMetrics(font);
    return font;
}

QFont namedFont(const QString& family, double points, bool bold)
{
    QFont font = family == u"MS Sans Serif" ? layoutFont() : QFont(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void chainTabOrder(QWidget* parent, std::span<const std::string_view> names)
{
    QWidget* previous = nullptr;
    for (const auto name : names) {
        const QString objectName = fromUtf8(name);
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

}  // namespace tarvelo::ui
