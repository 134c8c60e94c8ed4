#pragma once

#include <QMainWindow>

#include <array>

#include "core/consultation.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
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
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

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
    InfoWindowSlot<Form3> m_help{m_quitRule};
    InfoWindowSlot<Form4> m_site{m_quitRule};
    InfoWindowSlot<Form5> m_about{m_quitRule};

    QComboBox* m_combo1 = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    std::array<QCheckBox*, SymptomTable.size()> m_checks{};
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QListWidget* m_list3 = nullptr;
    QPlainTextEdit* m_text2 = nullptr;
    std::array<QPlainTextEdit*, DescriptionTable.size()> m_panes{};  // Text6 to Text17
    QLineEdit* m_text3 = nullptr;
    QLineEdit* m_text4 = nullptr;
    QLabel* m_label5 = nullptr;

    int m_chosenSymptomIndex = -1;  // the drop-down list's last selection
    bool m_showingState = false;    // the program itself is changing controls
};

}  // namespace tarvelo::ui
