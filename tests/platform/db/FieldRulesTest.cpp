/*
 * Assigns values to a single field on an unposted row and checks what is stored or which error is
 * raised. The fixture puts a new table around the field it is given, and the two tests driven by
 * case tables ask for a new field per case, so no case sees a value left by an earlier one. Those
 * two cover the ranges of the integer types and the conversion between kinds of value. The last
 * test covers a field that takes no assignment at all.
 */
#include "db/FieldTypes.h"
#include "db/IntegerFields.h"
#include "db/TClientDataSet.h"

#include "DbTest.h"

#include <optional>

namespace {

// Each field is tried on a pending row of an in-memory table of its own.
class FieldRules : public testing::Test {
protected:
    // Returns the field ready for SetValue. The name is set because the expected errors quote it,
    // and Append comes last because it starts the row that takes the value; that row is never
    // posted.
    TField& PendingField(TField* field) {
        auto* table = new TClientDataSet(&owner_);
        field->SetFieldName("f");
        field->SetDataSet(table);
        table->Open();
        table->Append();
        return *field;
    }
    TField& PendingField(TFieldType type) { return PendingField(NewField(type, &owner_)); }

    // Passed as owner of every table and field, which is why the raw news have no matching delete.
    TComponent owner_{nullptr};
};

} // namespace

TEST_F(FieldRules, IntegerFieldsRefuseValuesOutsideTheirRange) {
    using enum TFieldType;
    const struct {
        TFieldType type;
        // 0 and 0 together leave the field at the full range of its type, so 32767 passes for
        // ftSmallint. With 0 and 10 the zero is a real limit and -1 is refused.
        std::int64_t minValue, maxValue;
        // Text is parsed before the range is checked. -99999999999999999999 is beyond 64 bits and
        // is reported as the floating value -1e+20.
        Variant value;
        const char* error; // empty: taken
    } cases[] = {
        {ftSmallint, 0, 0, -32768, ""},
        {ftSmallint, 0, 0, 32767, ""},
        {ftSmallint, 0, 0, 32768,
         "32768 is not a valid value for field 'f'. The allowed range is -32768 to 32767"},
        {ftByte, 0, 0, 255, ""},
        {ftByte, 0, 0, 256,
         "256 is not a valid value for field 'f'. The allowed range is 0 to 255"},
        {ftByte, 0, 0, Variant::Text("-1"),
         "-1 is not a valid value for field 'f'. The allowed range is 0 to 255"},
        {ftSmallint, 0, 0, 40000,
         "40000 is not a valid value for field 'f'. The allowed range is -32768 to 32767"},
        {ftInteger, 0, 0, Variant::Text("2147483648"),
         "2147483648 is not a valid value for field 'f'. The allowed range is -2147483648 to "
         "2147483647"},
        {ftInteger, 0, 0, Variant::Text("-99999999999999999999"),
         "-1e+20 is not a valid value for field 'f'. The allowed range is -2147483648 to "
         "2147483647"},
        {ftInteger, 0, 0, 1e10,
         "10000000000 is not a valid value for field 'f'. The allowed range is -2147483648 to "
         "2147483647"},
        {ftInteger, 1, 10, 10, ""},
        {ftInteger, 1, 10, 0, "0 is not a valid value for field 'f'. The allowed range is 1 to 10"},
        {ftInteger, 0, 10, -1,
         "-1 is not a valid value for field 'f'. The allowed range is 0 to 10"},
    };
    for (const auto& c : cases) {
        // The cast holds only while every type in the table is built as a TIntegerField; a row
        // with another kind of field would make it undefined.
        auto& field = static_cast<TIntegerField&>(PendingField(c.type));
        field.SetMinValue(c.minValue);
        field.SetMaxValue(c.maxValue);
        if (*c.error) {
            EXPECT_EQ(ErrorOf<EDatabaseError>([&] { field.SetValue(c.value); }), c.error);
            // A refused value must leave the new row's NULL in place.
            EXPECT_TRUE(field.IsNull());
        } else {
            field.SetValue(c.value);
            EXPECT_EQ(field.Value(), c.value);
        }
    }
}

