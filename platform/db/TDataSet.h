#pragma once

#include "db/Variant.h"
#include "rtl/TComponent.h"

#include <string>
#include <vector>

class TField;

// The row cursor shared by the queries and the in-memory table. Moving (First, Next)
// while a row is pending drops that row. Every operation but Close and the field
// look-ups raises EDatabaseError "Cannot perform this operation on a closed dataset"
// on a closed dataset.
class TDataSet : public TComponent {
public:
    explicit TDataSet(TComponent* owner);
    ~TDataSet() override;

    void Open();
    void Close();
    bool Active() const { return active_; }

    // After Open the first row (if any) is current; Eof() is true at once for no rows.
    void First();
    void Next();
    bool Eof() const { return eof_; }

    // Starts a pending row after the last one: every field NULL and unassigned.
    void Append();
    // Stores the pending row; afterwards none is pending, also when it fails.
    // Without a pending row it does nothing.
    void Post();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // 0-based; raises EListError "List index out of bounds (%d)".
    TField& Fields(int index) const;
    // Letter case ignored; raises EDatabaseError "Field '%s' not found".
    TField& FieldByName(const std::string& name) const;
    TField* FindField(const std::string& name) const;

protected:
    friend class TField;

    // Makes the dataset ready to read; a query makes its fields here.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Each returns whether a row is current afterwards.
    virtual bool InternalFirst() = 0;
    virtual bool InternalNext() = 0;
    // Stores the pending row (IsAssigned, PendingValue).
    virtual bool InternalPost() = 0;
    // The current row's value at a field position; NULL when no row is current.
    virtual Variant GetFieldValue(int index) const = 0;

    void AddField(TField* field);
    // Closes the dataset when it is open, as its rows lose a column; the field is out of
    // the list by then.
    void RemoveField(TField* field);

    // The pending row: one flag per field position (1 when assigned) and the values.
    const std::vector<char>& AssignedFields() const { return assigned_; }
    bool IsAssigned(int index) const { return assigned_[index] != 0; }
    const Variant& PendingValue(int index) const { return pending_[index]; }
    void CancelPending() { appending_ = false; }
    void SetEof(bool eof) { eof_ = eof; }
    void CheckActive() const;
    static int PositionOf(const TField& field);
    // A value as field would store it (see TField::Stored).
    static const Variant& StoredFor(const TField& field, const Variant& value, Variant& converted);

private:
    Variant FieldValue(int index) const;
    void SetPendingValue(const TField& field, const Variant& value);

    std::vector<TField*> fields_;
    bool active_ = false;
    bool eof_ = true;
    bool appending_ = false;
    // Kept from row to row, so that a value assigned again reuses its storage.
    std::vector<Variant> pending_;
    std::vector<char> assigned_;
};
