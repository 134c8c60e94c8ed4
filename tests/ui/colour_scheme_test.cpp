// Every text reads under every colour scheme at least as well as under the
// light one that the layout was drawn on. Where the layout fixes one colour
// of a text-and-background pair and takes the other from the desktop, the
// desktop's colour stays where it reads as well as the light scheme's, and
// the light scheme's takes its place where it would read worse; a pair that
// the layout leaves to the desktop stays the desktop's. Measured on the
// pixels that the windows show.

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "ui/main_window.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MainWindow;

namespace {

constexpr std::array<QPalette::ColorGroup, 3> Groups{QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// A scheme given role by role, the same in every colour group.
QPalette schemeOf(std::initializer_list<std::pair<QPalette::ColorRole, QRgb>> roles)
{
    QPalette palette;
    for (const auto& [role, rgb] : roles) {
        palette.setColor(QPalette::All, role, QColor::fromRgb(rgb));
    }
    return palette;
}

// Qt's own light scheme, which the layout was drawn on and every pair is
// measured against: what Qt gives a desktop that names no colours. A
// disabled control greys its texts.
QPalette lightScheme()
{
    QPalette palette = schemeOf({
        {QPalette::WindowText, 0x000000},    {QPalette::Button, 0xEFEFEF},
        {QPalette::Light, 0xFFFFFF},         {QPalette::Midlight, 0xCACACA},
        {QPalette::Dark, 0x9F9F9F},          {QPalette::Mid, 0xB8B8B8},
        {QPalette::Text, 0x000000},          {QPalette::BrightText, 0xFFFFFF},
        {QPalette::ButtonText, 0x000000},    {QPalette::Base, 0xFFFFFF},
        {QPalette::Window, 0xEFEFEF},        {QPalette::Shadow, 0x767676},
        {QPalette::Highlight, 0x308CC6},     {QPalette::HighlightedText, 0xFFFFFF},
        {QPalette::Link, 0x0000FF},          {QPalette::LinkVisited, 0xFF00FF},
        {QPalette::AlternateBase, 0xF7F7F7}, {QPalette::ToolTipBase, 0xFFFFDC},
        {QPalette::ToolTipText, 0x000000},
    });
    for (const auto& [role, rgb] : std::initializer_list<std::pair<QPalette::ColorRole, QRgb>>{
             {QPalette::WindowText, 0xBEBEBE},
             {QPalette::Dark, 0xBEBEBE},
             {QPalette::Text, 0xBEBEBE},
             {QPalette::ButtonText, 0xBEBEBE},
             {QPalette::Base, 0xEFEFEF},
             {QPalette::Shadow, 0xB1B1B1},
             {QPalette::Highlight, 0x919191},
         }) {
        palette.setColor(QPalette::Disabled, role, QColor::fromRgb(rgb));
    }
    return palette;
}

// GTK's Adwaita:dark, as Qt takes it from the desktop: grey backs a shade
// lighter than qt6ct's darker, off-white text, a blue highlight.
QPalette adwaitaDarkScheme()
{
    return schemeOf({
        {QPalette::WindowText, 0xEEEEEC},    {QPalette::Button, 0x373737},
        {QPalette::Light, 0x4B4B4B},         {QPalette::Midlight, 0x404040},
        {QPalette::Dark, 0x1E1E1E},          {QPalette::Mid, 0x2A2A2A},
        {QPalette::Text, 0xEEEEEC},          {QPalette::BrightText, 0xFFFFFF},
        {QPalette::ButtonText, 0xEEEEEC},    {QPalette::Base, 0x2D2D2D},
        {QPalette::Window, 0x353535},        {QPalette::Shadow, 0x000000},
        {QPalette::Highlight, 0x15539E},     {QPalette::HighlightedText, 0xFFFFFF},
        {QPalette::Link, 0x3584E4},          {QPalette::LinkVisited, 0x1B6ACB},
        {QPalette::AlternateBase, 0x323232}, {QPalette::ToolTipBase, 0x262626},
        {QPalette::ToolTipText, 0xFFFFFF},
    });
}

// KDE's Breeze Dark as its colour scheme defines it, each role from the
// scheme's group that KDE's platform theme takes it from: Window, View
// (Base, Text, links), Button, Selection and Tooltip. KDE derives the bevel
// shades (Light to Shadow) from the window's back; no text lies on them.
QPalette breezeDarkScheme()
{
    return schemeOf({
        {QPalette::WindowText, 0xFCFCFC},
        {QPalette::Window, 0x2A2E32},
        {QPalette::Text, 0xFCFCFC},
        {QPalette::Base, 0x1B1E20},
        {QPalette::AlternateBase, 0x232629},
        {QPalette::Link, 0x1D99F3},
        {QPalette::LinkVisited, 0x9B59B6},
        {QPalette::PlaceholderText, 0xA1A9B1},
        {QPalette::ButtonText, 0xFCFCFC},
        {QPalette::Button, 0x31363B},
        {QPalette::HighlightedText, 0xFCFCFC},
        {QPalette::Highlight, 0x3DAEE9},
        {QPalette::ToolTipText, 0xFCFCFC},
        {QPalette::ToolTipBase, 0x31363B},
    });
}

// A stock scheme of qt6ct, read from its file as qt6ct reads it: for each
// colour group the colours of the roles in the roles' order, the last
// (the placeholder text) missing in older files.
std::optional<QPalette> qt6ctScheme(const QString& name, QString& error)
{
    const QString path = QStringLiteral(TARVELO_QT6CT_COLOURS "/") + name + QStringLiteral(".conf");
    if (!QFile::exists(path)) {
        error = path + QStringLiteral(" is missing: qt6ct installs it");
        return std::nullopt;
    }
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("ColorScheme"));
    QPalette palette;
    const std::array<std::pair<QPalette::ColorGroup, const char*>, 3> groups{{
        {QPalette::Active, "active_colors"},
        {QPalette::Inactive, "inactive_colors"},
        {QPalette::Disabled, "disabled_colors"},
    }};
    for (const auto& [group, key] : groups) {
        const QStringList colours = file.value(QLatin1String(key)).toStringList();
        if (colours.size() != QPalette::NColorRoles && colours.size() != QPalette::NColorRoles - 1) {
            error = QStringLiteral("%1: %2 has %3 colours").arg(path, QLatin1String(key)).arg(colours.size());
            return std::nullopt;
        }
        for (int role = 0; role < colours.size(); ++role) {
            palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(colours[role].trimmed()));
        }
    }
    return palette;
}

