// What the layout tables give, checked as a user meets it rather than figure
// by figure: each kind of control as the builder makes it, then properties of
// every window that an edit of a table can break and that a user would
// notice (a control outside its window or over another, a caption that its
// accessible name or the help text no longer names, a row of buttons out of
// line). Failures print Cyrillic as letters and places in twips, as the
// tables give them.

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "ui/layout.h"
#include "ui/toolkit.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
namespace layout = tarvelo::ui::layout;

namespace {

// A rectangle in the twips of the layout tables.
QString twips(const QRect& pixels)
{
    return QStringLiteral("left %1, top %2, width %3, height %4 twips")
        .arg(pixels.x() * 15)
        .arg(pixels.y() * 15)
        .arg(pixels.width() * 15)
        .arg(pixels.height() * 15);
}

// One row of each kind, with what the builder must make of it.
constexpr auto BuilderRows = std::to_array<layout::Control>({
    {.name = "Shape9", .kind = layout::Kind::Frame, .rect = {120, 15, 8535, 5655}},
    {.name = "Label9",
     .kind = layout::Kind::Label,
     .rect = {1200, 30, 855, 255},
     .caption = "подпись в две строки",
     .text = layout::rgb(0xFF00FF)},
    {.name = "Label8", .kind = layout::Kind::Label, .rect = {600, 5280, 7455, 255}, .caption = "рамка", .boxed = true},
    {.name = "Label7",
     .kind = layout::Kind::Link,
     .rect = {360, 1080, 3975, 255},
     .caption = "ссылка",
     .font = {.family = "MS Sans Serif", .points = 9.75, .bold = true},
     .opaque = true},
    {.name = "Picture9", .kind = layout::Kind::Picture, .rect = {120, 480, 540, 540}},
    {.name = "Combo9",
     .kind = layout::Kind::DropDown,
     .rect = {240, 240, 3015, 315},
     .toolTip = "подсказка",
     .back = layout::rgb(0x8080FF)},
    {.name = "Check9", .kind = layout::Kind::CheckBox, .rect = {2280, 960, 855, 195}, .caption = "флажок"},
    {.name = "Text9",
     .kind = layout::Kind::TextBox,
     .rect = {240, 840, 3015, 2175},
     .back = layout::rgb(0x80FF80),
     .readOnly = true,
     .scrollBars = layout::ScrollBars::None},
    {.name = "Text8",
     .kind = layout::Kind::TextBox,
     .rect = {3360, 240, 5175, 4815},
     .scrollBars = layout::ScrollBars::Vertical},
    {.name = "Text7",
     .kind = layout::Kind::Field,
     .rect = {240, 2280, 2175, 285},
     .caption = "адрес",
     .readOnly = true},
    {.name = "Text6", .kind = layout::Kind::Holder, .rect = {2040, 4560, 975, 285}},
    {.name = "Command9", .kind = layout::Kind::Button, .rect = {240, 3120, 1215, 375}, .caption = "кнопка"},
    {.name = "List9", .kind = layout::Kind::List, .rect = {240, 3840, 3015, 1230}},
});

// Where a window's controls lie: the main window's client area below its
// menu bar, an information window itself.
QWidget* areaOf(QWidget* window)
{
    auto* main = qobject_cast<QMainWindow*>(window);
    return main != nullptr ? main->centralWidget() : window;
}

// The controls of a window's table: the children of its area that bear a
// name of the layout (Qt's own parts bear none, or a qt_ one).
QList<QWidget*> controlsOf(QWidget* area)
{
    QList<QWidget*> controls;
    for (auto* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_"))) {
            controls << child;
        }
    }
    return controls;
}

// What of a control the user sees, in its parent's places: a label's text
// where it is drawn (a boxed one's border too), every other control whole.
QRect seenPart(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    if (label == nullptr || label->frameShape() != QFrame::NoFrame) {
        return control->geometry();
    }
    const QRect inside = label->contentsRect();
    const QRect text =
        label->fontMetrics().boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, label->text());
    return text.intersected(inside).translated(label->pos());
}

