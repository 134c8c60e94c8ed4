#include "ui/main_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/layout.h"
#include "ui/main_window_layout.h"
#include "ui/program_identity.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {
namespace {

// What «показать» found, for a screen reader.
QString foundText(std::span<const std::string_view> results)
{
    if (results.empty()) {
        return fromUtf8(layout::NothingFound);
    }
    QStringList entries;
    for (const auto entry : results) {
        entries << fromText(entry);
    }
    return fromUtf8(layout::ResultsFound).arg(entries.join(u", "));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    // The client area that the layout's twips describe lies below the menu bar.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("Form1ClientArea"));
    setCentralWidget(m_area);
    createMenuBar();
    createControls(m_area);
    makeFixedWindow(this, fromText(ProductName) + u' ' + fromText(ProductVersion), Picture::Program,
                    MinimiseButton::Yes);
    m_quitRule.watch(this);
    centreOnScreen(this);
    chainTabOrder(m_area, TabOrder);
    describeMenuBar(*menuBar(), MenuBarName, Menus);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls(QWidget* area)
{
    const QWidgetList built = layout::buildForm(area, layout::MainWindowForm, layout::MainWindowControls);
    describeForm(*area, layout::MainWindowForm, layout::MainWindowControls, built);

    m_status = layout::control<QLabel>(area, "Label5");
    m_status->setText(fromText(m_state.status()));

    m_symptomChoice = layout::control<ColouredComboBox>(area, "Combo1");
    for (const auto& symptom : SymptomTable) {
        m_symptomChoice->addItem(fromText(symptom.name));
    }
    m_symptomChoice->setCurrentIndex(-1);
    m_symptomChoice->setMaxVisibleItems(static_cast<int>(SymptomTable.size()));
    connect(m_symptomChoice, &QComboBox::activated, this, &MainWindow::symptomChosen);

    for (const auto& symptom : SymptomTable) {
        const int number = symptom.number;
        auto* box = layout::control<QCheckBox>(area, "Check" + std::to_string(number));
        box->setAccessibleName(fromUtf8(layout::FlagName).arg(fromText(symptom.name)));
        connect(box, &QCheckBox::clicked, this, [this, number] { flagClicked(number); });
        m_flagBoxes[static_cast<std::size_t>(number - 1)] = box;
    }

    m_symptomList = layout::control<QPlainTextEdit>(area, "Text1");

    m_showButton = layout::control<QPushButton>(area, "Command1");
    m_eraseAllButton = layout::control<QPushButton>(area, "Command2");
    connect(m_showButton, &QPushButton::clicked, this, &MainWindow::showClicked);
    connect(m_eraseAllButton, &QPushButton::clicked, this, &MainWindow::eraseAllClicked);

    m_results = layout::control<QListWidget>(area, "List3");
    connect(m_results, &QListWidget::itemSelectionChanged, this, &MainWindow::diseaseSelectionChanged);
    m_results->installEventFilter(this);

    m_notes = layout::control<QPlainTextEdit>(area, "Text2");
    connect(m_notes, &QPlainTextEdit::textChanged, this, &MainWindow::notesEdited);

    // Text3 and Text4: the program only writes them, for whoever reads the
    // window by name; the consultation keeps the code and the separator.
    m_codeBox = layout::control<QLineEdit>(area, "Text3");
    // The separator itself, CR LF, not the LF that a shown text would get.
    layout::control<QLineEdit>(area, "Text4")->setText(fromUtf8(Separator));
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (!m_painted) {
        // Posted now, it runs once the first frame is handed to the screen.
        m_painted = true;
        QTimer::singleShot(0, this, &MainWindow::completeAfterFirstFrame);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && m_results->count() > 0 && m_results->selectedItems().isEmpty()) {
            // The focus coming in makes the first entry current but leaves it
            // unselected, and Qt selects only where the cursor moves: Up, Home
            // and PgUp on the first entry, End and PgDn on the last, would
            // select nothing, and Down would pass the first entry by. With
            // nothing selected, these select the current entry instead, as a
            // list box of the desktop does.
            const int current = m_results->currentRow();
            const int last = m_results->count() - 1;
            bool staysPut = false;
            switch (key->key()) {
            case Qt::Key_Down:
                staysPut = true;
                break;
            case Qt::Key_Up:
            case Qt::Key_Home:
            case Qt::Key_PageUp:
                staysPut = current <= 0;
                break;
            case Qt::Key_End:
            case Qt::Key_PageDown:
                staysPut = current >= last;
                break;
            default:
                break;
            }
            if (staysPut) {
                m_results->setCurrentRow(std::clamp(current, 0, last));
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::completeAfterFirstFrame()
{
    for (std::size_t row = 0; row < DescriptionTable.size(); ++row) {
        descriptionPane(row);
    }
    m_symptomChoice->prepareOpenList();
}

QPlainTextEdit* MainWindow::descriptionPane(std::size_t row)
{
    const std::size_t index = paneIndexOfRow(row);
    if (m_descriptionPanes[index] != nullptr) {
        return m_descriptionPanes[index];
    }
    const auto& description = DescriptionTable[row];
    const std::string name = "Text" + std::to_string(paneNumberOfRow(row));
    auto look = isSetApart(row) ? layout::SetApartPane : layout::DescriptionPane;
    look.name = name;
    const QWidgetList built = layout::build(m_area, {&look, 1});
    describeControls({&look, 1}, built);
    auto* pane = static_cast<QPlainTextEdit*>(built.first());
    pane->setAccessibleName(pane->accessibleName().arg(fromText(description.entry)));
    pane->hide();
    pane->setPlainText(fromText(*description.text));
    // In the Tab order after the last flag and the panes of lower numbers.
    QWidget* before = m_flagBoxes.back();
    for (std::size_t lower = 0; lower < index; ++lower) {
        if (m_descriptionPanes[lower] != nullptr) {
            before = m_descriptionPanes[lower];
        }
    }
    setTabOrder(before, pane);
    m_descriptionPanes[index] = pane;
    return pane;
}

void MainWindow::showState()
{
    const auto& flags = m_state.flags();
    for (std::size_t i = 0; i < m_flagBoxes.size(); ++i) {
        m_flagBoxes[i]->setChecked(flags[i]);
    }
    const QString symptomList = fromText(m_state.symptomList());
    if (m_symptomList->toPlainText() != symptomList) {
        m_symptomList->setPlainText(symptomList);
    }
    m_codeBox->setText(fromText(m_state.code()));
    showResults();
    showVisibleDescription();
    // The user types the notes; the state only ever empties them.
    if (m_state.notes().empty() && !m_notes->document()->isEmpty()) {
        clearReleasingMemory(m_notes);
    }
    m_showButton->setEnabled(m_state.showEnabled());
    m_status->setText(fromText(m_state.status()));
}

void MainWindow::showResults()
{
    const auto results = m_state.results();
    // Before «показать», what the list is for; after, what it found.
    const QString description = m_state.showEnabled() ? fromUtf8(layout::ResultsPurpose) : foundText(results);
    if (m_results->accessibleDescription() != description) {
        m_results->setAccessibleDescription(description);
    }
    const bool same = std::cmp_equal(m_results->count(), results.size()) &&
                      std::ranges::all_of(results, [this, row = 0](std::string_view entry) mutable {
                          return m_results->item(row++)->text() == fromText(entry);
                      });
    if (same) {
        return;
    }
    // The program filling the list is no selection by the user.
    const QSignalBlocker blocker(m_results);
    m_results->clear();
    for (const auto entry : results) {
        m_results->addItem(fromText(entry));
    }
}

void MainWindow::showVisibleDescription()
{
    const auto visibleRow = m_state.visibleDescription();
    const std::size_t visible = visibleRow ? paneIndexOfRow(*visibleRow) : m_descriptionPanes.size();
    // Every pane hidden in the order of their numbers, then the one shown.
    for (std::size_t index = 0; index < m_descriptionPanes.size(); ++index) {
        if (index != visible && m_descriptionPanes[index] != nullptr) {
            m_descriptionPanes[index]->hide();
        }
    }
    if (visibleRow) {
        descriptionPane(*visibleRow)->show();
    }
}

void MainWindow::symptomChosen(int index)
{
    // Every pick in the open list counts, the item already shown included;
    // the keys and the wheel on the closed list report only a move.
    if (index < 0) {
        return;
    }
    m_state.ChooseSymptom(toText(m_symptomChoice->itemText(index)));
    showState();
}

void MainWindow::showClicked()
{
    // The button is disabled whenever showing is; a click cannot come then.
    (void)m_state.ShowDiagnoses();
    showResults();
    // Onto the results before the button disables itself: Qt would hand the
    // focus on to «всё стереть», where a second Enter erases everything.
    m_results->setFocus(Qt::OtherFocusReason);
    showState();
    announce(*m_results, foundText(m_state.results()));
}

void MainWindow::eraseAllClicked()
{
    m_state.EraseAll();
    showState();
}

void MainWindow::flagClicked(int number)
{
    (void)m_state.ToggleFlag(number);
    showState();
}

void MainWindow::diseaseSelectionChanged()
{
    const auto selected = m_results->selectedItems();
    m_state.ChooseDisease(selected.isEmpty() ? std::string() : toText(selected.first()->text()));
    showState();
}

void MainWindow::notesEdited()
{
    m_state.setNotes(toText(m_notes->toPlainText()));
}

}  // namespace tarvelo::ui
