#pragma once

// The program's texts are UTF-8 with CR LF line breaks; Qt's widgets speak
// UTF-16 with LF.

#include <QString>

#include <string>
#include <string_view>

namespace tarvelo::ui {

QString fromText(std::string_view utf8);
std::string toText(const QString& shown);

}  // namespace tarvelo::ui