const QStringList Qt6ctSchemes{"airy", "darker", "dusk", "ia_ora", "sand", "simple", "waves"};

std::optional<QPalette> schemeNamed(const QString& name, QString& error)
{
    if (name == u"Breeze Dark") {
        return breezeDarkScheme();
    }
    if (name == u"Adwaita:dark") {
        return adwaitaDarkScheme();
    }
    return qt6ctScheme(name, error);
}

QStringList allSchemes()
{
    return Qt6ctSchemes + QStringList{QStringLiteral("Breeze Dark"), QStringLiteral("Adwaita:dark")};
}

double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a control shows its text, in its own pixels.
enum class Part {
    Viewport,        // a text box's or list's inside
    Field,           // a closed drop-down list's field
    OpenList,        // an item of the open drop-down list, not the current one
    Label,           // a label's inside
    LabelAboveLink,  // the site text above the link that lies over it
    Button,          // inside the button's bevel
    LineEdit,        // inside a one-line field's frame
    Entry,           // an entry of a list, neither selected nor under the cursor
    SelectedEntry,   // the selected entry of a list
};

// Which colours of the pair the layout fixes.
enum class Colours {
    Layout,   // both (on its own back or on the window's)
    Guarded,  // one; the other is the desktop's unless it would read worse
    Desktop,  // neither
};

