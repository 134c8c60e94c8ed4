#include "ui/application.h"

#include <QApplication>
#include <QEvent>

#include <array>

#include "ui/form1.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {
namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(Form1& form1, FirstPaintHook hook) : m_form1(form1), m_hook(hook)
    {
        form1.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_form1 && event->type() == QEvent::Paint && m_hook != nullptr) {
            // Paint this window first, then report.
            m_form1.removeEventFilter(this);
            const bool handled = QCoreApplication::sendEvent(&m_form1, event);
            auto* hook = m_hook;
            m_hook = nullptr;
            hook(m_form1);
            return handled;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Form1& m_form1;
    FirstPaintHook m_hook;
};

}  // namespace

void prepareApplication()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setUpFonts();
}

int runProgram(char* programName, FirstPaintHook firstPaint)
{
    int argc = 1;
    std::array<char*, 2> argv{};
    argv[0] = programName;
    const QApplication application(argc, argv.data());
    prepareApplication();

    Form1 form1;
    QObject::connect(&form1.quitRule(), &QuitRule::noWindowShowing, &application, &QCoreApplication::quit);
    const FirstPaintWatcher watcher(form1, firstPaint);
    form1.show();
    return QApplication::exec();
}

}  // namespace tarvelo::ui
