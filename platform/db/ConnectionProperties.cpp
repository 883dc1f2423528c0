/*
 * Reads a connection string in one pass from left to right and keeps the two values the caller
 * needs. Parse takes one part at a time and hands a value that opens with a double quote to
 * ReadQuoted. Either way the index ends on the part's ";" or at the end of the text, and the
 * loop's own increment steps over it. The provider and the data source are checked only after the
 * loop, so an unreadable string is reported before a wrong provider.
 */
#include "db/ConnectionProperties.h"

#include "rtl/Exceptions.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view blanks = " \t";

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(blanks);
    // With nothing but blanks, first is npos and substr would throw std::out_of_range.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameKey(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char above 0x7F may have.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

[[noreturn]] void Unreadable(const char* why) {
    throw EOleException(std::string("The connection string cannot be read: ") + why);
}

// Reads the quoted value that starts at text[at]; returns where its part ends.
size_t ReadQuoted(std::string_view text, size_t at, std::string& value) {
    // The increment skips the opening quote at first, and in later rounds the second quote of a
    // pair. For "a""b" the rounds append a, then one quote, then b, and the quote after b ends the
    // value.
    for (++at;; ++at) {
        const size_t quote = text.find('"', at);
        if (quote == std::string_view::npos)
            Unreadable("a quoted value has no closing quote");
        value.append(text.substr(at, quote - at));
        at = quote + 1;
        if (at >= text.size() || text[at] != '"')
            break;
        value += '"';
    }
    // The search starts behind the closing quote, so a ";" inside the quotes belongs to the value.
    // Without a further ";" find gives npos, which min turns into the text's length.
    const size_t end = std::min(text.find(';', at), text.size());
    if (!Trimmed(text.substr(at, end - at)).empty())
        Unreadable("text follows a closing quote");
    return end;
}

} // namespace

ConnectionProperties ConnectionProperties::Parse(std::string_view text) {
    ConnectionProperties result;
    std::string provider;
    for (size_t at = 0; at < text.size(); ++at) {
        const size_t partEnd = std::min(text.find(';', at), text.size());
        const size_t equals = text.find('=', at);
        // npos is the largest size_t, so this covers both a missing "=" and one that belongs to a
        // later part. An empty part, as in "a=1;;b=2", is skipped.
        if (equals >= partEnd) {
            if (!Trimmed(text.substr(at, partEnd - at)).empty())
                Unreadable("a part has no \"=\"");
            at = partEnd;
            continue;
        }
        const std::string_view key = Trimmed(text.substr(at, equals - at));
        std::string value;
        at = equals + 1;
        // Only a quote directly behind the "=" opens a quoted value. partEnd is not used for it,
        // since that ";" may lie inside the quotes.
        if (at < text.size() && text[at] == '"') {
            at = ReadQuoted(text, at, value);
        } else {
            value = text.substr(at, partEnd - at);
            at = partEnd;
        }
        if (SameKey(key, "Provider"))
            provider = std::move(value);
        else if (SameKey(key, "Data Source"))
            result.dataSource = std::move(value);
        else if (SameKey(key, "Jet OLEDB:Database Password"))
            result.password = std::move(value);
    }
    // A string without a provider fails here too, as provider is then still empty.
    if (!SameKey(Trimmed(provider), "Microsoft.Jet.OLEDB.4.0"))
        throw EOleException("Provider cannot be found. It may not be properly installed");
    if (result.dataSource.empty())
        throw EOleException("The connection string names no data source");
    return result;
}
