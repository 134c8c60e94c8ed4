#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <utility>

#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {
namespace {

// A window of the program that is a plain widget, which Qt would report as
// a pane: marked so by the layout that it is built from.
constexpr const char* PlainWindow = "tarveloPlainWindow";

// A control that a table names and the window lacks is a fault of the
// program, in every build: stop at once and say which.
QWidget& control(const QWidgetList& built, std::string_view name)
{
    const QString objectName = fromUtf8(name);
    for (QWidget* widget : built) {
        if (widget->objectName() == objectName) {
            return *widget;
        }
    }
    qFatal("accessibility: the table has no control %s", qPrintable(objectName));
}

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
    // Asked first for the window's own class.
    if (className == QLatin1String(widget->metaObject()->className()) && widget->property(PlainWindow).toBool()) {
        return new WindowInterface(widget);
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

void describeControls(std::span<const layout::Control> controls, const QWidgetList& built)
{
    if (std::cmp_not_equal(built.size(), controls.size())) {
        qFatal("accessibility: %lld controls for %zu rows", static_cast<long long>(built.size()), controls.size());
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const auto& row = controls[i];
        QWidget& widget = *built[static_cast<qsizetype>(i)];
        if (!row.accessibleName.empty()) {
            widget.setAccessibleName(fromUtf8(row.accessibleName));
        }
        if (!row.accessibleDescription.empty()) {
            widget.setAccessibleDescription(fromUtf8(row.accessibleDescription));
        }
        // On Linux a combo box's accessible name is its selected item, and
        // its label comes from this relation alone (Qt's list interface
        // reports none). No caption has an access key, so no shortcut
        // results.
        if (!row.labels.empty()) {
            if (auto* heading = qobject_cast<QLabel*>(&widget)) {
                heading->setBuddy(&control(built, row.labels));
            }
        }
        if (row.kind == layout::Kind::CheckBox) {
            useOwnInterface<ClickingCheckBox>(widget);
        } else if (row.kind == layout::Kind::Link) {
            useOwnInterface<LinkInterface>(widget);
        }
    }
}

void describeForm(QWidget& area, const layout::Window& form, std::span<const layout::Control> controls,
                  const QWidgetList& built)
{
    QWidget& window = *area.window();
    if (!form.accessibleDescription.empty()) {
        window.setAccessibleDescription(fromUtf8(form.accessibleDescription));
    }
    // The main window is a QMainWindow, which Qt reports as a window; the
    // information windows are plain widgets, built on their own area.
    if (qobject_cast<QMainWindow*>(&window) == nullptr) {
        window.setProperty(PlainWindow, true);
        useOwnInterface<WindowInterface>(window);
    }
    describeControls(controls, built);
}

void describeMenuBar(QMenuBar& bar, std::string_view name, std::span<const layout::Menu> menus)
{
    bar.setAccessibleName(fromUtf8(name));
    // A menu item's name is its text: a QAction has no accessible name of
    // its own.
    for (const auto& menu : menus) {
        auto* shown = bar.findChild<QMenu*>(fromUtf8(menu.name));
        if (shown == nullptr) {
            qFatal("accessibility: the menu bar has no menu %s", qPrintable(fromUtf8(menu.name)));
        }
        shown->setAccessibleName(fromUtf8(menu.caption));
        if (!menu.accessibleDescription.empty()) {
            shown->setAccessibleDescription(fromUtf8(menu.accessibleDescription));
        }
    }
}

void announce([[maybe_unused]] QWidget& widget, [[maybe_unused]] const QString& text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&widget, text);
    QAccessible::updateAccessibility(&announcement);
#endif
}

}  // namespace tarvelo::ui
