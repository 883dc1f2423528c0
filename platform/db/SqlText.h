#pragma once

#include <string>
#include <string_view>

// name as a double-quoted identifier, inner double quotes doubled.
std::string QuotedIdentifier(std::string_view name);

// The Jet forms the conversion sends, in SQLite's words: the "*" of a leading
// "DELETE * FROM" is dropped and every [name] outside quotes becomes a quoted identifier.
// Everything else is left as it stands.
std::string FromJetSql(std::string_view jet);
