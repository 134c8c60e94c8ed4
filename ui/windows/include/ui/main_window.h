#pragma once

#include <QMainWindow>

#include <array>
#include <string_view>

#include "core/consultation.h"
#include "ui/about_window.h"
#include "ui/description_panes.h"
#include "ui/help_window.h"
#include "ui/info_window.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_menu.h"
#include "ui/site_window.h"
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
// information windows. Its source is in two parts by what they do:
// main_window.cpp the controls and the consultation, main_window_menu.cpp
// the menu bar and its commands. Each user action runs one operation of the
// consultation, and showState() then shows the whole state in the controls.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window's layout, its controls and their Tab order are in
    // ui/main_window_layout.h.
    static constexpr std::string_view ObjectName = layout::MainWindowForm.name;
    static constexpr auto TabOrder = layout::MainWindowTabOrder;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    [[nodiscard]] const ConsultationState& state() const { return m_state; }
    // Tells when the program should end: this window closed and no
    // information window showing.
    [[nodiscard]] QuitRule& quitRule() { return m_quitRule; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(QWidget* area);
    void createMenuBar();
    // What the first frame does not show is made once it is done: the
    // description panes (or one of them at once, when it is needed before)
    // and the drop-down's open list.
    void completeAfterFirstFrame();
    QPlainTextEdit* descriptionPane(std::size_t row);

    void showState();
    void showResults();
    void showVisibleDescription();

    void symptomChosen(int index);
    void showClicked();
    void eraseAllClicked();
    void flagClicked(int number);
    void diseaseSelectionChanged();
    void notesEdited();

    void runMenuCommand(MenuCommand command);

    ConsultationState m_state;
    QuitRule m_quitRule;
    InfoWindowSlot<HelpWindow> m_help{m_quitRule};
    InfoWindowSlot<SiteWindow> m_site{m_quitRule};
    InfoWindowSlot<AboutWindow> m_about{m_quitRule};

    QWidget* m_area = nullptr;                                  // the client area, below the menu bar
    ColouredComboBox* m_symptomChoice = nullptr;                // Combo1
    QPlainTextEdit* m_symptomList = nullptr;                    // Text1
    std::array<QCheckBox*, SymptomTable.size()> m_flagBoxes{};  // Check1 to Check8
    QPushButton* m_showButton = nullptr;                        // Command1
    QPushButton* m_eraseAllButton = nullptr;                    // Command2
    QListWidget* m_results = nullptr;                           // List3
    QPlainTextEdit* m_notes = nullptr;                          // Text2
    // The description panes by number, from Text<FirstPaneNumber>; null until built.
    std::array<QPlainTextEdit*, PaneCount> m_descriptionPanes{};
    QLineEdit* m_codeBox = nullptr;  // Text3, hidden: the code for whoever reads the window
    QLabel* m_status = nullptr;      // Label5

    bool m_painted = false;
};

}  // namespace tarvelo::ui
