#pragma once

#include "db/TField.h"

#include <string_view>

// How a column's declared type becomes a field. A type name matches without regard to
// letter case, with a size in parentheses and extra blanks ignored ("TEXT(50)",
// "decimal (10, 2)"). Jet's names and SQLite's alike:
//
//   INTEGER INT LONG INT4 INTEGER4 MEDIUMINT                  ftInteger   TIntegerField
//   SMALLINT SHORT INT2 INTEGER2                              ftSmallint  TSmallintField
//   BYTE TINYINT INTEGER1 (0..255)                            ftByte      TByteField
//   COUNTER AUTOINCREMENT, or any column declared
//     with the AUTOINCREMENT keyword (read-only)              ftAutoInc   TAutoIncField
//   REAL FLOAT DOUBLE "DOUBLE PRECISION" SINGLE FLOAT4 FLOAT8
//     IEEESINGLE IEEEDOUBLE NUMERIC DECIMAL DEC NUMBER        ftFloat     TFloatField
//   CURRENCY MONEY                                            ftCurrency  TCurrencyField
//   YESNO BIT BOOLEAN BOOL LOGICAL LOGICAL1                   ftBoolean   TBooleanField
//   DATETIME DATE TIME TIMESTAMP                              ftDateTime  TDateTimeField
//   TEXT VARCHAR CHAR CHARACTER NVARCHAR NCHAR STRING
//     ALPHANUMERIC "CHARACTER VARYING" "VARYING CHARACTER"
//     "NATIONAL CHARACTER" "NATIONAL CHAR" "NATIVE CHARACTER" ftString    TStringField
//   MEMO LONGTEXT NOTE LONGCHAR NTEXT CLOB MEDIUMTEXT         ftMemo      TMemoField
//   LONGBINARY OLEOBJECT GENERAL BLOB IMAGE BINARY VARBINARY  ftBlob      TBlobField
//   no declared type (also an expression's column)            ftVariant   TVariantField
//   BIGINT INT8 INTEGER8 LARGEINT "UNSIGNED BIG INT"          ftVariant   TVariantField
//     (no 64-bit field type: the value is carried whole, as it is)
//
// Any other name goes by the engine's own rules for a column's affinity, in their order,
// to the field that carries the values of that affinity whole:
//
//   containing INT                                            ftVariant   (64-bit integers)
//   containing CHAR, CLOB or TEXT                             ftString
//   containing BLOB                                           ftBlob
//   containing REAL, FLOA or DOUB                             ftFloat
//   anything else (GUID, for one)                             ftVariant   (numeric affinity keeps text whole)
//
// So every column gets a field. A plain INTEGER PRIMARY KEY is an ordinary, writable
// integer.
TFieldType FieldTypeOf(std::string_view declaredType, bool autoIncrement);

// A new field of that type, owned by owner.
TField* NewField(TFieldType type, TComponent* owner);
