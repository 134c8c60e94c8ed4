// The windows on a screen of twice the pixels (run with QT_SCALE_FACTOR=2):
// every control drawn at twice its size in device pixels, every caption
// still within its control, and the pictures drawn from their 64 x 64
// versions rather than enlarged.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <memory>

#include "core/diagnosis_rules.h"
#include "core/symptoms.h"
#include "ui/about_window.h"
#include "ui/application.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/shown_text.h"
#include "ui/site_window.h"
#include "ui/toolkit.h"

#include "window_test_support.h"

using namespace tarvelo;
using namespace tarvelo::ui;
using tarvelo::uitest::makeWindow;
using tarvelo::uitest::need;

namespace {

constexpr qreal Ratio = 2.0;

// The controls of a window that the user sees.
QList<QWidget*> visibleControls(const QWidget& window)
{
    QList<QWidget*> controls;
    for (auto* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && widget->isVisibleTo(&window) &&
            !widget->isWindow()) {
            controls.append(widget);
        }
    }
    return controls;
}

QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A picture as drawn in the source tree, read by another road than the
// program's compiled-in copy.
QImage picture(const QString& name)
{
    return argb(QImage(QStringLiteral(TARVELO_SOURCE_DIR "/ui/toolkit/icons/%1.xpm").arg(name)));
}

// A control's rectangle in the device pixels of its window's grab.
QRect deviceRect(const QWidget* control, const QWidget* window)
{
    const QRect logical(control->mapTo(window, QPoint(0, 0)), control->size());
    return {logical.topLeft() * Ratio, logical.size() * Ratio};
}

void addWindowRows()
{
    QTest::addColumn<QByteArray>("window");
    QTest::newRow("main window") << QByteArray("Form1");
    QTest::newRow("help") << QByteArray("Form3");
    QTest::newRow("site") << QByteArray("Form4");
    QTest::newRow("about") << QByteArray("Form5");
}

