#pragma once

#include <QWidget>

namespace tarvelo::ui {

// About the program.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
