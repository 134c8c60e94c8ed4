#include "ui/help_window.h"

#include <QPlainTextEdit>

#include "texts/texts.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/help_window_layout.h"
#include "ui/info_window.h"
#include "ui/shown_text.h"

namespace tarvelo::ui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    const QWidgetList built = layout::buildForm(this, layout::HelpWindowForm, layout::HelpWindowControls);

    layout::control<QPlainTextEdit>(this, "Text1")->setPlainText(fromText(texts::help));
    connectOkButton(this);

    makeFixedWindow(this, fromText(layout::HelpWindowForm.title), Picture::Help, MinimiseButton::No);
    chainTabOrder(this, TabOrder);
    describeForm(*this, layout::HelpWindowForm, layout::HelpWindowControls, built);
}

}  // namespace tarvelo::ui
