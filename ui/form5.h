#pragma once

#include <QWidget>

namespace tarvelo::ui {

// About the program.
class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