// Pairs of controls that the layout lays over one another on purpose, each
// with its reason; any other two visible controls must not meet. A name
// that ends in '*' stands for every control that it starts; "pane" for every
// description pane.
struct IntendedOverlap {
    const char* window;
    const char* lower;
    const char* upper;
    const char* reason;
};
constexpr std::array<IntendedOverlap, 3> IntendedOverlaps{{
    {"Form1", "Check*", "Text1", "the flags lie hidden under the symptom list, for the keyboard alone"},
    {"Form1", "Text2", "pane", "the notes and every description pane share one rectangle"},
    {"Form4", "Label1", "Label4", "the link hides the part of the invitation in its band"},
}};

bool namedBy(const QString& control, const char* pattern)
{
    const QString name = QString::fromLatin1(pattern);
    if (name == u"pane") {
        return paneNames().contains(control);
    }
    return name.endsWith(u'*') ? control.startsWith(name.chopped(1)) : control == name;
}

bool intended(const QString& window, const QString& a, const QString& b)
{
    return std::ranges::any_of(IntendedOverlaps, [&](const IntendedOverlap& overlap) {
        const auto matches = [&](const QString& lower, const QString& upper) {
            return window == QLatin1String(overlap.window) && namedBy(lower, overlap.lower) &&
                   namedBy(upper, overlap.upper);
        };
        return matches(a, b) || matches(b, a);
    });
}

// Controls that the layout puts partly outside their window, with the reason.
bool reachesOutOnPurpose(const QString& window, const QString& control)
{
    // The invitation starts above the site window's top edge.
    return window == u"Form4" && control == u"Label1";
}

// Every caption that a window shows: labels, buttons, menus and menu items.
QStringList captionsOf(QWidget* window)
{
    QStringList captions;
    for (const auto* label : window->findChildren<QLabel*>()) {
        captions << label->text().simplified();
    }
    for (const auto* button : window->findChildren<QPushButton*>()) {
        captions << button->text();
    }
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (const auto* menu : main->menuBar()->findChildren<QMenu*>()) {
            captions << menu->title();
            for (const auto* action : menu->actions()) {
                captions << action->text();
            }
        }
    }
    return captions;
}

// The words that a text quotes: between ASCII double quotes in the help
// text, between troff's \(Fo and \(Fc in a manual page.
QStringList quotedIn(const QString& text, const QRegularExpression& quote)
{
    QStringList words;
    for (const auto& match : quote.globalMatch(text)) {
        words << match.captured(1);
    }
    return words;
}

QString sourceFile(const QString& path)
{
    QFile file(QStringLiteral(TARVELO_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return QString::fromUtf8(file.readAll());
}

// The class that the builder must make of each kind of control.
const char* classOf(layout::Kind kind)
{
    switch (kind) {
    case layout::Kind::Frame:
        return "QFrame";
    case layout::Kind::Label:
        return "QLabel";
    case layout::Kind::Link:
        return "tarvelo::ui::ClickableLabel";
    case layout::Kind::Picture:
        return "tarvelo::ui::PictureBox";
    case layout::Kind::DropDown:
        return "tarvelo::ui::ColouredComboBox";
    case layout::Kind::CheckBox:
        return "QCheckBox";
    case layout::Kind::TextBox:
        return "QPlainTextEdit";
    case layout::Kind::Field:
    case layout::Kind::Holder:
        return "QLineEdit";
    case layout::Kind::Button:
        return "QPushButton";
    case layout::Kind::List:
        return "QListWidget";
    }
    return "";
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }
    void cleanup() { m_window.reset(); }

    void builder_data();
    void builder();

    void controlsInsideTheirWindow_data() { addWindowRows(); }
    void controlsInsideTheirWindow();
    void overlapOnlyWhereIntended_data() { addWindowRows(); }
    void overlapOnlyWhereIntended();
    void captionsNameTheirControls_data() { addWindowRows(); }
    void captionsNameTheirControls();
    void buttonsOfARowLineUp_data() { addWindowRows(); }
    void buttonsOfARowLineUp();
    void quotedWordsAreCaptions_data();
    void quotedWordsAreCaptions();

private:
    void addWindowRows();
    // Shows the row's window as the user first sees it, or with a
    // description read in the main window; its client area.
    QWidget* showRowWindow();

    std::unique_ptr<QWidget> m_window;
};

void LayoutTest::builder_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("className");
    for (int row = 0; row < static_cast<int>(BuilderRows.size()); ++row) {
        const auto& control = BuilderRows[static_cast<std::size_t>(row)];
        QTest::newRow(qPrintable(tarvelo::uitest::fromUtf8(control.name))) << row << QByteArray(classOf(control.kind));
    }
}

