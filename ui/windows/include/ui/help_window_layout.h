#pragma once

// The help window, Form3, as its layout gives it: read this as the window.
// Twips, 15 to a pixel. The help text itself is texts/help.txt.
//
// Deliberate oddities, each kept because the program has always looked and
// behaved this way:
// - The OK button's caption is «ОК» in Cyrillic letters, as on the site
//   window; the about window's is a Latin "OK".
// - Esc closes no window: only OK (which hides it) and the close button
//   (which destroys it) do.

#include <array>
#include <string_view>

#include "ui/layout.h"

namespace tarvelo::ui::layout {

inline constexpr Window HelpWindowForm{.name = "Form3",
                                       .title = "справка",
                                       .width = 5310,
                                       .height = 3900,
                                       .accessibleDescription = "как пользоваться программой"};

inline constexpr auto HelpWindowControls = std::to_array<Control>({
    {.name = "Text1",
     .kind = Kind::TextBox,
     .rect = {120, 120, 5055, 3255},
     .accessibleName = "текст справки",
     .readOnly = true,
     .scrollBars = ScrollBars::Vertical},
    {.name = "Command1",
     .kind = Kind::Button,
     .rect = {2280, 3480, 975, 375},
     .caption = "ОК",
     .accessibleName = "ОК: скрыть справку"},
});

inline constexpr auto HelpWindowTabOrder = std::to_array<std::string_view>({"Text1", "Command1"});

}  // namespace tarvelo::ui::layout
