#pragma once

namespace tarvelo::ui {

inline constexpr char ProductName[] = "тарвело";
inline constexpr char ProductVersion[] = "1.00";

}  // namespace tarvelo::ui
