/*
 * Compares field names and makes a result's column names distinct. UniqueFieldNames tests each
 * candidate with SameFieldName, so names that differ only in letter case count as duplicates there
 * just as they do in a lookup.
 */
#include "db/FieldNames.h"

#include <QString>

#include <algorithm>

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

bool SameFieldName(std::string_view a, std::string_view b) {
    // Names are looked up once a row; the common all-ASCII case costs no conversion.
    if (IsAscii(a) && IsAscii(b))
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    // One name with a character beyond ASCII is enough to send both through Qt's comparison.
    return ToQString(a).compare(ToQString(b), Qt::CaseInsensitive) == 0;
}

std::vector<std::string> UniqueFieldNames(const std::vector<std::string>& columnNames) {
    std::vector<std::string> names;
    names.reserve(columnNames.size());
    // Captures names by reference, so each call sees the names given out so far.
    const auto taken = [&names](const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&name](const std::string& other) {
            return SameFieldName(name, other);
        });
    };
    for (size_t i = 0; i < columnNames.size(); ++i) {
        const std::string base =
            columnNames[i].empty() ? "COLUMN" + std::to_string(i + 1) : columnNames[i];
        // Columns "a", "A" and "a_1" become "a", "A_1" and "a_1_1": the third clashes with the
        // name just made for the second. Later columns are not looked at, so the earlier one keeps
        // the plain name.
        std::string name = base;
        for (int k = 1; taken(name); ++k)
            name = base + "_" + std::to_string(k);
        names.push_back(std::move(name));
    }
    return names;
}