TEST_F(FieldRules, ValuesThatFitOrComeFromTheSameFieldTypeAreKeptOthersConvertedOrRefused) {
    using enum TFieldType;
    // The length is given because the first byte is zero; without it the string would end there
    // and be empty.
    const Variant blob = Variant::Blob(std::string("\0\xff", 2));
    const struct {
        TFieldType type;
        Variant value;
        // A NULL Variant is a stored value too and differs from none: assigning NULL to ftInteger
        // succeeds.
        std::optional<Variant> stored;                     // none: "Invalid value for field 'f'"
        std::optional<TFieldType> readFrom = std::nullopt; // the field type it was read as
    } cases[] = {
        {ftInteger, 3.0, Variant(3)},
        {ftInteger, Variant::Text("42"), Variant(42)},
        {ftInteger, Variant::Text("+7"), Variant(7)},
        {ftInteger, 2.5, std::nullopt},
        {ftInteger, Variant::Text(" 4"), std::nullopt},
        {ftInteger, Variant::Text("4.0"), std::nullopt},
        {ftInteger, Variant::Text(""), std::nullopt},
        {ftInteger, blob, std::nullopt},
        {ftInteger, Variant(), Variant()},
        {ftFloat, 5, Variant(5)},
        {ftFloat, 0.1, Variant(0.1)},
        {ftFloat, Variant::Text("2.5e3"), Variant(2500.0)},
        {ftFloat, Variant::Text("12"), Variant(12)},
        {ftFloat, Variant::Text("12 kg"), std::nullopt},
        {ftFloat, blob, std::nullopt},
        {ftCurrency, 5, Variant(5)},
        {ftCurrency, Variant::Text("-0.75"), Variant(-0.75)},
        {ftBoolean, 1, Variant(1)},
        {ftBoolean, Variant::Text("0"), Variant(0)},
        {ftBoolean, Variant::Text("yes"), std::nullopt},
        {ftDateTime, Variant::Text("2024-02-29 12:00"), Variant::Text("2024-02-29 12:00")},
        {ftDateTime, 45000.5, Variant(45000.5)},
        {ftDateTime, blob, std::nullopt},
        {ftString, 5, Variant(5)},
        {ftString, Variant::Text(""), Variant::Text("")},
        {ftMemo, blob, blob},
        {ftBlob, Variant::Text("Č"), Variant::Text("Č")},
        {ftBlob, Variant::Blob(""), Variant::Blob("")},
        {ftVariant, 2.5, Variant(2.5)},
        // What the engine keeps under a type it does not fit goes on as it is within the type.
        {ftFloat, Variant::Text("n/a"), Variant::Text("n/a"), ftFloat},
        {ftCurrency, Variant::Text("12,50"), Variant::Text("12,50"), ftCurrency},
        {ftSmallint, 40000, Variant(40000), ftSmallint},
        {ftInteger, 2.5, Variant(2.5), ftInteger},
        {ftBoolean, Variant::Text("da"), Variant::Text("da"), ftBoolean},
        {ftDateTime, blob, blob, ftDateTime},
        {ftInteger, Variant::Text("n/a"), std::nullopt, ftFloat},
        {ftCurrency, Variant::Text("12,50"), std::nullopt, ftFloat},
    };
    for (const auto& c : cases) {
        TField& field = PendingField(c.type);
        Variant value = c.value;
        // The mark lets a value back into its own type as it is: 40000 marked ftSmallint is kept
        // in an ftSmallint field, though the range test refuses it unmarked. The mark must match,
        // as "12,50" marked ftFloat is refused by ftCurrency.
        if (c.readFrom)
            value.SetReadAsType(*c.readFrom);
        if (c.stored) {
            field.SetValue(value);
            EXPECT_EQ(field.Value(), *c.stored) << static_cast<int>(c.type);
        } else {
            EXPECT_EQ(ErrorOf<EDatabaseError>([&] { field.SetValue(value); }),
                      "Invalid value for field 'f'");
        }
    }
}

TEST_F(FieldRules, AReadOnlyFieldRefusesEveryAssignment) {
    // TAutoIncField is read-only without being told so.
    TField& field = PendingField(new TAutoIncField(&owner_));
    // NULL and a valid integer fail like the text, so the read-only error does not depend on the
    // value.
    for (const Variant& value : {Variant(), Variant(1), Variant::Text("1")})
        EXPECT_EQ(ErrorOf<EDatabaseError>([&] { field.SetValue(value); }),
                  "Field 'f' cannot be modified");
    EXPECT_EQ(ErrorOf<EDatabaseError>([&] { field.SetAsInteger(1); }),
              "Field 'f' cannot be modified");
}
