#pragma once

#include <string>

struct sqlite3;

enum class TableKind { Missing, Ordinary, View, Virtual };

// What the statements of db that name table (letter case ignored, as the engine matches
// names) reach in its main database. Reads nothing of the table itself; raises
// EOleException when the engine cannot tell.
TableKind KindOfTable(sqlite3* db, const std::string& table);
