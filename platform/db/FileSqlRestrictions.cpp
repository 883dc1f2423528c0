#include "db/FileSqlRestrictions.h"

#include "db/EngineError.h"

#include <sqlite3.h>

namespace {

// The engine's functions for looking at or working its own machinery, which no stored value
// needs: the R-tree's node decoders (they trust the blob they are given), the full-text
// tokenizer's address, extension loading, and the cipher's export, which runs statements of
// its own. Each with every argument count the engine registers it with.
const struct {
    const char* name;
    int arguments;
} kRefused[] = {
    {"rtreenode", 2},      {"rtreedepth", 1},     {"fts3_tokenizer", 1},   {"fts3_tokenizer", 2},
    {"load_extension", 1}, {"load_extension", 2}, {"sqlcipher_export", 1},
};

bool IsRefused(const char* function) {
    if (!function)
        return false;
    for (const auto& refused : kRefused)
        if (sqlite3_stricmp(function, refused.name) == 0)
            return true;
    return false;
}

// For SQLITE_FUNCTION the engine hands the function's name as the second of its texts, the
// first being NULL.
int Authorize(void*, int action, const char*, const char* function, const char*, const char*) {
    return action == SQLITE_FUNCTION && IsRefused(function) ? SQLITE_DENY : SQLITE_OK;
}

void RefuseCall(sqlite3_context* context, int, sqlite3_value**) {
    char* message = sqlite3_mprintf("not authorized to use function: %s",
                                    static_cast<const char*>(sqlite3_user_data(context)));
    if (!message)
        return sqlite3_result_error_nomem(context);
    sqlite3_result_error(context, message, -1);
    sqlite3_free(message);
}

void Check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK)
        RaiseEngineError(db, rc);
}

} // namespace

void RestrictFileSql(sqlite3* db) {
    Check(db, sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr)));
    // The authorizer is asked about what a statement names as it is prepared, triggers and
    // views included. Not about the expressions stored with a table (CHECK, DEFAULT,
    // indexes): those were resolved as the schema was read, which it is never asked about.
    // Each statement looks their functions up by name again, and finds these stand-ins.
    Check(db, sqlite3_set_authorizer(db, Authorize, nullptr));
    for (const auto& refused : kRefused)
        Check(db, sqlite3_create_function(db, refused.name, refused.arguments, SQLITE_ANY,
                                          const_cast<char*>(refused.name), RefuseCall, nullptr,
                                          nullptr));
}
