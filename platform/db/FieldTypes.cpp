/*
 * Maps a column's declared type to a field type and creates the field object for it. FieldTypeOf
 * tries three steps in order: the auto-increment flag, an exact match of the normalized name in
 * typeNames, and a search for the fragments in affinityParts. What none of them settles becomes
 * ftVariant, which carries the value as it is. NewField then turns the field type into an object
 * of the matching class, so a new field type needs a case there as well as its names in the table.
 */
#include "db/FieldTypes.h"

#include "db/CarriedFields.h"
#include "db/IntegerFields.h"
#include "db/NumberFields.h"
#include "db/TDateTimeField.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Used by two tables that are matched differently: typeNames against the whole name, affinityParts
// as fragments. Both are compared with upper-case text, so an entry with a lower-case letter would
// never match.
struct TypeName {
    std::string_view name;
    TFieldType type;
};

// The type names, each with the field type it gives.
constexpr TypeName typeNames[] = {
    {"INTEGER", TFieldType::ftInteger},
    {"INT", TFieldType::ftInteger},
    {"LONG", TFieldType::ftInteger},
    {"INT4", TFieldType::ftInteger},
    {"INTEGER4", TFieldType::ftInteger},
    {"MEDIUMINT", TFieldType::ftInteger},
    {"SMALLINT", TFieldType::ftSmallint},
    {"SHORT", TFieldType::ftSmallint},
    {"INT2", TFieldType::ftSmallint},
    {"INTEGER2", TFieldType::ftSmallint},
    {"BYTE", TFieldType::ftByte},
    {"TINYINT", TFieldType::ftByte},
    {"INTEGER1", TFieldType::ftByte},
    {"COUNTER", TFieldType::ftAutoInc}, // read-only
    {"AUTOINCREMENT", TFieldType::ftAutoInc},
    {"REAL", TFieldType::ftFloat},
    {"FLOAT", TFieldType::ftFloat},
    {"DOUBLE", TFieldType::ftFloat},
    {"DOUBLE PRECISION", TFieldType::ftFloat},
    {"SINGLE", TFieldType::ftFloat},
    {"FLOAT4", TFieldType::ftFloat},
    {"FLOAT8", TFieldType::ftFloat},
    {"IEEESINGLE", TFieldType::ftFloat},
    {"IEEEDOUBLE", TFieldType::ftFloat},
    {"NUMERIC", TFieldType::ftFloat},
    {"DECIMAL", TFieldType::ftFloat},
    {"DEC", TFieldType::ftFloat},
    {"NUMBER", TFieldType::ftFloat},
    {"CURRENCY", TFieldType::ftCurrency},
    {"MONEY", TFieldType::ftCurrency},
    {"YESNO", TFieldType::ftBoolean},
    {"BIT", TFieldType::ftBoolean},
    {"BOOLEAN", TFieldType::ftBoolean},
    {"BOOL", TFieldType::ftBoolean},
    {"LOGICAL", TFieldType::ftBoolean},
    {"LOGICAL1", TFieldType::ftBoolean},
    {"DATETIME", TFieldType::ftDateTime},
    {"DATE", TFieldType::ftDateTime},
    {"TIME", TFieldType::ftDateTime},
    {"TIMESTAMP", TFieldType::ftDateTime},
    {"TEXT", TFieldType::ftString},
    {"VARCHAR", TFieldType::ftString},
    {"CHAR", TFieldType::ftString},
    {"CHARACTER", TFieldType::ftString},
    {"NVARCHAR", TFieldType::ftString},
    {"NCHAR", TFieldType::ftString},
    {"STRING", TFieldType::ftString},
    {"ALPHANUMERIC", TFieldType::ftString},
    {"CHARACTER VARYING", TFieldType::ftString},
    {"VARYING CHARACTER", TFieldType::ftString},
    {"NATIONAL CHARACTER", TFieldType::ftString},
    {"NATIONAL CHAR", TFieldType::ftString},
    {"NATIVE CHARACTER", TFieldType::ftString},
    {"MEMO", TFieldType::ftMemo},
    {"LONGTEXT", TFieldType::ftMemo},
    {"NOTE", TFieldType::ftMemo},
    {"LONGCHAR", TFieldType::ftMemo},
    {"NTEXT", TFieldType::ftMemo},
    {"CLOB", TFieldType::ftMemo},
    {"MEDIUMTEXT", TFieldType::ftMemo},
    {"LONGBINARY", TFieldType::ftBlob},
    {"OLEOBJECT", TFieldType::ftBlob},
    {"GENERAL", TFieldType::ftBlob},
    {"BLOB", TFieldType::ftBlob},
    {"IMAGE", TFieldType::ftBlob},
    {"BINARY", TFieldType::ftBlob},
    {"VARBINARY", TFieldType::ftBlob},
    {"", TFieldType::ftVariant}, // no declared type; also an expression's column
    // No 64-bit field type: the value is carried whole, as it is.
    {"BIGINT", TFieldType::ftVariant},
    {"INT8", TFieldType::ftVariant},
    {"INTEGER8", TFieldType::ftVariant},
    {"LARGEINT", TFieldType::ftVariant},
    {"UNSIGNED BIG INT", TFieldType::ftVariant},
};

