#include "ui/info_window.h"

#include "ui/layout.h"

namespace tarvelo::ui {

void connectOkButton(QWidget* window)
{
    auto* button = layout::control<QPushButton>(window, "Command1");
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::hide);
}

void showInFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tarvelo::ui
