#include "ui/info_window.h"

namespace tarvelo::ui {

QPushButton* okButton(QWidget* window, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QStringLiteral("Command1"));
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::hide);
    return button;
}

void showInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tarvelo::ui
