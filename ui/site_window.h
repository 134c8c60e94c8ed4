#pragma once

#include <QPoint>
#include <QWidget>

#include <array>
#include <string_view>

namespace tarvelo::ui {

// The maker's site and contact addresses, with the link to the download page.
class SiteWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr std::string_view ObjectName = "Form4";
    // The link, Label4, is for the mouse alone.
    static constexpr std::array<std::string_view, 3> TabOrder{"Text1", "Text2", "Command1"};
    // The fingertip of the link's pointing-hand cursor, in its 32 x 32 picture.
    static constexpr QPoint HandHotSpot{9, 1};

    explicit SiteWindow(QWidget* parent = nullptr);

private:
    void openDownloadPage();
};

}  // namespace tarvelo::ui