void LayoutTest::builder()
{
    QFETCH(int, row);
    QFETCH(QByteArray, className);
    const auto& control = BuilderRows[static_cast<std::size_t>(row)];

    QWidget parent;
    parent.setFont(tarvelo::ui::layoutFont());
    layout::build(&parent, {&control, 1});
    auto* widget = layout::controlNamed(&parent, control.name, QWidget::staticMetaObject);
    QCOMPARE(QByteArray(widget->metaObject()->className()), className);
    const QRect expected(control.rect.left / 15, control.rect.top / 15, control.rect.width / 15,
                         control.rect.height / 15);
    QVERIFY2(
        widget->geometry() == expected,
        qUtf8Printable(QStringLiteral("at %1, the table says %2").arg(twips(widget->geometry()), twips(expected))));
    QCOMPARE(widget->toolTip(), tarvelo::uitest::fromUtf8(control.toolTip));
    QCOMPARE(widget->autoFillBackground(), control.opaque);
    // What a screen reader is told is the screen-reader layer's to give.
    QVERIFY(widget->accessibleName().isEmpty());

    const QString caption = tarvelo::uitest::fromUtf8(control.caption);
    const QPalette& palette = widget->palette();
    switch (control.kind) {
    case layout::Kind::Frame: {
        auto* frame = qobject_cast<QFrame*>(widget);
        QCOMPARE(frame->frameShape(), QFrame::Box);
        QCOMPARE(frame->frameShadow(), QFrame::Plain);
        QCOMPARE(frame->lineWidth(), 1);
        break;
    }
    case layout::Kind::Label: {
        auto* label = qobject_cast<QLabel*>(widget);
        QCOMPARE(label->text(), caption);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), control.boxed ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label->frameShape(), control.boxed ? QFrame::Box : QFrame::NoFrame);
        if (control.text.from == layout::Colour::From::Fixed) {
            QCOMPARE(palette.color(QPalette::WindowText), QColor::fromRgb(control.text.rgb));
        }
        break;
    }
    case layout::Kind::Link: {
        auto* link = qobject_cast<QLabel*>(widget);
        QCOMPARE(link->text(), caption);
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
        // The "MS Sans Serif" that the layout names is drawn with the
        // layout's own face, on every desktop.
        QCOMPARE(QFontInfo(widget->font()).family(), QFontInfo(tarvelo::ui::layoutFont()).family());
        QCOMPARE(widget->font().pointSizeF(), control.font.points);
        QVERIFY(widget->font().bold());
        break;
    }
    case layout::Kind::Picture:
        QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);
        break;
    case layout::Kind::DropDown: {
        auto* combo = qobject_cast<QComboBox*>(widget);
        QVERIFY(!combo->isEditable());
        // The wheel over it must not take the focus and choose at once.
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(palette.color(QPalette::Base), QColor::fromRgb(control.back.rgb));
        break;
    }
    case layout::Kind::CheckBox:
        QCOMPARE(qobject_cast<QCheckBox*>(widget)->text(), caption);
        break;
    case layout::Kind::TextBox: {
        auto* box = qobject_cast<QPlainTextEdit*>(widget);
        QVERIFY(box->tabChangesFocus());
        QCOMPARE(box->isReadOnly(), control.readOnly);
        const bool none = control.scrollBars == layout::ScrollBars::None;
        QCOMPARE(box->verticalScrollBarPolicy(), none ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->horizontalScrollBarPolicy(), none ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        if (control.back.from == layout::Colour::From::Fixed) {
            QCOMPARE(palette.color(QPalette::Base), QColor::fromRgb(control.back.rgb));
        }
        break;
    }
    case layout::Kind::Field: {
        auto* field = qobject_cast<QLineEdit*>(widget);
        QCOMPARE(field->text(), caption);
        QCOMPARE(field->isReadOnly(), control.readOnly);
        QCOMPARE(field->cursorPosition(), 0);
        break;
    }
    case layout::Kind::Holder:
        QVERIFY(widget->isHidden());
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        break;
    case layout::Kind::Button: {
        auto* button = qobject_cast<QPushButton*>(widget);
        QCOMPARE(button->text(), caption);
        QVERIFY(button->autoDefault());
        QVERIFY(!button->isDefault());
        break;
    }
    case layout::Kind::List: {
        auto* list = qobject_cast<QListWidget*>(widget);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!list->isSortingEnabled());
        break;
    }
    }
}

