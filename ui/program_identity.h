#pragma once

#include <string_view>

namespace tarvelo::ui {

inline constexpr std::string_view ProductName = "тарвело";
inline constexpr std::string_view ProductVersion = "1.00";

}  // namespace tarvelo::ui
