#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tarvelo::ui {

// The OK button of an information window: it hides the window, which keeps
// its place and contents for the next showing. Enter and Space press it only
// while it has the focus.
inline QPushButton* okButton(QWidget* window, const QString& caption, QRect geometry)
{
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QStringLiteral("Command1"));
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    QObject::connect(button, &QPushButton::clicked, window, &QWidget::hide);
    return button;
}

}  // namespace tarvelo::ui
