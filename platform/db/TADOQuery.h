#pragma once

#include "db/TDataSet.h"

#include <memory>
#include <string>

class TADOConnection;

// A query on a connection. Rows are read as they are stepped, never loaded whole.
// Fields are made on Open, one for each of the result's columns (field types: see
// FieldTypes.h), and go away on Close. A row appended and posted is inserted into the
// table the statement reads, with exactly the fields that were assigned; a row the
// database refuses raises EDatabaseError with its message.
class TADOQuery : public TDataSet {
public:
    explicit TADOQuery(TComponent* owner);
    ~TADOQuery() override;

    void SetConnection(TADOConnection* connection) { connection_ = connection; }
    void SetSQL(std::string text) { sql_ = std::move(text); }

protected:
    // Opens the connection when it is closed, runs the statement up to its first row.
    void InternalOpen() override;
    void InternalClose() override;
    // Runs the statement again only when it has moved past its first row.
    bool InternalFirst() override;
    bool InternalNext() override;
    bool InternalPost() override;
    Variant GetFieldValue(int index) const override;

private:
    TADOConnection* connection_ = nullptr;
    std::string sql_;
    // The implementation's state (statements, fields made, insert target) lives here.
    struct State;
    std::unique_ptr<State> state_;
};
