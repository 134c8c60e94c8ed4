#pragma once

#include <QWidget>

#include <array>
#include <string_view>

namespace tarvelo::ui {

// About the program: its author and the contact address.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::string_view ObjectName = "Form5";
    static constexpr std::array<std::string_view, 2> TabOrder{"Picture1", "Command1"};

    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
