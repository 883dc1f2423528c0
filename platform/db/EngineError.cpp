#include "db/EngineError.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <sqlite3.h>

std::string EngineMessage(const char* message, int code) {
    std::string text = message ? message : "";
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.' && last != 0x7f)
            break;
        text.pop_back();
    }
    return text.empty() ? Format("OLE error %.8x", static_cast<unsigned>(code)) : text;
}

void RaiseEngineError(sqlite3* db, int code) {
    throw EOleException(EngineMessage(sqlite3_errmsg(db), code));
}
