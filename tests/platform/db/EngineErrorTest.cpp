/*
 * Runs raw engine messages and codes through EngineMessage and compares what is shown.
 */
#include "db/EngineError.h"

#include <gtest/gtest.h>

TEST(EngineMessage, TrimsTheEndAndFallsBackToTheEnginesTextForTheCodeThenTheCode) {
    const struct {
        const char* message;
        // 2067 is 8 times 256 plus 19, so it shares the text of 19, while 2 has no text and is
        // shown as eight hex digits.
        int code;
        const char* shown;
    } cases[] = {
        {"no such table: Sastojci", 1, "no such table: Sastojci"},
        {"file is encrypted or is not a database.\r\n", 26,
         "file is encrypted or is not a database"},
        {"  stays. \t..", 19, "  stays"},
        {"Ein Fehler!", 1, "Ein Fehler!"},
        {" .\n", 19, "constraint failed"},
        {"", 2067, "constraint failed"},
        {nullptr, 26, "file is encrypted or is not a database"},
        {"", 2, "OLE error 00000002"},
        {nullptr, 0x1234abcd, "OLE error 1234abcd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineMessage(c.message, c.code), c.shown) << (c.message ? c.message : "none");
}
