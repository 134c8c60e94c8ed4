#pragma once

#include <QWidget>

namespace tarvelo::ui {

// The maker's site and contact addresses, with the link to the download page.
class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);

private:
    void openDownloadPage();
};

}  // namespace tarvelo::ui
