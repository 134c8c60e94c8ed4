// Qt's own words in Russian: every context menu of every window, opened with
// the right mouse button, and the update notice's button. ctest runs this
// under the C, English and Russian locales: the words must not depend on it.

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <memory>

#include "window_test_support.h"

using namespace tarvelo::uitest;

namespace {

// What a menu item says in Latin letters, its shortcut aside: Ctrl+Z and Del
// are written as the keys are labelled, on Russian keyboards too.
QString latinIn(const QString& text)
{
    QString latin;
    for (const QChar c : text.section(QLatin1Char('\t'), 0, 0)) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            latin += c;
        }
    }
    return latin;
}

// An item's shortcut, if it has one, is a key combination and nothing else.
bool shortcutIsKeys(const QString& text)
{
    if (!text.contains(QLatin1Char('\t'))) {
        return true;
    }
    const QString keys = text.section(QLatin1Char('\t'), 1);
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::NativeText);
    return !sequence.isEmpty() && sequence.toString(QKeySequence::NativeText) == keys;
}

// The items of a menu, read and closed.
QStringList readAndClose(QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            items << action->text();
        }
    }
    menu->close();
    return items;
}

// Opens a control's context menu, reads its items and closes it; no menu
// gives an empty list. A visible control gets a right-click through its
// native window, as the desktop delivers it; a hidden one (a description
// pane not shown now, the hidden code boxes) the event that such a click
// would make. Some controls run their menu in a loop of their own (the
// scroll bars), others leave it open: both are read.
QStringList contextMenuOf(QWidget* control)
{
    QStringList items;
    QTimer reader;
    reader.setInterval(5);
    QObject::connect(&reader, &QTimer::timeout, [&items] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            items = readAndClose(menu);
        }
    });
    reader.start();
    const QPoint centre = control->rect().center();
    if (control->isVisible()) {
        QWidget* window = control->window();
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, control->mapTo(window, centre));
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, control->mapToGlobal(centre));
        QApplication::sendEvent(control, &event);
    }
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        items = readAndClose(menu);
    }
    reader.stop();
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; })) {
        qWarning("a context menu stayed open");
    }
    return items;
}

// The line edits, scroll bars and text boxes (their viewports, which take
// the click) have a context menu, shown or not.
bool hasContextMenu(const QWidget* widget)
{
    const auto* area = qobject_cast<const QPlainTextEdit*>(widget->parentWidget());
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QScrollBar*>(widget) != nullptr ||
           (area != nullptr && area->viewport() == widget);
}

// The layout's name of the control that a widget is part of.
QString controlName(const QWidget* widget)
{
    while (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) {
        widget = widget->parentWidget();
    }
    return widget->objectName();
}

// Where a click lands on a widget: on the widget itself, not on a child.
bool topmostAtCentre(QWidget* widget)
{
    QWidget* window = widget->window();
    return widget == window || window->childAt(widget->mapTo(window, widget->rect().center())) == widget;
}

// Runs a consultation to its end, a description shown, so that the main
// window shows all that it can.
void showADescription(QMainWindow& mainWindow)
{
    auto* combo = need<QComboBox>(mainWindow, QStringLiteral("Combo1"));
    for (const char* symptom : {"температура", "головная боль", "боль в горле"}) {
        pickFromDropDown(combo, combo->findText(QString::fromUtf8(symptom)));
    }
    QTest::mouseClick(need(mainWindow, QStringLiteral("Command1")), Qt::LeftButton);
    auto* results = need<QListWidget>(mainWindow, QStringLiteral("List3"));
    QTRY_VERIFY(results->count() > 0);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
}

}  // namespace

class ContextMenusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void everyContextMenu_data();
    void everyContextMenu();
    void updateNotice();
};

void ContextMenusTest::everyContextMenu_data()
{
    QTest::addColumn<QByteArray>("window");
    for (const char* name : {"Form1", "Form3", "Form4", "Form5"}) {
        QTest::newRow(name) << QByteArray(name);
    }
}

void ContextMenusTest::everyContextMenu()
{
    QFETCH(QByteArray, window);
    const std::unique_ptr<QWidget> form = makeWindow(window);
    QVERIFY(showActive(form.get()));
    if (auto* mainWindow = qobject_cast<QMainWindow*>(form.get())) {
        showADescription(*mainWindow);
    }

    // Every control that a right-click reaches, and every one that has a
    // context menu, shown or not.
    QList<QWidget*> targets{form.get()};
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->window() != form.get()) {
            continue;
        }
        if (hasContextMenu(widget) || (widget->isVisible() && topmostAtCentre(widget))) {
            targets << widget;
        }
    }

    for (QWidget* target : std::as_const(targets)) {
        const QString control =
            QStringLiteral("%1 of %2").arg(QString::fromLatin1(target->metaObject()->className()), controlName(target));
        const QStringList items = contextMenuOf(target);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY2(!hasContextMenu(target) || !items.isEmpty(),
                 qPrintable(control + QStringLiteral(" opened no context menu")));
        for (const QString& item : items) {
            QVERIFY2(latinIn(item).isEmpty(),
                     qPrintable(QStringLiteral("%1's context menu says %2").arg(control, item)));
            QVERIFY2(
                shortcutIsKeys(item),
                qPrintable(
                    QStringLiteral("%1's context menu item %2 has more than keys after the tab").arg(control, item)));
        }
    }

    // The tooltips and the menu bar are the program's own words, and the
    // menus' items have no shortcut to spell.
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        QVERIFY2(latinIn(widget->toolTip()).isEmpty(), qPrintable(widget->objectName() + QStringLiteral("'s tooltip")));
    }
    for (const QAction* action : form->findChildren<QAction*>()) {
        QVERIFY2(latinIn(action->text()).isEmpty() && !action->text().contains(QLatin1Char('\t')),
                 qPrintable(action->objectName() + QStringLiteral(": ") + action->text()));
    }
}

void ContextMenusTest::updateNotice()
{
    const std::unique_ptr<QWidget> form = makeWindow("Form1");
    auto* mainWindow = qobject_cast<QMainWindow*>(form.get());
    QVERIFY(mainWindow != nullptr);
    QStringList buttons;
    QStringList labelMenu;
    MessageBoxWatch watch([&](QMessageBox* box) {
        for (const QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        // Its text is selectable, so it has a menu of its own.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            labelMenu = contextMenuOf(label);
        }
        QTest::mouseClick(box->buttons().constFirst(), Qt::LeftButton);
    });
    QVERIFY(clickMenuItem(*mainWindow, "aaa", "sss"));
    watch.actionReturned();
    QVERIFY(watch.seen().seen);
    // Cyrillic letters, as the help and site windows write it.
    QCOMPARE(buttons, QStringList{QStringLiteral("ОК")});
    for (const QString& item : std::as_const(labelMenu)) {
        QVERIFY2(latinIn(item).isEmpty() && shortcutIsKeys(item), qPrintable(item));
    }
}

TARVELO_UI_TEST_MAIN(ContextMenusTest)

#include "context_menus_test.moc"
