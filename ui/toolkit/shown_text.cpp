#include "ui/shown_text.h"

#include <QByteArray>

namespace tarvelo::ui {

QString fromText(std::string_view utf8)
{
    auto text = fromUtf8(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toText(const QString& shown)
{
    QByteArray utf8 = shown.toUtf8();
    utf8.replace("\n", "\r\n");
    return utf8.toStdString();
}

}  // namespace tarvelo::ui
