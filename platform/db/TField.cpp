/*
 * Connects a column to its dataset: reads and writes are forwarded with the field's position, and
 * values are tagged with the field's type on the way out. That tag lets Stored skip conversion
 * when a value is written to another field of the same type.
 */
#include "db/TField.h"

#include "db/FieldValues.h"
#include "db/TDataSet.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <cstdint>
#include <limits>

TField::TField(TComponent* owner) : TComponent(owner) {}

// Destroying a field of an open dataset also closes that dataset, through RemoveField.
TField::~TField() {
    if (dataSet_)
        dataSet_->RemoveField(this);
}

void TField::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_)
        return;
    // Checked before the field leaves its old dataset, so a refusal changes nothing.
    if (dataSet && dataSet->Active())
        throw EDatabaseError("Cannot perform this operation on an open dataset");
    if (dataSet_)
        dataSet_->RemoveField(this);
    if (dataSet)
        dataSet->AddField(this);
}

bool TField::IsNull() const {
    return Value().IsNull();
}

int TField::AsInteger() const {
    const Variant value = Value();
    if (value.IsNull())
        return 0;
    Variant converted;
    // The limits make the cast to int lossless; a larger stored value raises an error rather than
    // being cut off.
    return static_cast<int>(WholeNumberValue(value, converted, fieldName_,
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max())
                                .Integer());
}

Variant TField::Value() const {
    Variant value = dataSet_ ? dataSet_->FieldValue(index_) : Variant();
    value.SetReadAsType(DataType());
    return value;
}

void TField::SetAsInteger(int value) {
    SetValue(Variant(value));
}

void TField::SetValue(const Variant& value) {
    CheckWritable();
    if (!dataSet_)
        throw EDatabaseError(Format("Field '%s' has no dataset", fieldName_.c_str()));
    dataSet_->SetPendingValue(*this, value);
}

const Variant& TField::Converted(const Variant& value, Variant&) const {
    return value;
}

const Variant& TField::Stored(const Variant& value, Variant& converted) const {
    // An untagged value never matches. A match bypasses range checks too: a field narrowed to
    // 1..10 keeps a 50 read from another ftInteger field.
    if (value.ReadAsType() == DataType())
        return value;
    return Converted(value, converted);
}

void TField::CheckWritable() const {
    if (readOnly_)
        throw EDatabaseError(Format("Field '%s' cannot be modified", fieldName_.c_str()));
}
