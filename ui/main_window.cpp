#include "ui/main_window.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "ui/accessibility.h"
#include "ui/program_identity.h"

namespace tarvelo::ui {
namespace {

// Pane number (Text6 to Text17) of each DescriptionTable row, in its order.
constexpr std::array<int, DescriptionTable.size()> PaneOfRow = {16, 15, 14, 13, 12, 11, 9, 10, 8, 7, 6, 17};
constexpr int FirstPane = 6;

template <typename Widget> Widget* place(Widget* widget, const char* name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QPlainTextEdit* textBox(QWidget* parent, const char* name, QRect geometry)
{
    auto* box = place(new QPlainTextEdit(parent), name, geometry);
    box->setTabChangesFocus(true);
    // Tab stops every eight average characters, as the target desktop's text
    // boxes have them; Qt's 80 pixels tear the dotted lists apart.
    box->setTabStopDistance(8 * QFontMetricsF(box->font()).averageCharWidth());
    return box;
}

void makeReadOnly(QPlainTextEdit* box)
{
    box->setReadOnly(true);
    // Read-only still means scroll and select from the keyboard too.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The client area that the layout's twips describe lies below the menu bar.
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("Form1ClientArea"));
    area->setFixedSize(twips(8790), twips(5715));
    setCentralWidget(area);
    createMenuBar();
    createControls(area);
    setTabOrder();
    makeFixedWindow(this, QString::fromUtf8(ProductName) + u' ' + QString::fromUtf8(ProductVersion),
                    QStringLiteral(":/icons/tarvelo.xpm"), MinimiseButton::Yes);
    m_quitRule.watch(this);
    centreOnScreen(this);
    m_symptomChoice->setFocus();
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
    m_status = captionLabel(area, "Label5", twipsRect(600, 5280, 7455, 255), QString());
    m_status->setText(fromText(ReadyPrompt));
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
    {
        QPalette palette = m_symptomChoice->palette();
        const QColor text = palette.color(QPalette::ToolTipBase);
        palette.setColor(QPalette::Base, QColor(0x80, 0x80, 0xFF));
        palette.setColor(QPalette::Text, text);
        m_symptomChoice->setPalette(palette);
        // The open list shows the same colours, as a plain list rather than
        // the style's menu look, which takes the menu's palette.
        m_symptomChoice->setItemDelegate(new QStyledItemDelegate(m_symptomChoice));
        m_symptomChoice->view()->setPalette(palette);
    }
    connect(m_symptomChoice, &QComboBox::activated, this, &MainWindow::symptomChosen);

    // The flags lie wholly under Text1: unseen and out of the mouse's reach,
    // but the keyboard reaches them.
    for (int i = 0; i < SymptomCount; ++i) {
        const int number = i + 1;
        const QString caption = number == 1 ? QStringLiteral("1") : QStringLiteral("Check%1").arg(number);
        auto* check = new QCheckBox(caption, area);
        check->setObjectName(QStringLiteral("Check%1").arg(number));
        check->setGeometry(twipsRect(2280, 960 + 240 * i, 855, 195));
        connect(check, &QCheckBox::clicked, this, [this, number] { flagClicked(number); });
        m_flagBoxes[static_cast<std::size_t>(i)] = check;
    }

    m_symptomList = textBox(area, "Text1", twipsRect(240, 840, 3015, 2175));
    makeReadOnly(m_symptomList);
    m_symptomList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_symptomList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColour(m_symptomList, QPalette::Base, QColor(0x80, 0xFF, 0x80));
    m_symptomList->setToolTip(QStringLiteral("список реальных симптомов"));

    m_showButton = place(new QPushButton(QStringLiteral("показать"), area), "Command1", twipsRect(240, 3120, 1215, 375));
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
    m_results->setToolTip(QStringLiteral("похожее заболевание"));
    connect(m_results, &QListWidget::itemSelectionChanged, this, &MainWindow::diseaseSelectionChanged);

    m_notes = textBox(area, "Text2", twipsRect(3360, 240, 5175, 4815));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &MainWindow::notesEdited);

