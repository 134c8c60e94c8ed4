#include "ui/layout.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui::layout {
namespace {

// A multi-line text box: Tab moves the focus on, and tab stops fall every
// eight average characters, as the layout's texts were written for (Qt's 80
// pixels tear the dotted lists apart).
QPlainTextEdit* textBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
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

void colours(QWidget* widget, const Colour& text, const Colour& back, bool onWindow)
{
    if (text.from == Colour::From::Desktop && back.from == Colour::From::Desktop) {
        return;
    }
    const QPalette desktop = widget->palette();
    QPalette palette = desktop;
    colour(palette, onWindow ? QPalette::WindowText : QPalette::Text, text, desktop);
    colour(palette, onWindow ? QPalette::Window : QPalette::Base, back, desktop);
    widget->setPalette(palette);
}

}  // namespace

void build(QWidget* parent, std::span<const Control> controls)
{
    for (const auto& row : controls) {
        QWidget* widget = make(parent, row);
        widget->setObjectName(fromUtf8(row.name));
        widget->setGeometry(pixels(row.rect));
        if (!row.toolTip.empty()) {
            widget->setToolTip(fromUtf8(row.toolTip));
        }
        if (!row.accessibleName.empty()) {
            widget->setAccessibleName(fromUtf8(row.accessibleName));
        }
        if (!row.accessibleDescription.empty()) {
            widget->setAccessibleDescription(fromUtf8(row.accessibleDescription));
        }
        colours(widget, row.text, row.back, textsOnWindow(row.kind));
        if (!row.font.family.empty()) {
            widget->setFont(namedFont(fromUtf8(row.font.family), row.font.points, row.font.bold));
        }
        if (row.opaque) {
            widget->setAutoFillBackground(true);
        }
    }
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

void buildForm(QWidget* area, const Window& form, std::span<const Control> controls)
{
    area->setFixedSize(pixelsFromTwips(form.width), pixelsFromTwips(form.height));
    colours(area, form.text, form.back, true);
    if (!form.accessibleDescription.empty()) {
        area->window()->setAccessibleDescription(fromUtf8(form.accessibleDescription));
    }
    build(area, controls);
}

}  // namespace tarvelo::ui::layout
