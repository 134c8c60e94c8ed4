#include "ui/layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui::layout {
namespace {

// A paste or drop that carries no format at all, as the clipboard does
// when nothing was ever copied, inserts nothing: Qt 6.4 reads the first of
// its formats without asking whether there is one, and Ctrl+V in the notes
// ended the program.
class PlainTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->formats().isEmpty()) {
            QPlainTextEdit::insertFromMimeData(source);
        }
    }
};

// A multi-line text box: Tab moves the focus on, and tab stops fall every
// eight average characters, as the layout's texts were written for (Qt's 80
// pixels tear the dotted lists apart).
QPlainTextEdit* textBox(QWidget* parent)
{
    auto* box = new PlainTextBox(parent);
    box->setTabChangesFocus(true);
    box->setTabStopDistance(8 * QFontMetricsF(box->font()).averageCharWidth());
    return box;
}

// Read-only: no typing, but the mouse and the keyboard still scroll and select.
void makeReadOnly(QPlainTextEdit* box)
{
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QWidget* make(QWidget* parent, const Control& row)
{
    const QString caption = fromUtf8(row.caption);
    switch (row.kind) {
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        return frame;
    }
    case Kind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        if (row.boxed) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setAlignment(Qt::AlignCenter);
        } else {
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        return label;
    }
    case Kind::Link:
        return new ClickableLabel(caption, parent);
    case Kind::Picture:
        return new PictureBox(parent);
    case Kind::DropDown: {
        auto* dropDown = new ColouredComboBox(parent);
        // Qt's wheel focus would let a wheel turned over the drop-down take
        // the focus and choose at once; it chooses only once it has the focus.
        dropDown->setFocusPolicy(Qt::StrongFocus);
        return dropDown;
    }
    case Kind::CheckBox:
        return new QCheckBox(caption, parent);
    case Kind::TextBox: {
        auto* box = textBox(parent);
        if (row.readOnly) {
            makeReadOnly(box);
        }
        if (row.scrollBars == ScrollBars::None) {
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        } else if (row.scrollBars == ScrollBars::Vertical) {
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        return box;
    }
    case Kind::Field: {
        auto* field = new QLineEdit(caption, parent);
        field->setReadOnly(row.readOnly);
        field->setCursorPosition(0);
        return field;
    }
    case Kind::Holder: {
        auto* holder = new QLineEdit(parent);
        holder->setFocusPolicy(Qt::NoFocus);
        holder->hide();
        return holder;
    }
    case Kind::Button: {
        auto* button = new QPushButton(caption, parent);
        // Outside a dialog no button is ever the default one.
        button->setAutoDefault(true);
        return button;
    }
    case Kind::List: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        return list;
    }
    }
    qFatal("layout: %s has a kind of control that the builder does not know", qPrintable(fromUtf8(row.name)));
}

bool textsOnWindow(Kind kind)
{
    switch (kind) {
    case Kind::Frame:
    case Kind::Label:
    case Kind::Link:
    case Kind::Picture:
    case Kind::CheckBox:
    case Kind::Button:
        return true;
    default:
        return false;
    }
}

void colour(QPalette& palette, QPalette::ColorRole role, const Colour& colour, const QPalette& desktop)
{
    switch (colour.from) {
    case Colour::From::Desktop:
        break;
    case Colour::From::Fixed:
        palette.setColor(role, QColor::fromRgb(colour.rgb));
        break;
    case Colour::From::Role:
        palette.setColor(role, desktop.color(colour.role));
        break;
    }
}