enum class Side { Text, Back };

struct Pair {
    const char* what;
    const char* window;
    QString name;
    Part part;
    Colours colours;
    // Guarded: the colour that the layout fixes, and the desktop's role that
    // gives the other side.
    QRgb fixed = 0;
    Side desktopSide = Side::Text;
    QPalette::ColorRole desktopRole = QPalette::NoRole;
    // Desktop: the roles of the text and of its back.
    QPalette::ColorRole textRole = QPalette::NoRole;
    QPalette::ColorRole backRole = QPalette::NoRole;
};

Pair guarded(const char* what, const char* window, const QString& name, Part part, QRgb fixed, Side desktopSide,
             QPalette::ColorRole desktopRole)
{
    return {what, window, name, part, Colours::Guarded, fixed, desktopSide, desktopRole};
}

Pair fixedPair(const char* what, const char* window, const QString& name, Part part)
{
    return {what, window, name, part, Colours::Layout};
}

Pair desktopPair(const char* what, const char* window, const QString& name, Part part, QPalette::ColorRole textRole,
                 QPalette::ColorRole backRole)
{
    return {.what = what,
            .window = window,
            .name = name,
            .part = part,
            .colours = Colours::Desktop,
            .textRole = textRole,
            .backRole = backRole};
}

const QString PlainPane = paneOf("ангина");

// Every text of every window, with its back.
QList<Pair> everyPair()
{
    const auto window = QPalette::Window;
    const auto windowText = QPalette::WindowText;
    return {
        guarded("symptom choice", "Form1", QStringLiteral("Combo1"), Part::Field, 0x8080FF, Side::Text,
                QPalette::ToolTipBase),
        guarded("symptom choice, open", "Form1", QStringLiteral("Combo1"), Part::OpenList, 0x8080FF, Side::Text,
                QPalette::ToolTipBase),
        guarded("status line", "Form1", QStringLiteral("Label5"), Part::Label, 0xFF00FF, Side::Back, window),
        guarded("food-poisoning pane", "Form1", setApartPane(), Part::Viewport, 0x000000, Side::Back,
                QPalette::HighlightedText),
        fixedPair("symptom list", "Form1", QStringLiteral("Text1"), Part::Viewport),
        fixedPair("result list", "Form1", QStringLiteral("List3"), Part::Entry),
        desktopPair("selected result", "Form1", QStringLiteral("List3"), Part::SelectedEntry, QPalette::HighlightedText,
                    QPalette::Highlight),
        desktopPair("description pane", "Form1", PlainPane, Part::Viewport, QPalette::Text, QPalette::Base),
        desktopPair("notes", "Form1", QStringLiteral("Text2"), Part::Viewport, QPalette::Text, QPalette::Base),
        desktopPair("heading of the choice", "Form1", QStringLiteral("Label3"), Part::Label, windowText, window),
        desktopPair("heading of the symptom list", "Form1", QStringLiteral("Label4"), Part::Label, windowText, window),
        desktopPair("heading of the results", "Form1", QStringLiteral("Label2"), Part::Label, windowText, window),
        desktopPair("heading of the description", "Form1", QStringLiteral("Label1"), Part::Label, windowText, window),
        desktopPair("show button", "Form1", QStringLiteral("Command1"), Part::Button, QPalette::ButtonText,
                    QPalette::Button),
        desktopPair("erase-all button", "Form1", QStringLiteral("Command2"), Part::Button, QPalette::ButtonText,
                    QPalette::Button),
        desktopPair("help text", "Form3", QStringLiteral("Text1"), Part::Viewport, QPalette::Text, QPalette::Base),
        desktopPair("help OK", "Form3", QStringLiteral("Command1"), Part::Button, QPalette::ButtonText,
                    QPalette::Button),
        fixedPair("site text", "Form4", QStringLiteral("Label1"), Part::LabelAboveLink),
        fixedPair("site link", "Form4", QStringLiteral("Label4"), Part::Label),
        fixedPair("site heading", "Form4", QStringLiteral("Label2"), Part::Label),
        fixedPair("e-mail heading", "Form4", QStringLiteral("Label3"), Part::Label),
        desktopPair("site address", "Form4", QStringLiteral("Text1"), Part::LineEdit, QPalette::Text, QPalette::Base),
        desktopPair("e-mail address", "Form4", QStringLiteral("Text2"), Part::LineEdit, QPalette::Text, QPalette::Base),
        desktopPair("site OK", "Form4", QStringLiteral("Command1"), Part::Button, QPalette::ButtonText,
                    QPalette::Button),
        fixedPair("about text", "Form5", QStringLiteral("Label1"), Part::Label),
        desktopPair("about OK", "Form5", QStringLiteral("Command1"), Part::Button, QPalette::ButtonText,
                    QPalette::Button),
    };
}

