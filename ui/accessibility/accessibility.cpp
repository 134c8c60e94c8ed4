#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>

#include <array>
#include <span>
#include <utility>

#include "core/symptoms.h"
#include "ui/about_window.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/shown_text.h"
#include "ui/site_window.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {
namespace {

// What a screen reader says of the menus; a menu item's name is its text (a
// QAction has no accessible name of its own). The controls' names and
// descriptions are in their windows' layout tables.
struct Described {
    const char* object;
    const char* name;
    const char* description;
};

// A control that the code below names and the window lacks is a fault of the
// program, in every build: stop at once and say which.
template <typename Widget = QWidget> Widget& child(QWidget& window, const QString& object)
{
    auto* widget = window.findChild<Widget*>(object);
    if (widget == nullptr) {
        qFatal("accessibility: %s has no control %s of the kind described", qPrintable(window.objectName()),
               qPrintable(object));
    }
    return *widget;
}

constexpr auto MainWindowMenus = std::to_array<Described>({
    {"aaa", "загрузить", "дополнение базы заболеваний"},
    {"ooo", "вопросы", "справка, сайт автора и сведения о программе"},
});

// Qt's own check box interface toggles the box without a click, and the
// consultation follows clicks only: a flag switched by a screen reader or by
// voice control would show as set and yet not count. This one clicks, as the
// Space key does.
class ClickingCheckBox : public QAccessibleWidget {
public:
    explicit ClickingCheckBox(QCheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->isChecked();
        return state;
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        return text.isEmpty() && kind == QAccessible::Name ? box()->text() : text;
    }
    [[nodiscard]] QStringList actionNames() const override
    {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action != toggleAction()) {
            QAccessibleWidget::doAction(action);
        } else if (box()->isEnabled()) {
            box()->click();
        }
    }

private:
    [[nodiscard]] QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }
};

// The download link: a label to Qt, which gives it no action. Pressed, it
// opens the page as a click does; the keyboard still passes it by.
class LinkInterface : public QAccessibleWidget {
public:
    explicit LinkInterface(ClickableLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        return text.isEmpty() && kind == QAccessible::Name ? link()->text() : text;
    }
    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && link()->isEnabled()) {
            link()->click();
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

private:
    [[nodiscard]] ClickableLabel* link() const { return static_cast<ClickableLabel*>(widget()); }
};

// The information windows are plain widgets, which Qt would report as a pane
// rather than a window.
class WindowInterface : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

QAccessibleInterface* interfaceFactory(const QString& className, QObject* object)
{
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QCheckBox")) {
        return new ClickingCheckBox(static_cast<QCheckBox*>(widget));
    }
    if (className == QLatin1String(ClickableLabel::staticMetaObject.className())) {
        return new LinkInterface(static_cast<ClickableLabel*>(widget));
    }
    for (const QMetaObject* window :
         {&HelpWindow::staticMetaObject, &SiteWindow::staticMetaObject, &AboutWindow::staticMetaObject}) {
        if (className == QLatin1String(window->className())) {
            return new WindowInterface(widget);
        }
    }
    return nullptr;
}

// Makes the object's interface one of ours. The factory is installed once the
// application exists, so that it comes before the widgets' own; an interface
// that Qt made already, while a screen reader watched the window being
// built, is dropped and made afresh.
void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

template <typename Interface> void useOwnInterface(QWidget& widget)
{
    installFactory();
    auto* interface = QAccessible::queryAccessibleInterface(&widget);
    if (interface != nullptr && dynamic_cast<Interface*>(interface) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interface));
    }
}

}  // namespace

void describeMainWindow(MainWindow& mainWindow)
{
    QWidget& window = mainWindow;

    // The headings label the controls beneath them. On Linux a combo box's
    // accessible name is its selected item, and its label comes from this
    // relation alone (Qt's list interface reports none). No caption has an
    // access key, so no shortcut results.
    for (const auto& [heading, control] : {std::pair{"Label3", "Combo1"}, {"Label4", "Text1"}}) {
        child<QLabel>(window, QString::fromLatin1(heading)).setBuddy(&child(window, QString::fromLatin1(control)));
    }

    for (const auto& symptom : SymptomTable) {
        auto& box = child<QCheckBox>(window, QStringLiteral("Check%1").arg(symptom.number));
        box.setAccessibleName(QStringLiteral("отметка симптома «%1»").arg(fromText(symptom.name)));
        useOwnInterface<ClickingCheckBox>(box);
    }

    describeResults(child<QListWidget>(window, QStringLiteral("List3")), {}, false);

    mainWindow.menuBar()->setAccessibleName(QStringLiteral("меню программы"));
    for (const auto& menu : MainWindowMenus) {
        auto& shown = child<QMenu>(window, QString::fromLatin1(menu.object));
        shown.setAccessibleName(QString::fromUtf8(menu.name));
        shown.setAccessibleDescription(QString::fromUtf8(menu.description));
    }
}

void describeDescriptionPane(QPlainTextEdit& pane, std::string_view entry)
{
    pane.setAccessibleName(QStringLiteral("описание заболевания «%1»").arg(fromText(entry)));
}

namespace {

QString foundText(std::span<const std::string_view> results)
{
    if (results.empty()) {
        return QStringLiteral("ничего не найдено; попробуйте уточнить симптомы");
    }
    QStringList entries;
    for (const auto entry : results) {
        entries << fromText(entry);
    }
    return QStringLiteral("найдено: %1; выберите одно, чтобы прочитать его описание").arg(entries.join(u", "));
}

}  // namespace

void describeResults(QListWidget& list, std::span<const std::string_view> results, bool shown)
{
    const QString description =
        shown ? foundText(results)
              : QStringLiteral(
                    "заболевания, подходящие к выбранным симптомам; выберите одно, чтобы прочитать его описание");
    if (list.accessibleDescription() != description) {
        list.setAccessibleDescription(description);
    }
}

void announceResults(QListWidget& list, std::span<const std::string_view> results)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&list, foundText(results));
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(list);
    Q_UNUSED(results);
#endif
}

void describeHelpWindow(HelpWindow& window)
{
    useOwnInterface<WindowInterface>(window);
}

void describeSiteWindow(SiteWindow& window)
{
    useOwnInterface<WindowInterface>(window);
    // The caption keeps the layout's line break and runs of blanks; read
    // aloud they would be pauses and noise.
    auto& invitation = child<QLabel>(window, QStringLiteral("Label1"));
    invitation.setAccessibleName(invitation.text().simplified());
    auto& link = child<ClickableLabel>(window, QStringLiteral("Label4"));
    link.setAccessibleName(QStringLiteral("страница загрузки: ") + link.text());
    useOwnInterface<LinkInterface>(link);
}

void describeAboutWindow(AboutWindow& window)
{
    useOwnInterface<WindowInterface>(window);
}

}  // namespace tarvelo::ui
