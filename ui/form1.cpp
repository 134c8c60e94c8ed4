#include "ui/form1.h"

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

Form1::Form1(QWidget* parent) : QMainWindow(parent)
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
    m_combo1->setFocus();
    describeForm1(*this);
}

Form1::~Form1() = default;

void Form1::createControls(QWidget* area)
{
    // Created bottom to top: a later sibling lies above an earlier one.
    auto* shape1 = place(new QFrame(area), "Shape1", twipsRect(120, 0, 8535, 5655));
    shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape1->setLineWidth(1);

    captionLabel(area, "Label3", twipsRect(1200, 0, 855, 255), QStringLiteral("симптом"));
    captionLabel(area, "Label4", twipsRect(840, 600, 1575, 255), QStringLiteral("список симптомов"));
    captionLabel(area, "Label2", twipsRect(720, 3600, 2055, 255), QStringLiteral("возможное заболевание"));
    captionLabel(area, "Label1", twipsRect(3600, 0, 4575, 255),
                 QStringLiteral("подробные сведения, симптомы возможного заболевания"));
    m_label5 = captionLabel(area, "Label5", twipsRect(600, 5280, 7455, 255), QString());
    m_label5->setText(fromText(ReadyPrompt));
    m_label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_label5->setAlignment(Qt::AlignCenter);
    setColour(m_label5, QPalette::WindowText, QColor(0xFF, 0x00, 0xFF));

    m_combo1 = place(new ColouredComboBox(area), "Combo1", twipsRect(240, 240, 3015, 315));
    for (const auto& symptom : SymptomTable) {
        m_combo1->addItem(fromText(symptom.name));
    }
    m_combo1->setCurrentIndex(-1);
    m_combo1->setMaxVisibleItems(static_cast<int>(SymptomTable.size()));
    m_combo1->setToolTip(QStringLiteral("выберите симтомы"));
    {
        QPalette palette = m_combo1->palette();
        const QColor text = palette.color(QPalette::ToolTipBase);
        palette.setColor(QPalette::Base, QColor(0x80, 0x80, 0xFF));
        palette.setColor(QPalette::Text, text);
        m_combo1->setPalette(palette);
        // The open list shows the same colours, as a plain list rather than
        // the style's menu look, which takes the menu's palette.
        m_combo1->setItemDelegate(new QStyledItemDelegate(m_combo1));
        m_combo1->view()->setPalette(palette);
    }
    connect(m_combo1, &QComboBox::activated, this, &Form1::symptomChosen);

    // The flags lie wholly under Text1: unseen and out of the mouse's reach,
    // but the keyboard reaches them.
    for (int i = 0; i < SymptomCount; ++i) {
        const int number = i + 1;
        const QString caption = number == 1 ? QStringLiteral("1") : QStringLiteral("Check%1").arg(number);
        auto* check = new QCheckBox(caption, area);
        check->setObjectName(QStringLiteral("Check%1").arg(number));
        check->setGeometry(twipsRect(2280, 960 + 240 * i, 855, 195));
        connect(check, &QCheckBox::clicked, this, [this, number] { flagClicked(number); });
        m_checks[static_cast<std::size_t>(i)] = check;
    }

    m_text1 = textBox(area, "Text1", twipsRect(240, 840, 3015, 2175));
    makeReadOnly(m_text1);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColour(m_text1, QPalette::Base, QColor(0x80, 0xFF, 0x80));
    m_text1->setToolTip(QStringLiteral("список реальных симптомов"));

    m_command1 = place(new QPushButton(QStringLiteral("показать"), area), "Command1", twipsRect(240, 3120, 1215, 375));
    m_command1->setToolTip(QStringLiteral("поиск заболевания"));
    m_command2 =
        place(new QPushButton(QStringLiteral("всё стереть"), area), "Command2", twipsRect(2040, 3120, 1215, 375));
    m_command2->setToolTip(QStringLiteral("поиск сначала"));
    for (auto* button : {m_command1, m_command2}) {
        // Enter presses the focused button; outside a dialog no button is
        // ever the default one.
        button->setAutoDefault(true);
    }
    connect(m_command1, &QPushButton::clicked, this, &Form1::showClicked);
    connect(m_command2, &QPushButton::clicked, this, &Form1::eraseAllClicked);

    m_list3 = place(new QListWidget(area), "List3", twipsRect(240, 3840, 3015, 1230));
    m_list3->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list3->setSortingEnabled(false);
    setColour(m_list3, QPalette::Base, QColor(0xFF, 0x80, 0x80));
    m_list3->setToolTip(QStringLiteral("похожее заболевание"));
    connect(m_list3, &QListWidget::itemSelectionChanged, this, &Form1::diseaseSelectionChanged);

    m_text2 = textBox(area, "Text2", twipsRect(3360, 240, 5175, 4815));
    m_text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(m_text2, &QPlainTextEdit::textChanged, this, &Form1::notesEdited);

    // The description panes lie above the notes pane, all on one rectangle;
    // each is filled once, here.
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const int number = FirstPane + static_cast<int>(i);
        auto* pane = textBox(area, "", twipsRect(3360, 240, 5175, 4815));
        pane->setObjectName(QStringLiteral("Text%1").arg(number));
        makeReadOnly(pane);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pane->hide();
        m_panes[i] = pane;
    }
    for (std::size_t row = 0; row < DescriptionTable.size(); ++row) {
        m_panes[static_cast<std::size_t>(PaneOfRow[row] - FirstPane)]->setPlainText(
            fromText(*DescriptionTable[row].text));
    }
    auto* text17 = m_panes.back();
    setColour(text17, QPalette::Base, text17->palette().color(QPalette::HighlightedText));
    text17->setToolTip(QStringLiteral("описание заболевания, симптомы, лечение."));

    m_text3 = place(new QLineEdit(area), "Text3", twipsRect(2040, 4560, 975, 285));
    m_text4 = place(new QLineEdit(area), "Text4", twipsRect(2880, 3480, 255, 285));
    // The separator itself, CR LF, not the LF that a shown text would get.
    m_text4->setText(QString::fromUtf8(Separator.data(), static_cast<qsizetype>(Separator.size())));
    for (auto* holder : {m_text3, m_text4}) {
        holder->setFocusPolicy(Qt::NoFocus);
        holder->hide();
    }
}