void LayoutTest::addWindowRows()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<bool>("reading");  // the main window with a description showing
    QTest::newRow("main window") << QByteArray("Form1") << false;
    QTest::newRow("main window, a description read") << QByteArray("Form1") << true;
    QTest::newRow("help") << QByteArray("Form3") << false;
    QTest::newRow("site") << QByteArray("Form4") << false;
    QTest::newRow("about") << QByteArray("Form5") << false;
}

QWidget* LayoutTest::showRowWindow()
{
    QFETCH(QByteArray, window);
    QFETCH(bool, reading);
    m_window = makeWindow(window);
    if (!showActive(m_window.get())) {
        qWarning("%s did not show active", window.constData());
        return nullptr;
    }
    if (reading) {
        // Food poisoning: рвота alone.
        pickFromDropDown(need<QComboBox>(*m_window, QStringLiteral("Combo1")), symptomRow(QStringLiteral("рвота")));
        QTest::mouseClick(need<QPushButton>(*m_window, QStringLiteral("Command1")), Qt::LeftButton);
        auto* results = need<QListWidget>(*m_window, QStringLiteral("List3"));
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
        if (!need(*m_window, setApartPane())->isVisible()) {
            qWarning("no description shows after choosing рвота");
            return nullptr;
        }
    }
    return areaOf(m_window.get());
}

void LayoutTest::controlsInsideTheirWindow()
{
    QWidget* area = showRowWindow();
    QVERIFY(area != nullptr);
    const QString window = m_window->objectName();
    for (const QWidget* control : controlsOf(area)) {
        const QString name = control->objectName();
        if (control->isHidden() || reachesOutOnPurpose(window, name)) {
            continue;
        }
        QVERIFY2(area->rect().contains(control->geometry()),
                 qUtf8Printable(QStringLiteral("%1 reaches outside %2 (%3): %4")
                                    .arg(name, window, twips(area->rect()), twips(control->geometry()))));
    }
}

