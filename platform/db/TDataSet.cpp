/*
 * Keeps the field list, the open and end-of-data flags and the single pending row, and leaves the
 * rows themselves to the Internal overrides. Writes through a field land in the pending row after
 * Append, and Post hands them to InternalPost. Reads come from the pending row while there is one,
 * otherwise from the current row.
 */
#include "db/TDataSet.h"

#include "db/FieldNames.h"
#include "db/TField.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

// Clearing the link keeps a field destroyed later from calling RemoveField on a dataset that is
// gone.
TDataSet::~TDataSet() {
    // Fields owned elsewhere outlive their dataset.
    for (TField* field : fields_) {
        field->dataSet_ = nullptr;
        field->index_ = -1;
    }
}

void TDataSet::Open() {
    if (active_)
        return;
    // Must precede the sizing below, as a query makes its fields here. If it throws, the dataset
    // is still closed.
    InternalOpen();
    pending_.resize(fields_.size());
    assigned_.assign(fields_.size(), 0);
    active_ = true;
    eof_ = !InternalFirst();
}

void TDataSet::Close() {
    if (!active_)
        return;
    // Cleared before InternalClose, so that a field removed during it finds Close a no-op instead
    // of recursing.
    active_ = false;
    appending_ = false;
    eof_ = true;
    InternalClose();
}

void TDataSet::First() {
    CheckActive();
    appending_ = false;
    eof_ = !InternalFirst();
}

void TDataSet::Next() {
    CheckActive();
    appending_ = false;
    if (!eof_)
        eof_ = !InternalNext();
}

void TDataSet::Append() {
    CheckActive();
    // Only the flags are reset; old values stay in pending_ but read as NULL until assigned again.
    std::fill(assigned_.begin(), assigned_.end(), 0);
    appending_ = true;
}

void TDataSet::Post() {
    CheckActive();
    if (!appending_)
        return;
    // Cleared first, so that no row is left pending when InternalPost throws.
    appending_ = false;
    eof_ = !InternalPost();
}

TField& TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        throw EListError(Format("List index out of bounds (%d)", index));
    return *fields_[index];
}

TField& TDataSet::FieldByName(const std::string& name) const {
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError(Format("Field '%s' not found", name.c_str()));
    return *field;
}

TField* TDataSet::FindField(const std::string& name) const {
    const auto found = std::find_if(fields_.begin(), fields_.end(), [&name](const TField* field) {
        return SameFieldName(field->FieldName(), name);
    });
    return found == fields_.end() ? nullptr : *found;
}

void TDataSet::AddField(TField* field) {
    field->dataSet_ = this;
    field->index_ = FieldCount();
    fields_.push_back(field);
}

void TDataSet::RemoveField(TField* field) {
    // Later fields move down one place: removing position 1 of 4 turns 2 and 3 into 1 and 2. The
    // field's own index_ must stay intact until that loop has used it.
    fields_.erase(fields_.begin() + field->index_);
    for (int i = field->index_; i < FieldCount(); ++i)
        fields_[i]->index_ = i;
    field->dataSet_ = nullptr;
    field->index_ = -1;
    Close();
}

void TDataSet::CheckActive() const {
    if (!active_)
        throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

// Friendship with TField is not inherited, so derived datasets reach its private and protected
// members through this and StoredFor.
int TDataSet::PositionOf(const TField& field) {
    return field.index_;
}

const Variant& TDataSet::StoredFor(const TField& field, const Variant& value, Variant& converted) {
    return field.Stored(value, converted);
}

Variant TDataSet::FieldValue(int index) const {
    if (!active_)
        return {};
    if (appending_)
        return assigned_[index] ? pending_[index] : Variant();
    return GetFieldValue(index);
}

void TDataSet::SetPendingValue(const TField& field, const Variant& value) {
    CheckActive();
    if (!appending_)
        throw EDatabaseError("Dataset not in edit or insert mode");
    Variant converted;
    // A conversion error leaves here before the flag is set, so a field not yet assigned stays
    // unassigned.
    pending_[field.index_] = field.Stored(value, converted);
    assigned_[field.index_] = 1;
}
