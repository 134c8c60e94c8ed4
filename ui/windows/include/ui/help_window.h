#pragma once

#include <QWidget>

#include <string_view>

#include "ui/help_window_layout.h"

namespace tarvelo::ui {

// The help window: what the program does and how to use it.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // The layout, its controls and their Tab order: ui/help_window_layout.h.
    static constexpr std::string_view ObjectName = layout::HelpWindowForm.name;
    static constexpr auto TabOrder = layout::HelpWindowTabOrder;

    explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace tarvelo::ui
