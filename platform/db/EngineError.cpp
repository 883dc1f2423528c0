#include "db/EngineError.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <sqlite3.h>

namespace {

std::string TrimmedEnd(const char* text) {
    std::string trimmed = text ? text : "";
    while (!trimmed.empty()) {
        const auto last = static_cast<unsigned char>(trimmed.back());
        if (last > ' ' && last != '.' && last != 0x7f)
            break;
        trimmed.pop_back();
    }
    return trimmed;
}

} // namespace

std::string EngineMessage(const char* message, int code) {
    std::string text = TrimmedEnd(message);
    if (text.empty())
        text = TrimmedEnd(sqlite3_errstr(code));
    if (text.empty())
        text = Format("OLE error %.8x", static_cast<unsigned>(code));
    return text;
}

void RaiseEngineError(sqlite3* db, int code) {
    throw EOleException(EngineMessage(db ? sqlite3_errmsg(db) : nullptr, code));
}