struct Reading {
    QColor back;
    QColor text;
    double ratio = 0;
};

QString describe(const Reading& reading)
{
    return QStringLiteral("%1 on %2, %3:1")
        .arg(colourName(reading.text), colourName(reading.back))
        .arg(reading.ratio, 0, 'f', 2);
}

// The commonest colour of a region: the back that a text is drawn on.
QColor commonest(const QImage& image, const QRect& region)
{
    QHash<QRgb, int> counts;
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return QColor::fromRgb(most);
}

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyTextReads_data();
    void everyTextReads();
    void siteWindowIsOneSurface_data();
    void siteWindowIsOneSurface();

private:
    // Builds the windows under the current application palette and runs a
    // consultation that fills the texts; the control, as its window shows
    // it, or nullptr.
    QWidget* build(const QString& window, const QString& name, Part part);
    // The text and back colours of the pair, read from the pixels that its
    // window (or the open list) shows.
    static Reading read(QWidget* control, Part part);
    // Another window takes the activation, so that the control's shows the
    // colours of an inactive window.
    bool deactivate(QWidget* control);

    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<QWidget> m_other;
    QPalette m_lightScheme;
};

void ColourSchemeTest::initTestCase()
{
    quietPlatformWarnings();
    m_lightScheme = lightScheme();
    QApplication::setPalette(m_lightScheme);
}

void ColourSchemeTest::cleanup()
{
    m_other.reset();
    m_mainWindow.reset();
    QApplication::setPalette(m_lightScheme);
}

QWidget* ColourSchemeTest::build(const QString& window, const QString& name, Part part)
{
    m_other.reset();
    m_mainWindow = std::make_unique<MainWindow>();
    if (!showActive(m_mainWindow.get()) || !descriptionPanesBuilt(m_mainWindow.get())) {
        return nullptr;
    }
    auto* combo = need<QComboBox>(m_mainWindow.get(), QStringLiteral("Combo1"));
    auto* results = need<QListWidget>(m_mainWindow.get(), QStringLiteral("List3"));
    const bool plainPane = name == PlainPane;
    // "рвота" lists "отравление" alone, whose pane is the one set apart;
    // "температура", "головная боль", "боль в горле" list three, "ангина"
    // among them, whose pane is plain.
    const bool three = plainPane || part == Part::Entry;
    for (const QString& symptom :
         three ? QStringList{"температура", "головная боль", "боль в горле"} : QStringList{"рвота"}) {
        pickFromDropDown(combo, symptomRow(symptom));
    }
    QTest::mouseClick(need(m_mainWindow.get(), QStringLiteral("Command1")), Qt::LeftButton);
    if (results->count() != (three ? 3 : 1)) {
        return nullptr;
    }
    if (name == setApartPane() || plainPane || part == Part::SelectedEntry) {
        const auto entry =
            results->findItems(plainPane ? QStringLiteral("ангина") : QStringLiteral("отравление"), Qt::MatchExactly);
        if (entry.size() != 1) {
            return nullptr;
        }
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(entry.first()).center());
    }
    if (name == u"Text2") {
        QTest::mouseClick(need(m_mainWindow.get(), name), Qt::LeftButton);
        typeText(QStringLiteral("заметки"));
    }
    QWidget* shown = window == u"Form1" ? m_mainWindow.get() : openFromMenu(*m_mainWindow, window.toStdString());
    if (shown == nullptr) {
        return nullptr;
    }
    QWidget* control = need(shown, name);
    return control->isVisible() ? control : nullptr;
}

