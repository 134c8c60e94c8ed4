#pragma once

// The about window, Form5, as its layout gives it: read this as the window.
// Twips, 15 to a pixel. The author and the e-mail address are build-time
// settings, filled in for %1 and %2 by AboutWindow.
//
// Deliberate oddities, each kept because the program has always looked and
// behaved this way:
// - The OK button's caption is "OK" in Latin letters, where the help and
//   site windows have a Cyrillic «ОК».
// - The picture, not the button, is first in the Tab order and has the
//   focus when the window opens.
// - Esc closes no window: only OK (which hides it) and the close button
//   (which destroys it) do.

#include <array>
#include <string_view>

#include "ui/layout.h"

namespace tarvelo::ui::layout {

inline constexpr Window AboutWindowForm{.name = "Form5",
                                        .title = "о программе",
                                        .width = 4905,
                                        .height = 1830,
                                        .accessibleDescription = "автор программы и его адрес электронной почты"};

inline constexpr auto AboutWindowControls = std::to_array<Control>({
    {.name = "Picture1",
     .kind = Kind::Picture,
     .rect = {120, 480, 540, 540},
     .accessibleName = "значок сведений о программе"},
    {.name = "Label1",
     .kind = Kind::Label,
     .rect = {960, 240, 3615, 975},
     .caption = "Программу создал: %1.\nE-mail:  %2",
     .text = rgb(0xFF0000),
     .back = rgb(0x00C000),
     .font = {.family = "MS Sans Serif", .points = 12, .bold = true},
     .opaque = true},
    {.name = "Command1",
     .kind = Kind::Button,
     .rect = {1920, 1320, 1095, 375},
     .caption = "OK",
     .accessibleName = "OK: скрыть окно о программе"},
});

inline constexpr auto AboutWindowTabOrder = std::to_array<std::string_view>({"Picture1", "Command1"});

}  // namespace tarvelo::ui::layout
