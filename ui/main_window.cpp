#include "ui/main_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/program_identity.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {
namespace {

// Where the description panes lie, all of them, over the notes pane.
constexpr QRect PaneRect = twipsRect(3360, 240, 5175, 4815);

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    // The client area that the layout's twips describe lies below the menu bar.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("Form1ClientArea"));
    m_area->setFixedSize(pixelsFromTwips(8790), pixelsFromTwips(5715));
    setCentralWidget(m_area);
    createMenuBar();
    createControls(m_area);
    makeFixedWindow(this, fromText(ProductName) + u' ' + fromText(ProductVersion), Picture::Program,
                    MinimiseButton::Yes);
    m_quitRule.watch(this);
    centreOnScreen(this);
    chainTabOrder(m_area, TabOrder);
    describeMainWindow(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls(QWidget* area)
{
    // Created bottom to top: a later sibling lies above an earlier one.
    auto* frame = place(new QFrame(area), "Shape1", twipsRect(120, 0, 8535, 5655));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);

    captionLabel(area, "Label3", twipsRect(1200, 0, 855, 255), QStringLiteral("симптом"));
    captionLabel(area, "Label4", twipsRect(840, 600, 1575, 255), QStringLiteral("список симптомов"));
    captionLabel(area, "Label2", twipsRect(720, 3600, 2055, 255), QStringLiteral("возможное заболевание"));
    captionLabel(area, "Label1", twipsRect(3600, 0, 4575, 255),
                 QStringLiteral("подробные сведения, симптомы возможного заболевания"));
    m_status = captionLabel(area, "Label5", twipsRect(600, 5280, 7455, 255), fromText(m_state.status()));
    m_status->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_status->setAlignment(Qt::AlignCenter);
    setColour(m_status, QPalette::WindowText, QColor(0xFF, 0x00, 0xFF));

    m_symptomChoice = place(new ColouredComboBox(area), "Combo1", twipsRect(240, 240, 3015, 315));
    for (const auto& symptom : SymptomTable) {
        m_symptomChoice->addItem(fromText(symptom.name));
    }
    m_symptomChoice->setCurrentIndex(-1);
    m_symptomChoice->setMaxVisibleItems(static_cast<int>(SymptomTable.size()));
    m_symptomChoice->setToolTip(QStringLiteral("выберите симтомы"));
    // Qt's wheel focus would let a wheel turned over the drop-down take the
    // focus and choose at once; it chooses only once the list has the focus.
    m_symptomChoice->setFocusPolicy(Qt::StrongFocus);
    {
        QPalette palette = m_symptomChoice->palette();
        const QColor text = palette.color(QPalette::ToolTipBase);
        palette.setColor(QPalette::Base, QColor(0x80, 0x80, 0xFF));
        palette.setColor(QPalette::Text, text);
        m_symptomChoice->setPalette(palette);
    }
    connect(m_symptomChoice, &QComboBox::activated, this, &MainWindow::symptomChosen);

    // The flags lie wholly under Text1: unseen and out of the mouse's reach,
    // but the keyboard reaches them.
    for (int i = 0; i < SymptomCount; ++i) {
        const int number = i + 1;
        const QString caption = number == 1 ? QStringLiteral("1") : QStringLiteral("Check%1").arg(number);
        auto* box = new QCheckBox(caption, area);
        box->setObjectName(QStringLiteral("Check%1").arg(number));
        box->setGeometry(twipsRect(2280, 960 + 240 * i, 855, 195));
        connect(box, &QCheckBox::clicked, this, [this, number] { flagClicked(number); });
        m_flagBoxes[static_cast<std::size_t>(i)] = box;
    }

    m_symptomList = textBox(area, "Text1", twipsRect(240, 840, 3015, 2175));
    makeReadOnly(m_symptomList);
    m_symptomList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_symptomList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColour(m_symptomList, QPalette::Base, QColor(0x80, 0xFF, 0x80));
    setColour(m_symptomList, QPalette::Text, lightSchemeText());
    m_symptomList->setToolTip(QStringLiteral("список реальных симптомов"));
    m_symptomList->setAutoFillBackground(true);

    m_showButton =
        place(new QPushButton(QStringLiteral("показать"), area), "Command1", twipsRect(240, 3120, 1215, 375));
    m_showButton->setToolTip(QStringLiteral("поиск заболевания"));
    m_eraseAllButton =
        place(new QPushButton(QStringLiteral("всё стереть"), area), "Command2", twipsRect(2040, 3120, 1215, 375));
    m_eraseAllButton->setToolTip(QStringLiteral("поиск сначала"));
    for (auto* button : {m_showButton, m_eraseAllButton}) {
        // Enter presses the focused button; outside a dialog no button is
        // ever the default one.
        button->setAutoDefault(true);
    }
    connect(m_showButton, &QPushButton::clicked, this, &MainWindow::showClicked);
    connect(m_eraseAllButton, &QPushButton::clicked, this, &MainWindow::eraseAllClicked);

    m_results = place(new QListWidget(area), "List3", twipsRect(240, 3840, 3015, 1230));
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setSortingEnabled(false);
    setColour(m_results, QPalette::Base, QColor(0xFF, 0x80, 0x80));
    setColour(m_results, QPalette::Text, lightSchemeText());
    m_results->setToolTip(QStringLiteral("похожее заболевание"));
    connect(m_results, &QListWidget::itemSelectionChanged, this, &MainWindow::diseaseSelectionChanged);
    m_results->installEventFilter(this);

    m_notes = textBox(area, "Text2", PaneRect);
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &MainWindow::notesEdited);