namespace {

Reading readPixels(const QImage& image, const QRect& textArea)
{
    Reading reading;
    reading.back = commonest(image, textArea);
    reading.text = farthestFrom(image, textArea, reading.back);
    reading.ratio = contrast(reading.back, reading.text);
    return reading;
}

// The entry of a list that a part reads, or nullptr.
const QListWidgetItem* entryToRead(const QListWidget* list, Part part)
{
    if (part == Part::SelectedEntry) {
        const auto selected = list->selectedItems();
        return selected.size() == 1 ? selected.first() : nullptr;
    }
    // Not under the style's focus frame, which is drawn over the current
    // entry in the desktop's highlight.
    for (int row = 0; row < list->count(); ++row) {
        if (row != list->currentRow() && !list->item(row)->isSelected()) {
            return list->item(row);
        }
    }
    return nullptr;
}

// Where a control's text lies in the pixels of its own rectangle.
QRect textAreaOf(QWidget* control, Part part)
{
    const QRect inside(QPoint(0, 0), control->size());
    switch (part) {
    case Part::Viewport:
        return qobject_cast<QAbstractScrollArea*>(control)->viewport()->geometry().adjusted(2, 2, -2, -2);
    case Part::Field:
        return comboField(qobject_cast<QComboBox*>(control)).adjusted(1, 1, -1, -1);
    case Part::Label:
        return inside.adjusted(2, 2, -2, -2);
    case Part::LabelAboveLink: {
        // The site text's own colour shows above the link that lies over it.
        QRect above = inside.adjusted(2, 2, -2, 0);
        above.setBottom(need(control->window(), QStringLiteral("Label4"))->geometry().top() -
                        control->mapTo(control->window(), QPoint(0, 0)).y() - 1);
        return above;
    }
    case Part::Button:
    case Part::LineEdit:
        return inside.adjusted(4, 4, -4, -4);
    case Part::Entry:
    case Part::SelectedEntry: {
        auto* list = qobject_cast<QListWidget*>(control);
        const QListWidgetItem* entry = entryToRead(list, part);
        if (entry == nullptr) {
            qWarning("no entry to read in %s", qPrintable(list->objectName()));
            return {};
        }
        return list->visualItemRect(entry).translated(list->viewport()->pos()).adjusted(2, 2, -2, -2);
    }
    case Part::OpenList:
        break;
    }
    return {};
}

// An item of the open drop-down list, read while it is open.
Reading readOpenList(QComboBox* combo)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }) || !QTest::qWaitForWindowExposed(view->window())) {
        qWarning("the drop-down list did not open");
        return {};
    }
    const QImage image = view->viewport()->grab().toImage();
    const int row = combo->currentIndex() == 0 ? 1 : 0;
    const Reading reading = readPixels(image, view->visualRect(combo->model()->index(row, 0)).adjusted(1, 1, -1, -1));
    QTest::keyClick(view, Qt::Key_Escape);
    if (!QTest::qWaitFor([view] { return !view->isVisible(); })) {
        qWarning("the drop-down list did not close on Esc");
        return {};
    }
    return reading;
}

}  // namespace

Reading ColourSchemeTest::read(QWidget* control, Part part)
{
    if (part == Part::OpenList) {
        return readOpenList(qobject_cast<QComboBox*>(control));
    }
    // As the window shows it: a control that does not fill its back shows
    // the window's colour there.
    QWidget* shown = control->window();
    const QRect geometry(control->mapTo(shown, QPoint(0, 0)), control->size());
    return readPixels(shown->grab(geometry).toImage(), textAreaOf(control, part));
}

