#include "db/EngineSetup.h"

#include <sqlite3.h>

void SetUpEngine() {
    static const bool done = [] {
        // An index build's sort reads back its temporary files through memory maps, whose
        // pages then stay resident: at a few million rows that is some 20 MB more for the
        // run, against a few per cent of the build's time when they are read instead. Only
        // those files are concerned: the encrypted database files are never mapped.
        sqlite3_config(SQLITE_CONFIG_MMAP_SIZE, sqlite3_int64{0}, sqlite3_int64{0});
        return true;
    }();
    (void)done;
}
