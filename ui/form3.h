#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace tarvelo::ui {

// The help window.
class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