void Form1::setTabOrder()
{
    std::vector<QWidget*> order = {m_combo1, m_text1, m_command1, m_command2, m_list3, m_text2};
    order.insert(order.end(), m_checks.begin(), m_checks.end());
    order.insert(order.end(), m_panes.begin(), m_panes.end());
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void Form1::symptomChosen(int index)
{
    // Picking the item already selected is no change of selection.
    if (index < 0 || index == m_chosenSymptomIndex) {
        return;
    }
    m_chosenSymptomIndex = index;
    m_state.ChooseSymptom(toText(m_combo1->itemText(index)));
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        if (m_state.flags()[i] && !m_checks[i]->isChecked()) {
            m_checks[i]->setChecked(true);
        }
    }
    m_text1->setPlainText(fromText(m_state.symptomList()));
}

void Form1::showClicked()
{
    if (!m_state.ShowDiagnoses()) {
        return;
    }
    m_label5->setText(fromText(m_state.status()));
    m_text3->setText(fromText(m_state.code()));
    const QSignalBlocker blocker(m_list3);
    for (const auto entry : m_state.results()) {
        m_list3->addItem(fromText(entry));
    }
    m_command1->setEnabled(false);
}

void Form1::eraseAllClicked()
{
    m_state.EraseAll();
    m_showingState = true;
    m_text1->clear();
    clearReleasingMemory(m_text2);
    m_text3->clear();
    {
        const QSignalBlocker blocker(m_list3);
        m_list3->clear();
    }
    for (auto* check : m_checks) {
        check->setChecked(false);
    }
    for (auto* pane : m_panes) {
        pane->hide();
    }
    m_command1->setEnabled(true);
    m_label5->setText(fromText(m_state.status()));
    m_showingState = false;
}

void Form1::flagClicked(int number)
{
    if (m_state.ToggleFlag(number)) {
        m_checks[static_cast<std::size_t>(number - 1)]->setChecked(m_state.flag(number));
    }
}

void Form1::diseaseSelectionChanged()
{
    const auto selected = m_list3->selectedItems();
    m_state.ChooseDisease(selected.isEmpty() ? std::string() : toText(selected.first()->text()));
    showVisibleDescription();
}

void Form1::showVisibleDescription()
{
    for (auto* pane : m_panes) {
        pane->hide();
    }
    if (const auto row = m_state.visibleDescription()) {
        m_panes[static_cast<std::size_t>(PaneOfRow[*row] - FirstPane)]->show();
    }
}

void Form1::notesEdited()
{
    if (!m_showingState) {
        m_state.setNotes(toText(m_text2->toPlainText()));
    }
}

}  // namespace tarvelo::ui
