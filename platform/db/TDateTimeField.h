#pragma once

#include "db/TField.h"

// Takes text and numbers as they are (the database keeps dates as either); refuses blobs.
class TDateTimeField : public TField {
public:
    explicit TDateTimeField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftDateTime; }

protected:
    const Variant& Converted(const Variant& value, Variant& converted) const override;
};
