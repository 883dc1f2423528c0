#pragma once

#include "db/TDataSet.h"

#include <memory>
#include <string>

// An in-memory table: its columns are the fields given to it before Open, its rows stay
// in the order added, and it has no index or key of its own. Locate answers exactly as
// a scan from the first row would, in constant time. Closing it drops its rows.
class TClientDataSet : public TDataSet {
public:
    explicit TClientDataSet(TComponent* owner);
    ~TClientDataSet() override;

    // Removes every row, also one started and not stored; no row is current afterwards.
    void EmptyDataSet();
    int RecordCount() const;
    // Makes the first row whose field equals value current and returns true; on a miss
    // returns false and the current row stays. Exact equality, no options; the value is
    // first converted as the field would store it. A pending row is dropped.
    bool Locate(const std::string& fieldName, const Variant& value);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    // The stored row is the last one and becomes current.
    bool InternalPost() override;
    Variant GetFieldValue(int index) const override;

private:
    struct State;
    std::unique_ptr<State> state_;
};
