#pragma once

// The site window, Form4, as its layout gives it: read this as the window.
// Twips, 15 to a pixel. The site, e-mail and download addresses are
// build-time settings, filled in for %1 and %2 by SiteWindow, which also
// gives the invitation its accessible name, its text in words, and the link
// its own, %1 its address.
//
// Deliberate oddities, each kept because the program has always looked and
// behaved this way:
// - The link, Label4, shows the download page as ".../index.htm" and opens
//   ".../index.html": the page was always linked so, and the shown address
//   is the one the users know.
// - The keyboard cannot reach the link: it is a label, out of the Tab order,
//   for the mouse alone; the addresses in Text1 and Text2 are the keyboard's
//   way to the site.
// - Label4 lies above Label1 and hides the part of Label1's text that falls
//   in its band; Label1 starts above the window's top edge.
// - The OK button's caption is «ОК» in Cyrillic letters, as on the help
//   window; the about window's is a Latin "OK".
// - Esc closes no window: only OK (which hides it) and the close button
//   (which destroys it) do.

#include <array>
#include <string_view>

#include "ui/layout.h"

namespace tarvelo::ui::layout {

// The layout fixes the colours of the invitation and the link and leaves the
// window's back to the desktop: the window takes the light scheme's, so that
// under a dark scheme it is still one surface and the two read as they do on
// it. The headings take its text colour with it.
inline constexpr Window SiteWindowForm{.name = "Form4",
                                       .title = "сайт",
                                       .width = 4515,
                                       .height = 3315,
                                       .text = Black,
                                       .back = LightSchemeGrey,
                                       .accessibleDescription =
                                           "сайт автора, его адрес электронной почты и ссылка на страницу загрузки"};

// The bold text of the invitation and the link.
inline constexpr Font SiteFont{.family = "MS Sans Serif", .points = 9.75, .bold = true};

// Bottom to top: a later row lies above an earlier one.
inline constexpr auto SiteWindowControls = std::to_array<Control>({
    // %1 the site, %2 the e-mail address; the runs of blanks are the
    // layout's, and wrap the text where it always wrapped.
    {.name = "Label1",
     .kind = Kind::Label,
     .rect = {360, -120, 3855, 2175},
     .caption = "\nМожете посетить мой сайт и скачать последнюю версию этой программы. "
                "А так же другие программы по адресу: %1"
                "               "  // 15 blanks
                "Мой E-mail:  %2"
                "   "  // 3 blanks
                "Шлите пожелания и вопросы по данной программе.",
     .text = rgb(0xC00000),
     .font = SiteFont},
    // %1 the download host.
    {.name = "Label4",
     .kind = Kind::Link,
     .rect = {360, 1080, 3975, 255},
     .caption = "%1/index.htm",
     .text = rgb(0x0000FF),
     .font = SiteFont,
     .accessibleName = "страница загрузки: %1",
     .accessibleDescription = "открывает страницу загрузки программы в браузере",
     // In the window's colour, so that it hides the part of Label1's text
     // in its band.
     .opaque = true},
    {.name = "Label2", .kind = Kind::Label, .rect = {960, 2040, 615, 255}, .caption = "САЙТ:"},
    {.name = "Label3", .kind = Kind::Label, .rect = {3120, 2040, 735, 255}, .caption = "E-MAIL:"},
    {.name = "Text1",
     .kind = Kind::Field,
     .rect = {240, 2280, 2175, 285},
     .caption = "%1",
     .accessibleName = "адрес сайта",
     .readOnly = true},
    {.name = "Text2",
     .kind = Kind::Field,
     .rect = {2760, 2280, 1335, 285},
     .caption = "%1",
     .accessibleName = "адрес электронной почты",
     .readOnly = true},
    {.name = "Command1",
     .kind = Kind::Button,
     .rect = {1560, 2760, 1335, 375},
     .caption = "ОК",
     .accessibleName = "ОК: скрыть окно сайта"},
});

// The link, Label4, is for the mouse alone.
inline constexpr auto SiteWindowTabOrder = std::to_array<std::string_view>({"Text1", "Text2", "Command1"});

}  // namespace tarvelo::ui::layout
