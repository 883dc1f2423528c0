#pragma once

#include "db/Variant.h"
#include "rtl/TComponent.h"

#include <string>
#include <vector>

class TField;

// The row cursor shared by the queries and the in-memory table.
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
    void Post();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    // 0-based; raises EListError "List index out of bounds (%d)".
    TField& Fields(int index) const;
    // Letter case ignored; raises EDatabaseError "Field '%s' not found".
    TField& FieldByName(const std::string& name) const;
    TField* FindField(const std::string& name) const;

protected:
    friend class TField;

    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Each returns whether a row is current afterwards.
    virtual bool InternalFirst() = 0;
    virtual bool InternalNext() = 0;
    virtual void InternalAppend() = 0;
    virtual void InternalPost() = 0;
    virtual void InternalCancel() = 0;
    virtual Variant GetFieldValue(int index) const = 0;
    virtual void SetFieldValue(int index, Variant value) = 0;

    void AddField(TField* field);
    void RemoveField(TField* field);
    int IndexOfField(const TField* field) const;
    bool Appending() const { return appending_; }

private:
    std::vector<TField*> fields_;
    bool active_ = false;
    bool eof_ = true;
    bool appending_ = false;
};
