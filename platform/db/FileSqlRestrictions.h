#pragma once

struct sqlite3;

// Keeps the SQL that a file carries from doing more on this connection than compute the
// values of its rows: its triggers never fire, and the functions that reach into the
// engine's insides are refused wherever it calls them, with the engine's "not authorized"
// message. Raises EOleException when the engine refuses a setting.
void RestrictFileSql(sqlite3* db);
