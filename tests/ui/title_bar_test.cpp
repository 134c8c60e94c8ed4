// The title bar that the windows draw themselves on Wayland, given here to
// each real window headless: what it offers, where it puts the contents, and
// what its buttons do. scripts/check-wayland.sh runs the same bar on weston.

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <memory>

#include "ui/title_bar.h"
#include "window_test_support.h"

using namespace tarvelo::uitest;
using tarvelo::ui::MinimiseButton;
using tarvelo::ui::TitleBar;

namespace {

// Where every control lies: its object name and its rectangle within the
// window's client area (below the menu bar on the main window).
QList<QPair<QString, QRect>> controlPlaces(QWidget* window)
{
    QWidget* area = window;
    QPoint offset;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        area = main->centralWidget();
        offset = area->pos();
    }
    QList<QPair<QString, QRect>> places;
    for (auto* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty() && child->objectName() != u"TitleBar") {
            places << qMakePair(child->objectName(), child->geometry().translated(offset));
        }
    }
    return places;
}

}  // namespace

class TitleBarTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { quietPlatformWarnings(); }

    void barAboveTheContents_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<bool>("minimise");
        QTest::newRow("main") << QByteArray("Form1") << true;
        QTest::newRow("help") << QByteArray("Form3") << false;
        QTest::newRow("site") << QByteArray("Form4") << false;
        QTest::newRow("about") << QByteArray("Form5") << false;
    }

    // The window grows by the bar alone, every control keeps its place below
    // the bar, and the bar offers close and, on the main window alone,
    // minimise: never maximise, and nothing that takes the focus.
    void barAboveTheContents()
    {
        QFETCH(QByteArray, window);
        QFETCH(bool, minimise);
        auto form = makeWindow(window);
        QVERIFY(showActive(form.get()));
        const QSize size = form->size();
        const auto places = controlPlaces(form.get());
        QVERIFY(places.size() >= 2);
        QRect menuBar;
        if (auto* main = qobject_cast<QMainWindow*>(form.get())) {
            menuBar = main->menuBar()->geometry();
        }

        form->hide();
        tarvelo::ui::addTitleBar(form.get(), minimise ? MinimiseButton::Yes : MinimiseButton::No);
        QVERIFY(showActive(form.get()));

        QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(form->size(), size + QSize(0, TitleBar::Height));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        auto* bar = need<TitleBar>(form.get(), QStringLiteral("TitleBar"));
        QCOMPARE(bar->geometry(), QRect(0, 0, size.width(), TitleBar::Height));
        for (const auto& moved : controlPlaces(form.get())) {
            const auto before =
                std::ranges::find_if(places, [&moved](const auto& entry) { return entry.first == moved.first; });
            QVERIFY2(before != places.end(), qPrintable(moved.first));
            QCOMPARE(moved.second, before->second.translated(0, TitleBar::Height));
        }
        if (auto* main = qobject_cast<QMainWindow*>(form.get())) {
            QCOMPARE(main->menuBar()->geometry(), menuBar.translated(0, TitleBar::Height));
        }

        QStringList buttons;
        for (const auto* button : bar->findChildren<QAbstractButton*>()) {
            buttons << button->objectName();
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(bar->rect().contains(button->geometry()));
        }
        buttons.sort();
        const QStringList offered =
            minimise ? QStringList{"TitleBarClose", "TitleBarMinimise"} : QStringList{"TitleBarClose"};
        QCOMPARE(buttons, offered);
    }

    // A message box stays a dialog of its parent, and its layout, which
    // fixes its size, makes room for the bar.
    void messageBoxStaysADialog()
    {
        auto main = makeWindow("Form1");
        QMessageBox plain(QMessageBox::NoIcon, QStringLiteral("тарвело"), QStringLiteral("текст"), QMessageBox::Ok,
                          main.get());
        QVERIFY(showActive(&plain));
        const QSize size = plain.size();
        plain.hide();

        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("тарвело"), QStringLiteral("текст"), QMessageBox::Ok,
                        main.get());
        tarvelo::ui::addTitleBar(&box, MinimiseButton::No);
        QVERIFY(showActive(&box));
        QCOMPARE(box.windowType(), Qt::Dialog);
        QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(box.parentWidget(), main.get());
        QCOMPARE(box.size(), size + QSize(0, TitleBar::Height));
        QCOMPARE(box.minimumSize(), box.maximumSize());
        QCOMPARE(need<TitleBar>(&box, QStringLiteral("TitleBar"))->width(), box.width());
        QVERIFY(need<QAbstractButton>(&box, QStringLiteral("TitleBarClose"))->isVisible());
    }

    // The buttons do what the window manager's do: minimise keeps the
    // window, close closes it as its close button does (an information
    // window is then destroyed).
    void buttonsMinimiseAndClose()
    {
        auto main = makeWindow("Form1");
        tarvelo::ui::addTitleBar(main.get(), MinimiseButton::Yes);
        QVERIFY(showActive(main.get()));
        QTest::mouseClick(need<QAbstractButton>(main.get(), QStringLiteral("TitleBarMinimise")), Qt::LeftButton);
        QTRY_VERIFY(main->isMinimized());
        QVERIFY(main->isVisible());

        QPointer<QWidget> help = makeWindow("Form3").release();
        help->setAttribute(Qt::WA_DeleteOnClose);
        tarvelo::ui::addTitleBar(help, MinimiseButton::No);
        QVERIFY(showActive(help));
        QTest::mouseClick(need<QAbstractButton>(help.data(), QStringLiteral("TitleBarClose")), Qt::LeftButton);
        QTRY_VERIFY(help.isNull());
    }
};

TARVELO_UI_TEST_MAIN(TitleBarTest)
#include "title_bar_test.moc"
