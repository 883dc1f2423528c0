#pragma once

#include "db/TField.h"

// Fields that hold numbers: they take integers and floats as they are, and text that
// reads fully as a number.

class TFloatField : public TField {
public:
    explicit TFloatField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftFloat; }

protected:
    const Variant& Converted(const Variant& value, Variant& converted) const override;
};

class TCurrencyField : public TFloatField {
public:
    explicit TCurrencyField(TComponent* owner) : TFloatField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftCurrency; }
};

class TBooleanField : public TField {
public:
    explicit TBooleanField(TComponent* owner) : TField(owner) {}
    TFieldType DataType() const override { return TFieldType::ftBoolean; }

protected:
    const Variant& Converted(const Variant& value, Variant& converted) const override;
};