// A pair of a fixed colour and one from the desktop, kept as legible as on
// the light scheme (see contrast() in the header).
class LegiblePair : public QObject {
public:
    LegiblePair(QWidget* widget, QPalette::ColorRole fixedRole, QColor fixed, QPalette::ColorRole otherRole,
                const Colour& other, bool otherIsBack, bool opaque)
        : QObject(widget), m_widget(widget), m_fixedRole(fixedRole), m_fixed(fixed), m_otherRole(otherRole),
          // A colour left to the desktop is the role's own, as the parent has it.
          m_desktopRole(other.from == Colour::From::Role ? other.role : otherRole),
          m_otherIsRole(other.from == Colour::From::Role), m_otherIsBack(otherIsBack), m_opaque(opaque)
    {
        apply();
        widget->installEventFilter(this);
        if (QWidget* parent = widget->parentWidget()) {
            parent->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The desktop's scheme reaches the parent and the control in no fixed
        // order; whichever comes last decides with the parent's colours.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        const QWidget* parent = m_widget->parentWidget();
        const QPalette desktop = parent != nullptr ? parent->palette() : QApplication::palette(m_widget);
        const QColor light = lightSchemeColour(m_desktopRole);
        // Only the roles set here; every other follows the parent.
        QPalette palette;
        bool ownBack = false;
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            palette.setColor(group, m_fixedRole, m_fixed);
            const QColor desktops = desktop.color(group, m_desktopRole);
            const bool takeLight = contrast(m_fixed, desktops) < contrast(m_fixed, light);
            if (takeLight || m_otherIsRole) {
                palette.setColor(group, m_otherRole, takeLight ? light : desktops);
            }
            ownBack = ownBack || (takeLight && m_otherIsBack);
        }
        if (m_applied && palette == m_palette && palette.resolveMask() == m_palette.resolveMask()) {
            return;
        }
        m_applied = true;
        m_palette = palette;
        m_widget->setPalette(palette);
        // A label drawn on the window's back shows a back of its own only
        // when it fills it.
        m_widget->setAutoFillBackground(m_opaque || ownBack);
    }

    QWidget* m_widget;
    QPalette::ColorRole m_fixedRole;
    QColor m_fixed;
    QPalette::ColorRole m_otherRole;
    QPalette::ColorRole m_desktopRole;
    bool m_otherIsRole;
    bool m_otherIsBack;
    bool m_opaque;
    bool m_applied = false;
    QPalette m_palette;
};

void colours(QWidget* widget, const Colour& text, const Colour& back, bool onWindow, bool opaque)
{
    if (text.from == Colour::From::Desktop && back.from == Colour::From::Desktop) {
        return;
    }
    const QPalette::ColorRole textRole = onWindow ? QPalette::WindowText : QPalette::Text;
    const QPalette::ColorRole backRole = onWindow ? QPalette::Window : QPalette::Base;
    const bool textFixed = text.from == Colour::From::Fixed;
    const bool backFixed = back.from == Colour::From::Fixed;
    if (textFixed != backFixed) {
        if (textFixed) {
            new LegiblePair(widget, textRole, QColor::fromRgb(text.rgb), backRole, back, true, opaque);
        } else {
            new LegiblePair(widget, backRole, QColor::fromRgb(back.rgb), textRole, text, false, opaque);
        }
        return;
    }
    const QPalette desktop = widget->palette();
    QPalette palette = desktop;
    colour(palette, textRole, text, desktop);
    colour(palette, backRole, back, desktop);
    widget->setPalette(palette);
}

}  // namespace

QColor lightSchemeColour(QPalette::ColorRole role)
{
    const auto* found = std::ranges::find(LightScheme, role, &SchemeColour::role);
    if (found == LightScheme.end()) {
        qFatal("layout: the light scheme has no colour for role %d", static_cast<int>(role));
    }
    return QColor::fromRgb(found->rgb);
}

double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QWidgetList build(QWidget* parent, std::span<const Control> controls)
{
    QWidgetList widgets;
    widgets.reserve(static_cast<qsizetype>(controls.size()));
    for (const auto& row : controls) {
        QWidget* widget = make(parent, row);
        widgets.append(widget);
        widget->setObjectName(fromUtf8(row.name));
        widget->setGeometry(pixels(row.rect));
        if (!row.toolTip.empty()) {
            widget->setToolTip(fromUtf8(row.toolTip));
        }
        colours(widget, row.text, row.back, textsOnWindow(row.kind), row.opaque);
        if (!row.font.family.empty()) {
            widget->setFont(namedFont(fromUtf8(row.font.family), row.font.points, row.font.bold));
        }
        if (row.opaque) {
            widget->setAutoFillBackground(true);
        }
    }
    return widgets;
}

QWidget* controlNamed(QWidget* parent, std::string_view name, const QMetaObject& kind)
{
    auto* widget = parent->findChild<QWidget*>(fromUtf8(name), Qt::FindDirectChildrenOnly);
    if (widget == nullptr || !widget->metaObject()->inherits(&kind)) {
        qFatal("layout: %s has no control %s of kind %s", qPrintable(parent->objectName()), qPrintable(fromUtf8(name)),
               kind.className());
    }
    return widget;
}

QWidgetList buildForm(QWidget* area, const Window& form, std::span<const Control> controls)
{
    area->setFixedSize(pixelsFromTwips(form.width), pixelsFromTwips(form.height));
    colours(area, form.text, form.back, true, false);
    return build(area, controls);
}

}  // namespace tarvelo::ui::layout
