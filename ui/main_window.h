#pragma once

#include <QMainWindow>

#include <array>

#include "core/consultation.h"
#include "ui/help_window.h"
#include "ui/site_window.h"
#include "ui/about_window.h"
#include "ui/toolkit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tarvelo::ui {

// The main window: the whole consultation, and the menu bar that opens the
// information windows.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    [[nodiscard]] const ConsultationState& state() const { return m_state; }
    // Tells when the program should end: this window closed and no
    // information window showing.
    [[nodiscard]] QuitRule& quitRule() { return m_quitRule; }

private:
    void createControls(QWidget* area);
    void createMenuBar();
    void setTabOrder();

    void symptomChosen(int index);
    void showClicked();
    void eraseAllClicked();
    void flagClicked(int number);
    void diseaseSelectionChanged();
    void notesEdited();
    void showVisibleDescription();

    void showUpdateNotice();

    ConsultationState m_state;
    QuitRule m_quitRule;
    InfoWindowSlot<HelpWindow> m_help{m_quitRule};
    InfoWindowSlot<SiteWindow> m_site{m_quitRule};
    InfoWindowSlot<AboutWindow> m_about{m_quitRule};

    QComboBox* m_symptomChoice = nullptr;
    QPlainTextEdit* m_symptomList = nullptr;
    std::array<QCheckBox*, SymptomTable.size()> m_flagBoxes{};
    QPushButton* m_showButton = nullptr;
    QPushButton* m_eraseAllButton = nullptr;
    QListWidget* m_results = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    std::array<QPlainTextEdit*, DescriptionTable.size()> m_descriptionPanes{};  // Text6 to Text17
    QLineEdit* m_codeBox = nullptr;
    QLineEdit* m_separatorBox = nullptr;
    QLabel* m_status = nullptr;

    int m_chosenSymptomIndex = -1;  // the drop-down list's last selection
    bool m_showingState = false;    // the program itself is changing controls
};

}  // namespace tarvelo::ui