// The cast keeps negative char values away from toupper, which is undefined for them.
char UpperCase(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Upper case, the part in parentheses left out, words separated by one blank.
std::string NormalName(std::string_view declared) {
    // " Double  Precision " gives "DOUBLE PRECISION" and "varchar (50)" gives "VARCHAR". The depth
    // counts nested parentheses; a stray ")" is dropped and leaves it at 0, while a "(" that is
    // never closed drops the rest of the text.
    std::string name;
    int depth = 0;
    bool blank = false;
    for (char c : declared) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = std::max(depth - 1, 0);
        else if (depth == 0 && std::isspace(static_cast<unsigned char>(c)))
            blank = true;
        else if (depth == 0) {
            // A blank is only noted when met and written before the next character kept, so none
            // ends up at the start or the end and a run of them becomes one.
            if (blank && !name.empty())
                name += ' ';
            blank = false;
            name += UpperCase(c);
        }
    }
    // Empty for an empty declaration, and also for one that is all blanks or parentheses; both
    // match the "" entry of typeNames.
    return name;
}

// The engine's affinity rules look for these parts anywhere in the declared type, its
// part in parentheses included; the first rule that matches wins.
constexpr TypeName affinityParts[] = {
    {"INT", TFieldType::ftVariant}, {"CHAR", TFieldType::ftString}, {"CLOB", TFieldType::ftString},
    {"TEXT", TFieldType::ftString}, {"BLOB", TFieldType::ftBlob},   {"REAL", TFieldType::ftFloat},
    {"FLOA", TFieldType::ftFloat},  {"DOUB", TFieldType::ftFloat},
};

} // namespace

// The flag comes before the declared type: an INTEGER column that is auto-increment gives
// ftAutoInc, not ftInteger.
TFieldType FieldTypeOf(std::string_view declaredType, bool autoIncrement) {
    if (autoIncrement)
        return TFieldType::ftAutoInc;
    // The exact names must be tried before the fragments. "INTEGER" contains "INT" and would
    // otherwise end as ftVariant, and "LONGTEXT" contains "TEXT" and would end as ftString instead
    // of ftMemo.
    const std::string name = NormalName(declaredType);
    for (const TypeName& known : typeNames)
        if (known.name == name)
            return known.type;
    // Searches the full declaration rather than name, because the part in parentheses counts here.
    // "VARCHAR2(20)" is not in typeNames but contains "CHAR", so it gives ftString; "POINT"
    // contains "INT" and gives ftVariant. An empty fragment must not be added to affinityParts, as
    // find would report it in every string.
    std::string declared(declaredType);
    std::transform(declared.begin(), declared.end(), declared.begin(), UpperCase);
    for (const TypeName& part : affinityParts)
        if (declared.find(part.name) != std::string::npos)
            return part.type;
    // Numeric affinity keeps text and blobs that do not read as numbers as they are.
    return TFieldType::ftVariant;
}

// Each case has to create the class whose DataType matches the label. The switch has no default,
// so a compiler that checks enum switches can point out a field type without a case.
TField* NewField(TFieldType type, TComponent* owner) {
    switch (type) {
    case TFieldType::ftInteger:
        return new TIntegerField(owner);
    case TFieldType::ftSmallint:
        return new TSmallintField(owner);
    case TFieldType::ftByte:
        return new TByteField(owner);
    case TFieldType::ftAutoInc:
        return new TAutoIncField(owner);
    case TFieldType::ftFloat:
        return new TFloatField(owner);
    case TFieldType::ftCurrency:
        return new TCurrencyField(owner);
    case TFieldType::ftBoolean:
        return new TBooleanField(owner);
    case TFieldType::ftDateTime:
        return new TDateTimeField(owner);
    case TFieldType::ftString:
        return new TStringField(owner);
    case TFieldType::ftMemo:
        return new TMemoField(owner);
    case TFieldType::ftBlob:
        return new TBlobField(owner);
    case TFieldType::ftVariant:
        break;
    }
    // Reached through the break for ftVariant, and by any value without a case, so the function
    // never returns null.
    return new TVariantField(owner);
}
