#pragma once

#include "db/TField.h"

#include <string_view>

// How a column's declared type becomes a field. A name in FieldTypes.cpp's table of type
// names (Jet's and SQLite's) gives the field type beside it; it matches without regard to
// letter case, with a size in parentheses and extra blanks ignored ("TEXT(50)",
// "decimal (10, 2)"). Any other name goes by the engine's own rules for a column's affinity,
// in their order (the table of affinity parts there), to the field that carries the values
// of that affinity whole. So every column gets a field. A column declared with the
// AUTOINCREMENT keyword is a read-only ftAutoInc field; a plain INTEGER PRIMARY KEY is an
// ordinary, writable integer.
TFieldType FieldTypeOf(std::string_view declaredType, bool autoIncrement);

// A new field of that type, owned by owner.
TField* NewField(TFieldType type, TComponent* owner);
