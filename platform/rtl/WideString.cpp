/*
 * Converts between UTF-8 and UTF-16 through QString, with explicit lengths because a view need not
 * be null-terminated.
 */
#include "WideString.h"

#include <QString>

WideString Widen(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

std::string Narrow(std::u16string_view wide) {
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())).toStdString();
}