    // Text3 and Text4 are the layout's hidden holders of the code and the
    // separator. The program only writes them: the consultation keeps both
    // itself. They stay as controls of those names because what reads the
    // window by name (the tests, a screen reader's user walking the tree)
    // finds the code there, as in the layout.
    m_codeBox = place(new QLineEdit(area), "Text3", twipsRect(2040, 4560, 975, 285));
    auto* separatorBox = place(new QLineEdit(area), "Text4", twipsRect(2880, 3480, 255, 285));
    // The separator itself, CR LF, not the LF that a shown text would get.
    separatorBox->setText(QString::fromUtf8(Separator.data(), static_cast<qsizetype>(Separator.size())));
    for (auto* holder : {m_codeBox, separatorBox}) {
        holder->setFocusPolicy(Qt::NoFocus);
        holder->hide();
    }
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
    // The focus coming in makes the first entry current but leaves it
    // unselected; the first Down then would pass it by. With nothing
    // selected, Down selects the current entry instead.
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && m_results->count() > 0 &&
            m_results->selectedItems().isEmpty()) {
            m_results->setCurrentRow(std::max(0, m_results->currentRow()));
            return true;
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
    const int number = description.pane;
    const bool setApart = description.look == PaneLook::SetApart;
    const QByteArray name = "Text" + QByteArray::number(number);
    auto* pane = textBox(m_area, name.constData(), PaneRect);
    pane->hide();
    makeReadOnly(pane);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setPlainText(fromText(*description.text));
    if (setApart) {
        setColour(pane, QPalette::Base, pane->palette().color(QPalette::HighlightedText));
        setColour(pane, QPalette::Text, lightSchemeText());
        pane->setToolTip(QStringLiteral("описание заболевания, симптомы, лечение."));
    }
    // In the Tab order after the last flag and the panes of lower numbers.
    QWidget* before = m_flagBoxes.back();
    for (std::size_t lower = 0; lower < index; ++lower) {
        if (m_descriptionPanes[lower] != nullptr) {
            before = m_descriptionPanes[lower];
        }
    }
    setTabOrder(before, pane);
    m_descriptionPanes[index] = pane;
    describeDescriptionPane(*pane, description.entry, setApart);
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
    describeResults(*m_results, results, !m_state.showEnabled());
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
    announceResults(*m_results, m_state.results());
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
