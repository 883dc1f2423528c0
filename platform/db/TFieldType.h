#pragma once

enum class TFieldType {
    ftInteger,  // 32-bit signed
    ftSmallint, // 16-bit signed
    ftByte,     // 0..255
    ftAutoInc,  // 32-bit, numbered by the database, read-only
    ftFloat,
    ftCurrency,
    ftBoolean,
    ftDateTime,
    ftString,
    ftMemo,   // long text
    ftBlob,   // long binary
    ftVariant // any value, carried as it is
};
