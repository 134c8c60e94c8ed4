#pragma once

#include <QWidget>

#include <string_view>

#include "ui/about_window_layout.h"

namespace tarvelo::ui {

// About the program: its author and the contact address.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // The layout, its controls and their Tab order: ui/about_window_layout.h.
    static constexpr std::string_view ObjectName = layout::AboutWindowForm.name;
    static constexpr auto TabOrder = layout::AboutWindowTabOrder;

    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
