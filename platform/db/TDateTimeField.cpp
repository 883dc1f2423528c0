/*
 * Passes NULL, numbers and text through unchanged and refuses blobs.
 */
#include "db/TDateTimeField.h"

#include "db/FieldValues.h"

const Variant& TDateTimeField::Converted(const Variant& value, Variant&) const {
    if (value.kind() == Variant::Kind::Blob)
        RaiseInvalidValue(FieldName());
    return value;
}