void LayoutTest::overlapOnlyWhereIntended()
{
    QWidget* area = showRowWindow();
    QVERIFY(area != nullptr);
    const QString window = m_window->objectName();
    QList<QWidget*> seen;
    for (QWidget* control : controlsOf(area)) {
        if (control->isVisible()) {
            seen << control;
        }
    }
    QStringList faults;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        for (qsizetype j = i + 1; j < seen.size(); ++j) {
            const QWidget* a = seen[i];
            const QWidget* b = seen[j];
            // A frame is a line around what it holds: what lies wholly
            // inside it or wholly outside meets none of it.
            const auto crosses = [](const QWidget* frame, const QWidget* other) {
                const QRect box = frame->geometry();
                return !box.contains(other->geometry()) && box.intersects(other->geometry());
            };
            const bool aFrame =
                qobject_cast<const QFrame*>(a) != nullptr && a->metaObject() == &QFrame::staticMetaObject;
            const bool bFrame =
                qobject_cast<const QFrame*>(b) != nullptr && b->metaObject() == &QFrame::staticMetaObject;
            const bool meet = aFrame ? crosses(a, b) : bFrame ? crosses(b, a) : seenPart(a).intersects(seenPart(b));
            if (meet && !intended(window, a->objectName(), b->objectName())) {
                faults << QStringLiteral("%1 (%2) and %3 (%4)")
                              .arg(a->objectName(), twips(seenPart(a)), b->objectName(), twips(seenPart(b)));
            }
        }
    }
    QVERIFY2(faults.isEmpty(),
             qUtf8Printable(window + QStringLiteral(": controls over one another: ") + faults.join(u"; ")));
}

void LayoutTest::captionsNameTheirControls()
{
    QWidget* area = showRowWindow();
    QVERIFY(area != nullptr);
    for (QWidget* control : controlsOf(area)) {
        QString caption;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            caption = label->text().simplified();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            caption = button->text();
            // No '&': an access key is no part of the layout.
            QVERIFY2(!caption.contains(u'&'), qUtf8Printable(control->objectName() + u' ' + caption));
        }
        // The flags' captions, which lie under Text1, are no one's to see,
        // and their names are their symptoms'.
        if (caption.isEmpty()) {
            continue;
        }
        auto* interface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(interface != nullptr);
        const QString name = interface->text(QAccessible::Name).simplified();
        QVERIFY2(name.contains(caption), qUtf8Printable(QStringLiteral("%1 shows «%2», and a screen reader hears «%3»")
                                                            .arg(control->objectName(), caption, name)));
    }
}

void LayoutTest::buttonsOfARowLineUp()
{
    QWidget* area = showRowWindow();
    QVERIFY(area != nullptr);
    const auto buttons = area->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (const QPushButton* a : buttons) {
        for (const QPushButton* b : buttons) {
            const QRect ra = a->geometry();
            const QRect rb = b->geometry();
            const bool sameRow = a != b && ra.top() <= rb.bottom() && rb.top() <= ra.bottom();
            if (sameRow) {
                QVERIFY2(ra.top() == rb.top() && ra.height() == rb.height(),
                         qUtf8Printable(QStringLiteral("«%1» (%2) and «%3» (%4) stand in one row, out of line")
                                            .arg(a->text(), twips(ra), b->text(), twips(rb))));
            }
        }
    }
}

void LayoutTest::quotedWordsAreCaptions_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quote");  // a pattern whose first group is the word quoted

    const auto help = makeWindow("Form3");
    QTest::newRow("help text") << QStringLiteral("the help window")
                               << need<QPlainTextEdit>(*help, QStringLiteral("Text1"))->toPlainText()
                               << QStringLiteral("\"([^\"]+)\"");
    for (const char* page : {"packaging/man/tarvelo.1.in", "packaging/man/tarvelo.ru.1.in"}) {
        QTest::newRow(page) << QString::fromLatin1(page) << sourceFile(QString::fromLatin1(page))
                            << QStringLiteral(R"(\\\(Fo(.+?)\\\(Fc)");
    }
}

void LayoutTest::quotedWordsAreCaptions()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(QString, quote);

    QStringList captions;
    for (const char* name : {"Form1", "Form3", "Form4", "Form5"}) {
        const auto window = makeWindow(name);
        captions << captionsOf(window.get());
    }
    const QStringList quoted = quotedIn(text, QRegularExpression(quote));
    QVERIFY2(!quoted.isEmpty(), qUtf8Printable(source + QStringLiteral(" quotes nothing")));
    for (const QString& word : quoted) {
        QVERIFY2(captions.contains(word),
                 qUtf8Printable(QStringLiteral("%1 quotes «%2», which no window shows").arg(source, word)));
    }
}

TARVELO_UI_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