bool ColourSchemeTest::deactivate(QWidget* control)
{
    m_other = std::make_unique<QWidget>();
    m_other->resize(100, 100);
    return showActive(m_other.get()) && !control->isActiveWindow();
}

void ColourSchemeTest::everyTextReads_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("pair");

    const QList<Pair> pairs = everyPair();
    for (const QString& scheme : allSchemes()) {
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            QTest::addRow("%s: %s", qPrintable(scheme), pairs[i].what) << scheme << int(i);
        }
    }
}

void ColourSchemeTest::everyTextReads()
{
    QFETCH(QString, scheme);
    QFETCH(int, pair);
    const Pair row = everyPair().at(pair);
    const QString window = QString::fromLatin1(row.window);
    QString error;
    const auto palette = schemeNamed(scheme, error);
    // A plain test, not QVERIFY2: clang-tidy cannot see that its check
    // returns, and would take every later read of the palette for unchecked.
    if (!palette.has_value()) {
        QFAIL(qPrintable(error));
    }

    QWidget* control = build(window, row.name, row.part);
    QVERIFY2(control != nullptr, "the control did not show under the light scheme");
    const Reading light = read(control, row.part);

    // A desktop's scheme comes before the windows are built, or while they
    // are showing.
    QApplication::setPalette(*palette);
    QTest::qWait(1);
    const Reading changed = read(control, row.part);
    control = build(window, row.name, row.part);
    QVERIFY2(control != nullptr, "the control did not show under the scheme");
    const Reading built = read(control, row.part);

    QString figures = QStringLiteral("light: %1; %2: %3; changed while showing: %4")
                          .arg(describe(light), scheme, describe(built), describe(changed));
    std::optional<Reading> inactive;
    // The open list is a window of its own, active while it is open.
    if (row.colours != Colours::Desktop && row.part != Part::OpenList) {
        QVERIFY2(deactivate(control), "another window did not take the activation");
        inactive = read(control, row.part);
        figures += QStringLiteral("; inactive: ") + describe(*inactive);
    }
    qInfo("%s %s: %s", qPrintable(window), qPrintable(row.name), qPrintable(figures));

    if (row.colours == Colours::Desktop) {
        // Left to the desktop on both sides: the control's colours are the
        // scheme's own, however its style draws them.
        for (const auto group : Groups) {
            for (const auto role : {row.textRole, row.backRole}) {
                QVERIFY2(control->palette().color(group, role) == palette->color(group, role),
                         qPrintable(QStringLiteral("role %1 of group %2 is %3, the scheme's %4; %5")
                                        .arg(role)
                                        .arg(group)
                                        .arg(colourName(control->palette().color(group, role)),
                                             colourName(palette->color(group, role)), figures)));
            }
        }
        return;
    }

    // Antialiased strokes may differ by a shade between two drawings.
    const double needed = light.ratio * 0.97;
    QVERIFY2(built.ratio >= needed, qPrintable(figures));
    QVERIFY2(changed.ratio >= needed, qPrintable(figures));
    if (inactive) {
        QVERIFY2(inactive->ratio >= needed, qPrintable(figures));
    }
    if (row.colours != Colours::Guarded) {
        return;
    }
    // The desktop's colour stays wherever it reads as well as the light
    // scheme's; the light scheme's is shown only where it would not.
    const QColor fixed = QColor::fromRgb(row.fixed);
    const QColor lightColour = m_lightScheme.color(row.desktopRole);
    const auto expected = [&](QPalette::ColorGroup group) {
        const QColor desktops = palette->color(group, row.desktopRole);
        return contrast(fixed, desktops) >= contrast(fixed, lightColour) ? desktops : lightColour;
    };
    const auto seen = [&row](const Reading& reading) {
        return row.desktopSide == Side::Text ? reading.text : reading.back;
    };
    // A text's strokes come out a shade off their colour; a back is filled.
    const int tolerance = row.desktopSide == Side::Text ? 12 : 0;
    struct Seen {
        const char* what;
        Reading reading;
        QPalette::ColorGroup group;
    };
    QList<Seen> readings{{"built", built, QPalette::Active}, {"changed while showing", changed, QPalette::Active}};
    if (inactive) {
        readings.append({"inactive", *inactive, QPalette::Inactive});
    }
    for (const auto& [what, reading, group] : readings) {
        const QColor wanted = expected(group);
        QVERIFY2(sameColour(seen(reading), wanted, tolerance),
                 qPrintable(QStringLiteral("%1: %2 where %3 belongs; %4")
                                .arg(QLatin1String(what), colourName(seen(reading)), colourName(wanted), figures)));
    }
}

