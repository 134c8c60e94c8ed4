#pragma once

#include <string_view>

namespace tarvelo::ui {

inline constexpr std::string_view ProductName = "тарвело";
inline constexpr std::string_view ProductVersion = "1.00";
// The installed desktop entry's name without ".desktop": a Wayland desktop
// finds the program's icon and name through it.
inline constexpr std::string_view DesktopEntryId = "org.example.Tarvelo";

}  // namespace tarvelo::ui
