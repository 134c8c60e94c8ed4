#pragma once

#include <QWidget>

#include <array>
#include <string_view>

namespace tarvelo::ui {

// The help window: what the program does and how to use it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::string_view ObjectName = "Form3";
    static constexpr std::array<std::string_view, 2> TabOrder{"Text1", "Command1"};

    explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
