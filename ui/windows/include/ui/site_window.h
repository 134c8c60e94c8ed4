#pragma once

#include <QPoint>
#include <QWidget>

#include <string_view>

#include "ui/site_window_layout.h"

namespace tarvelo::ui {

// The maker's site and contact addresses, with the link to the download page.
class SiteWindow : public QWidget {
    Q_OBJECT
public:
    // The layout, its controls and their Tab order: ui/site_window_layout.h.
    static constexpr std::string_view ObjectName = layout::SiteWindowForm.name;
    static constexpr auto TabOrder = layout::SiteWindowTabOrder;
    // The fingertip of the link's pointing-hand cursor, in its 32 x 32 picture.
    static constexpr QPoint HandHotSpot{9, 1};

    explicit SiteWindow(QWidget* parent = nullptr);

private:
    void openDownloadPage();
};

}  // namespace tarvelo::ui
