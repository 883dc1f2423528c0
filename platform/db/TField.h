#pragma once

#include "db/Variant.h"
#include "rtl/TComponent.h"

#include <string>

class TDataSet;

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
    ftMemo, // long text
    ftBlob, // long binary
    ftVariant // a column without a declared type: any value, carried as it is
};

// One column of a dataset. Reads give the current row's value; writes go to the
// row being appended. Positions are 0-based (see TDataSet::Fields).
class TField : public TComponent {
public:
    explicit TField(TComponent* owner);
    ~TField() override;

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name) { fieldName_ = std::move(name); }
    virtual TFieldType DataType() const = 0;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    TDataSet* DataSet() const { return dataSet_; }
    // Adds the field to the dataset's field list, at its end.
    void SetDataSet(TDataSet* dataSet);

    bool IsNull() const;
    // NULL reads 0.
    int AsInteger() const;
    // NULL stays NULL.
    Variant Value() const;

    // Raises EDatabaseError "Field '%s' cannot be modified" on a read-only field,
    // and the field type's own range or conversion errors.
    void SetAsInteger(int value);
    void SetValue(const Variant& value);

protected:
    // The value converted to this field's type; raises EDatabaseError
    // "Invalid value for field '%s'" (or a range error) when it cannot be.
    // NULL is passed through. A value already of a fitting kind is kept exactly.
    virtual Variant Converted(const Variant& value) const = 0;
    void CheckWritable() const;

private:
    std::string fieldName_;
    bool readOnly_ = false;
    TDataSet* dataSet_ = nullptr;
};
