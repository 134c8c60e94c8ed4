#pragma once

// The main window, Form1, as its layout gives it: read this as the window.
// Twips, 15 to a pixel; the client area below the menu bar. What the rows
// cannot say is in MainWindow::createControls (ui/main_window.cpp): the
// drop-down's symptoms, the status line's first prompt, the separator in
// Text4, the description panes (one an illness, Text6 on, built from
// DescriptionTable after the first frame), what each control does, and the
// symptom or illness in the accessible names of the flags and the panes. The
// menu bar is in ui/main_window_menu.h.
//
// Deliberate oddities, each kept because the program has always looked and
// behaved this way and its users know it so:
// - Check1 to Check8 lie wholly under Text1: unseen, out of the mouse's
//   reach, but in the Tab order, so that the keyboard sets a symptom's flag.
//   Check1's caption is "1", the others' their names: nobody sees them, and
//   a screen reader gets its own names for them.
// - «всё стереть» also clears the notes in Text2, as it always has; the
//   notes are scratch for one consultation.
// - The headings of four description texts (laryngitis, bronchitis, cold,
//   rhinitis) carry a Latin "p" for the Cyrillic «р»: they are the texts'
//   bytes as they were written, and texts/README.md keeps them so.
// - Combo1's tooltip is «выберите симтомы», with the typo: it is the
//   tooltip the users have seen.
// - Symptoms chosen after «показать» change the list of symptoms only: the
//   results stay as they were shown, and «показать» stays disabled until
//   «всё стереть», so that the user compares the list with what was shown.
// - The arrow keys on the closed drop-down choose each symptom that they
//   pass, as a drop-down list of its kind always did.
// - Esc closes no window, here or elsewhere: nothing is lost by a stray key.
// - The menu's own oddity, the caption «дополнить из интернет», is beside
//   its table in ui/main_window_menu.h.

#include <array>
#include <string_view>

#include "ui/layout.h"

