#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace tarvelo::ui {

// The help window.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
