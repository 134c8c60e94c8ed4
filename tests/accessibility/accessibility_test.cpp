// What a screen reader is told of each window, read through Qt's own
// accessibility interfaces; tests/accessibility/atspi_test.py reads the same
// through AT-SPI on a real display.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

#include "core/descriptions.h"
#include "core/symptoms.h"
#include "ui/about_window.h"
#include "ui/application.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/shown_text.h"
#include "ui/site_window.h"
#include "ui/toolkit.h"

#include "native_input.h"
#include "window_test_support.h"

using namespace tarvelo;
using namespace tarvelo::ui;
using tarvelo::uitest::BrowserStandIn;
using tarvelo::uitest::makeWindow;
using tarvelo::uitest::need;
using tarvelo::uitest::paneName;

namespace {

bool isRussian(const QString& text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

QAccessibleInterface& interfaceOf(QObject* object)
{
    auto* interface = QAccessible::queryAccessibleInterface(object);
    if (interface == nullptr) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return *interface;
}

// Every control and menu of a window: the widgets that bear a name of the
// design (Qt's own parts bear none, or a qt_ one), less the client area.
QList<QWidget*> controlsOf(const QWidget& window)
{
    QList<QWidget*> controls;
    for (auto* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && name != QLatin1String("Form1ClientArea")) {
            controls.append(widget);
        }
    }
    return controls;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own check box action toggles without a click, which the
    // consultation would miss. First, before the information windows have
    // been built: the main window alone must set this up.
    void flagBoxesNameTheirSymptomAndToggleItsFlag()
    {
        MainWindow mainWindow;
        for (const auto& symptom : SymptomTable) {
            auto* box = need<QCheckBox>(mainWindow, QStringLiteral("Check%1").arg(symptom.number));
            auto& interface = interfaceOf(box);
            const QByteArray what = box->objectName().toLatin1();
            const auto flag = static_cast<std::size_t>(symptom.number - 1);
            QVERIFY2(box->accessibleName().contains(fromText(symptom.name)), what);
            QCOMPARE(interface.role(), QAccessible::CheckBox);
            auto* actions = interface.actionInterface();
            QVERIFY2(actions != nullptr && actions->actionNames().contains(QAccessibleActionInterface::toggleAction()),
                     what);

            actions->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY2(box->isChecked() && mainWindow.state().flags()[flag], what);
            QVERIFY2(interface.state().checked, what);
            actions->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY2(!box->isChecked() && !mainWindow.state().flags()[flag], what);
        }
    }

    void everyControlIsNamedAndDescribed_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<int>("controls");
        // Form1: Shape1, five labels, Combo1, a flag a symptom, two buttons,
        // List3, Text1 to Text4, a pane an illness and the two menus.
        const auto flags = static_cast<int>(tarvelo::expected::SymptomNames.size());
        const auto panes = static_cast<int>(tarvelo::expected::Illnesses.size());
        QTest::newRow("main window") << QByteArray("Form1") << 1 + 5 + 1 + flags + 2 + 1 + 4 + panes + 2;
        QTest::newRow("help") << QByteArray("Form3") << 2;
        QTest::newRow("site") << QByteArray("Form4") << 7;
        QTest::newRow("about") << QByteArray("Form5") << 3;
    }
    void everyControlIsNamedAndDescribed()
    {
        QFETCH(QByteArray, window);
        QFETCH(int, controls);
        const auto form = makeWindow(window);
        QVERIFY2(isRussian(form->accessibleDescription()), "the window is described");
        QCOMPARE(interfaceOf(form.get()).role(), QAccessible::Window);

        const auto all = controlsOf(*form);
        QCOMPARE(all.size(), controls);
        for (auto* control : all) {
            const QByteArray what = control->objectName().toLatin1();
            const QString name = interfaceOf(control).text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), what);
            // A label's name is its caption; every name of our own is Russian.
            QVERIFY2(control->accessibleName().isEmpty() || isRussian(control->accessibleName()), what);
            if (!control->toolTip().isEmpty()) {
                QVERIFY2(isRussian(control->accessibleDescription()), what + " has a tooltip and so a description");
            }
        }
    }

    // A label announces a new text by a name-changed event only while it has
    // no accessible name of its own.
    void statusLineIsNamedByItsText()
    {
        MainWindow mainWindow;
        auto* status = need<QLabel>(mainWindow, QStringLiteral("Label5"));
        QVERIFY(status->accessibleName().isEmpty());
        QVERIFY(isRussian(status->accessibleDescription()));
        QCOMPARE(interfaceOf(status).text(QAccessible::Name), fromText(ReadyPrompt));

        QTest::mouseClick(need<QPushButton>(mainWindow, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(interfaceOf(status).text(QAccessible::Name), status->text());
        QVERIFY(status->text() != fromText(ReadyPrompt));
    }

    void panesAreNamedForTheirIllness()
    {
        const auto mainWindow = makeWindow("Form1");
        for (const auto& illness : tarvelo::expected::Illnesses) {
            const QString entry = fromText(illness.entry);
            auto* pane = need<QPlainTextEdit>(mainWindow.get(), paneName(illness.pane));
            QCOMPARE(pane->accessibleName(), QStringLiteral("описание заболевания «%1»").arg(entry));
            QVERIFY2(pane->toPlainText().startsWith(fromText(illness.heading) + u'\n'),
                     qPrintable(entry + " names the pane of its text"));
            // The set-apart pane alone has a tooltip, and so a description.
            const bool setApart = illness.entry == tarvelo::expected::SetApartEntry;
            QCOMPARE(!pane->accessibleDescription().isEmpty(), setApart);
        }
    }

    // The drop-down's open list, a window of its own that a screen reader
    // reaches through the drop-down, bears the drop-down's name.
    void openListIsNamedAfterTheDropDown()
    {
        const auto mainWindow = makeWindow("Form1");
        auto* combo = need<QComboBox>(*mainWindow, QStringLiteral("Combo1"));
        QAccessibleInterface& dropDown = interfaceOf(combo);
        QVERIFY(dropDown.childCount() >= 1);
        QAccessibleInterface* list = dropDown.child(0);
        QVERIFY(list != nullptr);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), combo->accessibleName());
        QVERIFY(isRussian(list->text(QAccessible::Name)));
    }

    // On Linux a combo box is named by its selected item, and labelled by
    // the heading above it.
    void headingsLabelTheControlsBeneath_data()
    {
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("control");
        QTest::newRow("symptom choice") << QStringLiteral("Label3") << QStringLiteral("Combo1");
        QTest::newRow("symptom list") << QStringLiteral("Label4") << QStringLiteral("Text1");
    }
    void headingsLabelTheControlsBeneath()
    {
        QFETCH(QString, heading);
        QFETCH(QString, control);
        const MainWindow mainWindow;
        const auto labels = interfaceOf(need(mainWindow, control)).relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), need<QLabel>(mainWindow, heading));
    }

    // After «показать» the focus comes to the result list, which then says
    // what was found; before, what it is for.
    void resultsAreToldAfterShowing_data()
    {
        QTest::addColumn<QString>("symptom");  // picked in the drop-down
        QTest::addColumn<QStringList>("found");
        QTest::newRow("found") << QStringLiteral("рвота") << QStringList{QStringLiteral("отравление")};
        QTest::newRow("nothing found") << QStringLiteral("тошнота") << QStringList{};
    }
    void resultsAreToldAfterShowing()
    {
        QFETCH(QString, symptom);
        QFETCH(QStringList, found);
        const auto mainWindow = uitest::startMainWindow();
        QVERIFY(mainWindow != nullptr);
        auto* list = need<QListWidget>(*mainWindow, QStringLiteral("List3"));
        const QString before = interfaceOf(list).text(QAccessible::Description);
        QVERIFY(isRussian(before));
        uitest::pickFromDropDown(need<QComboBox>(*mainWindow, QStringLiteral("Combo1")), uitest::symptomRow(symptom));
        QTest::mouseClick(need<QPushButton>(*mainWindow, QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), list);

        const QString told = interfaceOf(list).text(QAccessible::Description);
        QVERIFY2(told != before, qPrintable(told));
        if (found.isEmpty()) {
            QVERIFY2(told.contains(QStringLiteral("ничего не найдено")), qPrintable(told));
        }
        for (const QString& entry : found) {
            QVERIFY2(told.contains(entry), qPrintable(told));
        }
        QTest::mouseClick(need<QPushButton>(*mainWindow, QStringLiteral("Command2")), Qt::LeftButton);
        QCOMPARE(interfaceOf(list).text(QAccessible::Description), before);
    }

    // The download link is the mouse's alone in the Tab order, but a screen
    // reader can press it: the browser starts as for a click.
    void downloadLinkHasAPressAction()
    {
        const QString program = soak::buildSetting("browser");
        if (program.startsWith(u'/')) {
            QSKIP("the browser setting is an absolute path; the stand-in is found through PATH");
        }
        const BrowserStandIn browser(program);
        QVERIFY(browser.isValid());
        const auto site = makeWindow("Form4");
        auto* link = need<QLabel>(*site, QStringLiteral("Label4"));
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
        auto& interface = interfaceOf(link);
        QCOMPARE(interface.role(), QAccessible::Link);
        QVERIFY(isRussian(interface.text(QAccessible::Name)));
        QVERIFY(interface.text(QAccessible::Name).endsWith(link->text()));
        auto* actions = interface.actionInterface();
        QVERIFY(actions != nullptr);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(browser.runs().size(), 1);
        QCOMPARE(browser.runs().first(), QStringList{soak::buildSetting("download") + QStringLiteral("/index.html")});
    }

    // The caption keeps the layout's line break and blanks; its name reads
    // as words.
    void siteTextIsNamedInWords()
    {
        const auto site = makeWindow("Form4");
        auto* label = need<QLabel>(*site, QStringLiteral("Label1"));
        QVERIFY(label->text().startsWith(u'\n'));
        QVERIFY(label->text().contains(QString(15, u' ')));
        const QString name = interfaceOf(label).text(QAccessible::Name);
        QVERIFY2(name.startsWith(QStringLiteral("Можете посетить мой сайт")), qPrintable(name));
        QVERIFY2(!name.contains(QStringLiteral("  ")) && !name.contains(u'\n') && name == name.trimmed(),
                 qPrintable(name));
        QCOMPARE(name, label->text().simplified());
    }
};

TARVELO_UI_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