namespace tarvelo::ui::layout {

inline constexpr Window MainWindowForm{.name = "Form1",
                                       .title = {},
                                       .width = 8790,
                                       .height = 5715,
                                       .accessibleDescription = "подбор возможного заболевания по симптомам"};

// The name of each flag's check box to a screen reader, %1 its symptom,
// given by the window's code.
inline constexpr std::string_view FlagName = "отметка симптома «%1»";

// What the result list tells a screen reader: before «показать», what it
// is for; after it, what was found (%1 the entries) or that nothing was.
inline constexpr std::string_view ResultsPurpose =
    "заболевания, подходящие к выбранным симптомам; выберите одно, чтобы прочитать его описание";
inline constexpr std::string_view ResultsFound = "найдено: %1; выберите одно, чтобы прочитать его описание";
inline constexpr std::string_view NothingFound = "ничего не найдено; попробуйте уточнить симптомы";

// Where the notes and every description pane lie, one over the other.
inline constexpr TwipsRect PaneRect{3360, 240, 5175, 4815};

// Bottom to top: a later row lies above an earlier one.
inline constexpr auto MainWindowControls = std::to_array<Control>({
    {.name = "Shape1",
     .kind = Kind::Frame,
     .rect = {120, 0, 8535, 5655},
     .accessibleName = "рамка вокруг содержимого окна"},
    {.name = "Label3", .kind = Kind::Label, .rect = {1200, 0, 855, 255}, .caption = "симптом", .labels = "Combo1"},
    {.name = "Label4",
     .kind = Kind::Label,
     .rect = {840, 600, 1575, 255},
     .caption = "список симптомов",
     .labels = "Text1"},
    {.name = "Label2", .kind = Kind::Label, .rect = {720, 3600, 2055, 255}, .caption = "возможное заболевание"},
    {.name = "Label1",
     .kind = Kind::Label,
     .rect = {3600, 0, 4575, 255},
     .caption = "подробные сведения, симптомы возможного заболевания"},
    // The status line: the consultation's prompt, set by the window. A label
    // announces a change of its text only while it has no accessible name of
    // its own: the status line keeps its text as its name.
    {.name = "Label5",
     .kind = Kind::Label,
     .rect = {600, 5280, 7455, 255},
     .text = rgb(0xFF00FF),
     .accessibleDescription = "строка состояния: подсказка, что делать дальше",
     .boxed = true},
    {.name = "Combo1",
     .kind = Kind::DropDown,
     .rect = {240, 240, 3015, 315},
     .toolTip = "выберите симтомы",
     .text = desktops(QPalette::ToolTipBase),
     .back = rgb(0x8080FF),
     .accessibleName = "выбор симптома",
     .accessibleDescription = "выберите симптомы по одному; каждый выбранный добавляется в список выбранных симптомов"},
    {.name = "Check1", .kind = Kind::CheckBox, .rect = {2280, 960, 855, 195}, .caption = "1"},
    {.name = "Check2", .kind = Kind::CheckBox, .rect = {2280, 1200, 855, 195}, .caption = "Check2"},
    {.name = "Check3", .kind = Kind::CheckBox, .rect = {2280, 1440, 855, 195}, .caption = "Check3"},
    {.name = "Check4", .kind = Kind::CheckBox, .rect = {2280, 1680, 855, 195}, .caption = "Check4"},
    {.name = "Check5", .kind = Kind::CheckBox, .rect = {2280, 1920, 855, 195}, .caption = "Check5"},
    {.name = "Check6", .kind = Kind::CheckBox, .rect = {2280, 2160, 855, 195}, .caption = "Check6"},
    {.name = "Check7", .kind = Kind::CheckBox, .rect = {2280, 2400, 855, 195}, .caption = "Check7"},
    {.name = "Check8", .kind = Kind::CheckBox, .rect = {2280, 2640, 855, 195}, .caption = "Check8"},
    {.name = "Text1",
     .kind = Kind::TextBox,
     .rect = {240, 840, 3015, 2175},
     .toolTip = "список реальных симптомов",
     .text = Black,
     .back = rgb(0x80FF80),
     .accessibleName = "список выбранных симптомов",
     .accessibleDescription = "симптомы, выбранные для поиска заболевания, по одному в строке",
     .opaque = true,
     .readOnly = true,
     .scrollBars = ScrollBars::None},
    {.name = "Command1",
     .kind = Kind::Button,
     .rect = {240, 3120, 1215, 375},
     .caption = "показать",
     .toolTip = "поиск заболевания",
     .accessibleName = "показать возможные заболевания",
     .accessibleDescription = "поиск заболеваний, подходящих к выбранным симптомам"},
    {.name = "Command2",
     .kind = Kind::Button,
     .rect = {2040, 3120, 1215, 375},
     .caption = "всё стереть",
     .toolTip = "поиск сначала",
     .accessibleName = "всё стереть и начать поиск сначала",
     .accessibleDescription =
         "стереть выбранные симптомы, найденные заболевания и заметки, чтобы начать поиск сначала"},
    {.name = "List3",
     .kind = Kind::List,
     .rect = {240, 3840, 3015, 1230},
     .toolTip = "похожее заболевание",
     .text = Black,
     .back = rgb(0xFF8080),
     .accessibleName = "возможные заболевания",
     .accessibleDescription = ResultsPurpose},
    // The notes: the user's own, typed in.
    {.name = "Text2",
     .kind = Kind::TextBox,
     .rect = PaneRect,
     .accessibleName = "заметки",
     .scrollBars = ScrollBars::Vertical},
    // The hidden holders of the code of the chosen symptoms and of the
    // separator of lines, kept as controls of these names so that whoever
    // reads the window by name finds them there.
    {.name = "Text3",
     .kind = Kind::Holder,
     .rect = {2040, 4560, 975, 285},
     .accessibleName = "код выбранных симптомов"},
    {.name = "Text4", .kind = Kind::Holder, .rect = {2880, 3480, 255, 285}, .accessibleName = "разделитель строк"},
});

// The description panes, one an illness, all on PaneRect: the layout names
// them Text6 on, in this order of their illnesses. An illness that the
// consultation gains later takes the next number, in the order of its row
// (ui/description_panes.h).
inline constexpr int FirstPaneNumber = 6;
inline constexpr auto PaneOrder = std::to_array<std::string_view>({
    "ринит",
    "простуда",
    "орз",
    "ангина",
    "бронхит",
    "мононуклеоз",
    "гепатит",
    "ларингит",
    "корь",
    "грипп",
    "тонзиллит",
    "отравление",
});

// A description pane; its object name is Text<number> of its illness, and
// %1 in its accessible name the illness.
inline constexpr std::string_view PaneName = "описание заболевания «%1»";
inline constexpr Control DescriptionPane{.name = {},
                                         .kind = Kind::TextBox,
                                         .rect = PaneRect,
                                         .accessibleName = PaneName,
                                         .readOnly = true,
                                         .scrollBars = ScrollBars::Vertical};
// The one pane that the layout sets apart, food poisoning's: these colours
// and a tooltip of its own.
inline constexpr std::string_view SetApartPaneEntry = "отравление";
inline constexpr Control SetApartPane{.name = {},
                                      .kind = Kind::TextBox,
                                      .rect = PaneRect,
                                      .toolTip = "описание заболевания, симптомы, лечение.",
                                      .text = Black,
                                      .back = desktops(QPalette::HighlightedText),
                                      .accessibleName = PaneName,
                                      .accessibleDescription = "что это за заболевание, его симптомы и лечение",
                                      .readOnly = true,
                                      .scrollBars = ScrollBars::Vertical};

// The Tab key's order, by object name; the visible description pane, if
// any, comes after the last of these. Text3 and Text4 never take the focus.
inline constexpr auto MainWindowTabOrder = std::to_array<std::string_view>({
    "Combo1",
    "Text1",
    "Command1",
    "Command2",
    "List3",
    "Text2",
    "Check1",
    "Check2",
    "Check3",
    "Check4",
    "Check5",
    "Check6",
    "Check7",
    "Check8",
});

}  // namespace tarvelo::ui::layout