void ColourSchemeTest::siteWindowIsOneSurface_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("light") << QString();
    for (const QString& scheme : allSchemes()) {
        QTest::newRow(qPrintable(scheme)) << scheme;
    }
}

// The text and the link lie on the window's own back, with no patch of
// another colour around them, under any scheme; the link's band too, where
// it reaches past the text.
void ColourSchemeTest::siteWindowIsOneSurface()
{
    QFETCH(QString, scheme);
    if (!scheme.isEmpty()) {
        QString error;
        const auto palette = schemeNamed(scheme, error);
        if (!palette.has_value()) {
            QFAIL(qPrintable(error));
        }
        QApplication::setPalette(*palette);
    }
    QWidget* text = build(QStringLiteral("Form4"), QStringLiteral("Label1"), Part::LabelAboveLink);
    QVERIFY(text != nullptr);
    QWidget* site = text->window();
    QWidget* link = need(site, QStringLiteral("Label4"));
    QVERIFY(link->geometry().right() > text->geometry().right());
    const QImage image = site->grab().toImage();

    // The window's back: where no control lies.
    QPoint bare(-1, -1);
    for (int y = 0; y < site->height() && bare.x() < 0; y += 4) {
        for (int x = 0; x < site->width() && bare.x() < 0; x += 4) {
            if (site->childAt(x, y) == nullptr) {
                bare = QPoint(x, y);
            }
        }
    }
    QVERIFY(bare.x() >= 0);
    const QColor back = image.pixelColor(bare);

    const QRect textRect = text->geometry().intersected(site->rect());
    const QRect linkRect = link->geometry();
    struct Spot {
        const char* where;
        QPoint at;
    };
    const auto spots = std::to_array<Spot>({
        {"the text's bottom right", textRect.bottomRight() - QPoint(3, 3)},
        {"the text's top right", textRect.topRight() + QPoint(-3, 3)},
        {"the link's right end, past the text", QPoint(linkRect.right() - 2, linkRect.center().y())},
        {"the link's band, within the text", QPoint(textRect.right() - 3, linkRect.top() + 2)},
    });
    for (const auto& spot : spots) {
        const QColor seen = image.pixelColor(spot.at);
        QVERIFY2(sameColour(seen, back, 2),
                 qPrintable(QStringLiteral("%1 is %2, the window %3")
                                .arg(QString::fromLatin1(spot.where), colourName(seen), colourName(back))));
    }
    // And the light scheme's contrast: the text and the link read on that
    // back. The light scheme whose grey the window takes is Qt's own, which
    // a Linux desktop's light scheme is, and Windows' is not (wine's window
    // grey is lighter).
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion != nullptr);
    const QColor lightBack = fusion->standardPalette().color(QPalette::Window);
    for (const auto& [control, ink] : {std::pair{text, QColor(0xC0, 0x00, 0x00)}, {link, QColor(0x00, 0x00, 0xFF)}}) {
        QVERIFY2(contrast(back, ink) >= contrast(lightBack, ink) * 0.97,
                 qPrintable(control->objectName() + QStringLiteral(" on ") + colourName(back) +
                            QStringLiteral(", the light scheme's back ") + colourName(lightBack)));
    }
}

TARVELO_UI_TEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
