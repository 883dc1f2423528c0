#pragma once

#include <optional>
#include <string>
#include <string_view>

// name as a double-quoted identifier, inner double quotes doubled.
std::string QuotedIdentifier(std::string_view name);

// The Jet forms the conversion sends, in SQLite's words: the "*" of a leading
// "DELETE * FROM" is dropped and every [name] outside quotes becomes a quoted identifier.
// Everything else is left as it stands.
std::string FromJetSql(std::string_view jet);

// The table that jet empties whole: a "DELETE * FROM [t]" (the "*" optional, the name also
// plain or in double quotes) with nothing after it but blanks or a ";". Nothing otherwise.
std::optional<std::string> WholeTableDeleted(std::string_view jet);
