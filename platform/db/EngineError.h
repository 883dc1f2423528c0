#pragma once

#include <string>

struct sqlite3;

// The text of an engine failure as the layer reports it: the engine's message without
// the blanks, control characters and full stops at its end; when nothing is left, the
// engine's own text for the code, trimmed the same way; when it has none for the code,
// "OLE error %.8x" with the code.
std::string EngineMessage(const char* message, int code);

// Raises EOleException with the message of the failure `code` that just happened on db.
[[noreturn]] void RaiseEngineError(sqlite3* db, int code);
