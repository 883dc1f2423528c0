#pragma once

#include "db/TFieldType.h"
#include "db/Variant.h"
#include "rtl/TComponent.h"

#include <string>

class TDataSet;

// One column of a dataset. Reads give the current row's value (the pending row's while
// one is being appended); writes go to the row being appended. Positions are 0-based
// (see TDataSet::Fields). A field that belongs to no dataset, or to a closed one, reads NULL.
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
    // Adds the field to the dataset's field list, at its end; only while it is closed.
    void SetDataSet(TDataSet* dataSet);

    bool IsNull() const;
    // NULL reads 0; any other value must convert to a 32-bit integer, as an integer
    // field would take it (the conversion's errors otherwise).
    int AsInteger() const;
    // NULL stays NULL. The value knows this field's type (Variant::ReadAsType).
    Variant Value() const;

    // Raises EDatabaseError "Field '%s' cannot be modified" on a read-only field, and
    // the field type's own range or conversion errors for a value that was not read from
    // a field of this type.
    void SetAsInteger(int value);
    void SetValue(const Variant& value);

protected:
    friend class TDataSet;

    // The value in this field's type: value itself when it already fits, or else
    // `converted` holding the converted value. Raises EDatabaseError
    // "Invalid value for field '%s'" (or a range error) when it cannot be converted.
    // NULL is passed through. By default every value is taken as it is.
    virtual const Variant& Converted(const Variant& value, Variant& converted) const;
    // The value as this field stores it: as it is when it was read from a field of this
    // type, or else Converted.
    const Variant& Stored(const Variant& value, Variant& converted) const;
    void CheckWritable() const;

private:
    std::string fieldName_;
    bool readOnly_ = false;
    TDataSet* dataSet_ = nullptr;
    int index_ = -1; // position in dataSet_, kept by the dataset
};
