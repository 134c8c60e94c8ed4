#pragma once

#include <QWidget>

namespace tarvelo::ui {

// The maker's site and contact addresses, with the link to the download page.
class SiteWindow : public QWidget {
    Q_OBJECT
public:
    explicit SiteWindow(QWidget* parent = nullptr);

private:
    void openDownloadPage();
};

}  // namespace tarvelo::ui