// Where a button's or check box's caption is drawn.
QRect captionRect(QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const auto element =
        qobject_cast<QCheckBox*>(button) != nullptr ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(qFuzzyCompare(qApp->devicePixelRatio(), Ratio), "run with QT_SCALE_FACTOR=2"); }

    void everyControlIsDrawnAtTwiceItsSize_data() { addWindowRows(); }
    void everyControlIsDrawnAtTwiceItsSize()
    {
        QFETCH(QByteArray, window);
        const auto form = makeWindow(window);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->devicePixelRatio(), Ratio);

        const QPixmap grab = form->grab();
        QCOMPARE(grab.devicePixelRatio(), Ratio);
        QCOMPARE(grab.size(), form->size() * Ratio);
        for (auto* control : visibleControls(*form)) {
            const QByteArray what = control->objectName().toLatin1();
            const QPixmap own = control->grab();
            QVERIFY2(own.size() == control->size() * Ratio && qFuzzyCompare(own.devicePixelRatio(), Ratio), what);
        }
    }

    // The back colours that the layout names fill twice the control's
    // rectangle, and stop at its edge.
    void colouredControlsFillTheirDoubledRectangles_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("symptom choice") << QStringLiteral("Combo1") << QColor(0x80, 0x80, 0xFF);
        QTest::newRow("symptom list") << QStringLiteral("Text1") << QColor(0x80, 0xFF, 0x80);
        QTest::newRow("result list") << QStringLiteral("List3") << QColor(0xFF, 0x80, 0x80);
    }
    void colouredControlsFillTheirDoubledRectangles()
    {
        QFETCH(QString, control);
        QFETCH(QColor, colour);
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        const QImage image = mainWindow.grab().toImage();
        const QRect rect = deviceRect(need(mainWindow, control), &mainWindow);

        for (const QPointF fraction :
             {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
            const QPoint inside(rect.left() + qRound(rect.width() * fraction.x()),
                                rect.top() + qRound(rect.height() * fraction.y()));
            QCOMPARE(image.pixelColor(inside), colour);
        }
        const QPoint centre = rect.center();
        for (const QPoint outside :
             {QPoint(rect.left() - 3, centre.y()), QPoint(rect.right() + 3, centre.y()),
              QPoint(rect.left() + rect.width() / 4, rect.top() - 3), QPoint(centre.x(), rect.bottom() + 3)}) {
            if (image.rect().contains(outside)) {
                QVERIFY(image.pixelColor(outside) != colour);
            }
        }
    }

    // Shape1's one-pixel line is two device pixels wide.
    void oneLogicalPixelIsTwoDevicePixels()
    {
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        const QImage image = mainWindow.grab().toImage();
        const QRect frame = deviceRect(need(mainWindow, QStringLiteral("Shape1")), &mainWindow);
        const int y = frame.center().y();
        const QColor line = mainWindow.palette().color(QPalette::WindowText);
        const QColor background = mainWindow.palette().color(QPalette::Window);
        QCOMPARE(image.pixelColor(frame.left() - 1, y), background);
        QCOMPARE(image.pixelColor(frame.left(), y), line);
        QCOMPARE(image.pixelColor(frame.left() + 1, y), line);
        QCOMPARE(image.pixelColor(frame.left() + 2, y), background);
    }

    void everyCaptionStillFits_data() { addWindowRows(); }
    void everyCaptionStillFits()
    {
        QFETCH(QByteArray, window);
        const auto form = makeWindow(window);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (auto* control : form->findChildren<QWidget*>()) {
            const QByteArray what = control->objectName().toLatin1();
            if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->text().isEmpty()) {
                if (label->wordWrap()) {
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), what);
                } else {
                    QVERIFY2(label->sizeHint().width() <= label->width(), what);
                }
            } else if (auto* button = qobject_cast<QAbstractButton*>(control); button != nullptr) {
                const QFontMetrics metrics(button->font());
                const QRect room = captionRect(button);
                QVERIFY2(metrics.horizontalAdvance(button->text()) <= room.width(), what);
                QVERIFY2(metrics.height() <= room.height(), what);
            }
        }
    }

    // Both texts that the status line shows fit on its one line, and every
    // symptom in the closed drop-down list's field.
    void statusAndSymptomsFit()
    {
        MainWindow mainWindow;
        mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
        auto* status = need<QLabel>(mainWindow, QStringLiteral("Label5"));
        const QFontMetrics statusMetrics(status->font());
        for (const auto text : {ReadyPrompt, RefineHint}) {
            QVERIFY2(statusMetrics.horizontalAdvance(fromText(text)) <= status->contentsRect().width(),
                     qPrintable(fromText(text)));
        }

        auto* combo = need<QComboBox>(mainWindow, QStringLiteral("Combo1"));
        const QRect field = tarvelo::uitest::comboField(combo);
        const QFontMetrics comboMetrics(combo->font());
        for (const auto& symptom : SymptomTable) {
            QVERIFY2(comboMetrics.horizontalAdvance(fromText(symptom.name)) <= field.width(),
                     qPrintable(fromText(symptom.name)));
        }
    }

    // The window icons and the about picture come from their 64 x 64
    // versions, not enlarged from the 32 x 32 ones.
    void picturesUseTheirDoubleSizeVersions_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QString>("control");   // empty: the window's icon
        QTest::addColumn<QString>("resource");  // its file in ui/toolkit/icons
        QTest::newRow("main window") << QByteArray("Form1") << QString() << QStringLiteral("tarvelo@2x");
        QTest::newRow("help") << QByteArray("Form3") << QString() << QStringLiteral("help@2x");
        QTest::newRow("site") << QByteArray("Form4") << QString() << QStringLiteral("site@2x");
        QTest::newRow("about") << QByteArray("Form5") << QString() << QStringLiteral("about@2x");
        QTest::newRow("about picture") << QByteArray("Form5") << QStringLiteral("Picture1")
                                       << QStringLiteral("info@2x");
    }
    void picturesUseTheirDoubleSizeVersions()
    {
        QFETCH(QByteArray, window);
        QFETCH(QString, control);
        QFETCH(QString, resource);
        const auto form = makeWindow(window);
        const QPixmap shown = control.isEmpty() ? form->windowIcon().pixmap(QSize(32, 32), form->devicePixelRatio())
                                                : need<QLabel>(*form, control)->pixmap();
        QCOMPARE(shown.devicePixelRatio(), Ratio);
        QCOMPARE(shown.size(), QSize(64, 64));
        QVERIFY(argb(shown.toImage()) == picture(resource));
    }

    // The pointing hand too, its fingertip at the same place of the bigger
    // picture.
    void handCursorUsesItsDoubleSizeVersion()
    {
        const SiteWindow form4;
        const QCursor cursor = need(form4, QStringLiteral("Label4"))->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.pixmap().devicePixelRatio(), Ratio);
        QCOMPARE(cursor.pixmap().size(), QSize(64, 64));
        QVERIFY(argb(cursor.pixmap().toImage()) == picture(QStringLiteral("hand@2x")));
        QCOMPARE(cursor.hotSpot(), SiteWindow::HandHotSpot * Ratio);
    }
};

TARVELO_UI_TEST_MAIN(HighDpiTest)

#include "high_dpi_test.moc"
