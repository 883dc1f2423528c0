/*
 * Picks the first usable text for an engine failure, from the connection's message to the bare
 * code, and throws it as an EOleException.
 */
#include "db/EngineError.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <sqlite3.h>

#include <cstring>

namespace {

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        // Compared as unsigned, so that the bytes of a UTF-8 character, all 0x80 or above, count
        // as text and stay.
        if (last > ' ' && last != '.' && last != 0x7f)
            break;
        text.pop_back();
    }
    return text;
}

// What the engine says for a code it does not know is no text for the code.
const char* EngineTextFor(int code) {
    const char* text = sqlite3_errstr(code);
    // The text for -1 serves as the sample of the engine's answer to an unknown code. The null
    // returned for it becomes an empty string in Trimmed, which leads EngineMessage on to the
    // hexadecimal form.
    return std::strcmp(text, sqlite3_errstr(-1)) == 0 ? nullptr : text;
}

} // namespace

std::string EngineMessage(const char* message, int code) {
    std::string text = Trimmed(message);
    if (text.empty())
        text = Trimmed(EngineTextFor(code));
    return text.empty() ? Format("OLE error %.8x", static_cast<unsigned>(code)) : text;
}

void RaiseEngineError(sqlite3* db, int code) {
    throw EOleException(EngineMessage(sqlite3_errmsg(db), code));
}
