#pragma once

#include "db/TField.h"

// Fields that take any value as it is and carry it whole: every Unicode character of a
// text, every byte of a blob, and an empty value kept apart from NULL.

class TStringField : public TField {
public:
    explicit TStringField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftString; }
};

class TBlobField : public TField {
public:
    explicit TBlobField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftBlob; }
};

class TMemoField : public TBlobField {
public:
    explicit TMemoField(TComponent* owner) : TBlobField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftMemo; }
};

// For a column without a declared type, and for integers wider than 32 bits.
class TVariantField : public TField {
public:
    explicit TVariantField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftVariant; }
};
