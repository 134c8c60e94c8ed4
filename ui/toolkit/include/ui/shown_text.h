#pragma once

// The program's texts are UTF-8 with CR LF line breaks; Qt's widgets speak
// UTF-16 with LF.

#include <QString>

#include <string>
#include <string_view>

namespace tarvelo::ui {

QString fromText(std::string_view utf8);
// The bytes as they stand, line breaks too: names, captions, the separator.
QString fromUtf8(std::string_view utf8);
std::string toText(const QString& shown);

}  // namespace tarvelo::ui