    // The description panes lie above the notes pane, all on one rectangle;
    // each is filled once, here.
    for (std::size_t i = 0; i < m_descriptionPanes.size(); ++i) {
        const int number = FirstPane + static_cast<int>(i);
        auto* pane = textBox(area, "", twipsRect(3360, 240, 5175, 4815));
        pane->setObjectName(QStringLiteral("Text%1").arg(number));
        makeReadOnly(pane);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane->hide();
        m_descriptionPanes[i] = pane;
    }
    for (std::size_t row = 0; row < DescriptionTable.size(); ++row) {
        m_descriptionPanes[static_cast<std::size_t>(PaneOfRow[row] - FirstPane)]->setPlainText(
            fromText(*DescriptionTable[row].text));
    }
    auto* poisoningPane = m_descriptionPanes.back();
    setColour(poisoningPane, QPalette::Base, poisoningPane->palette().color(QPalette::HighlightedText));
    poisoningPane->setToolTip(QStringLiteral("описание заболевания, симптомы, лечение."));

    m_codeBox = place(new QLineEdit(area), "Text3", twipsRect(2040, 4560, 975, 285));
    m_separatorBox = place(new QLineEdit(area), "Text4", twipsRect(2880, 3480, 255, 285));
    // The separator itself, CR LF, not the LF that a shown text would get.
    m_separatorBox->setText(QString::fromUtf8(Separator.data(), static_cast<qsizetype>(Separator.size())));
    for (auto* holder : {m_codeBox, m_separatorBox}) {
        holder->setFocusPolicy(Qt::NoFocus);
        holder->hide();
    }
}

void MainWindow::setTabOrder()
{
    std::vector<QWidget*> order = {m_symptomChoice, m_symptomList, m_showButton, m_eraseAllButton, m_results, m_notes};
    order.insert(order.end(), m_flagBoxes.begin(), m_flagBoxes.end());
    order.insert(order.end(), m_descriptionPanes.begin(), m_descriptionPanes.end());
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void MainWindow::symptomChosen(int index)
{
    // Picking the item already selected is no change of selection.
    if (index < 0 || index == m_chosenSymptomIndex) {
        return;
    }
    m_chosenSymptomIndex = index;
    m_state.ChooseSymptom(toText(m_symptomChoice->itemText(index)));
    for (std::size_t i = 0; i < m_flagBoxes.size(); ++i) {
        if (m_state.flags()[i] && !m_flagBoxes[i]->isChecked()) {
            m_flagBoxes[i]->setChecked(true);
        }
    }
    m_symptomList->setPlainText(fromText(m_state.symptomList()));
}

void MainWindow::showClicked()
{
    if (!m_state.ShowDiagnoses()) {
        return;
    }
    m_status->setText(fromText(m_state.status()));
    m_codeBox->setText(fromText(m_state.code()));
    const QSignalBlocker blocker(m_results);
    for (const auto entry : m_state.results()) {
        m_results->addItem(fromText(entry));
    }
    m_showButton->setEnabled(false);
}

void MainWindow::eraseAllClicked()
{
    m_state.EraseAll();
    m_showingState = true;
    m_symptomList->clear();
    clearReleasingMemory(m_notes);
    m_codeBox->clear();
    {
        const QSignalBlocker blocker(m_results);
        m_results->clear();
    }
    for (auto* check : m_flagBoxes) {
        check->setChecked(false);
    }
    for (auto* pane : m_descriptionPanes) {
        pane->hide();
    }
    m_showButton->setEnabled(true);
    m_status->setText(fromText(m_state.status()));
    m_showingState = false;
}

void MainWindow::flagClicked(int number)
{
    if (m_state.ToggleFlag(number)) {
        m_flagBoxes[static_cast<std::size_t>(number - 1)]->setChecked(m_state.flag(number));
    }
}

void MainWindow::diseaseSelectionChanged()
{
    const auto selected = m_results->selectedItems();
    m_state.ChooseDisease(selected.isEmpty() ? std::string() : toText(selected.first()->text()));
    showVisibleDescription();
}

void MainWindow::showVisibleDescription()
{
    for (auto* pane : m_descriptionPanes) {
        pane->hide();
    }
    if (const auto row = m_state.visibleDescription()) {
        m_descriptionPanes[static_cast<std::size_t>(PaneOfRow[*row] - FirstPane)]->show();
    }
}

void MainWindow::notesEdited()
{
    if (!m_showingState) {
        m_state.setNotes(toText(m_notes->toPlainText()));
    }
}

}  // namespace tarvelo::ui
