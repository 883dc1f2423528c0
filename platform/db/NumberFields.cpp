/*
 * Both field types share one numeric conversion without a range, passing their own name for its
 * error message.
 */
#include "db/NumberFields.h"

#include "db/FieldValues.h"

const Variant& TFloatField::Converted(const Variant& value, Variant& converted) const {
    return NumberValue(value, converted, FieldName());
}

const Variant& TBooleanField::Converted(const Variant& value, Variant& converted) const {
    return NumberValue(value, converted, FieldName());
}
