#include "ui/about_window.h"

#include <QLabel>

#include "ui/about_window_layout.h"
#include "ui/accessibility.h"
#include "ui/build_settings.h"
#include "ui/controls.h"
#include "ui/info_window.h"
#include "ui/pictures.h"
#include "ui/shown_text.h"
#include "ui/toolkit.h"

namespace tarvelo::ui {

AboutWindow::AboutWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(fromText(ObjectName));
    setFont(layoutFont());
    const QWidgetList built = layout::buildForm(this, layout::AboutWindowForm, layout::AboutWindowControls);

    auto* picture = layout::control<PictureBox>(this, "Picture1");
    picture->setPixmap(picturePixmap(Picture::Info, picture->devicePixelRatio()));
    auto* author = layout::control<QLabel>(this, "Label1");
    author->setText(author->text().arg(fromText(settings::Author), fromText(settings::Email)));
    connectOkButton(this);

    makeFixedWindow(this, fromText(layout::AboutWindowForm.title), Picture::About, MinimiseButton::No);
    chainTabOrder(this, TabOrder);
    describeForm(*this, layout::AboutWindowForm, layout::AboutWindowControls, built);
}

}  // namespace tarvelo::ui
