#pragma once

#include "db/TDataSet.h"

#include <memory>
#include <string>

class TADOConnection;

// A query on a connection. Rows are read as they are stepped, never loaded whole.
// Fields are made on Open from the result's columns (field types: see FieldTypes.h);
// a row appended and posted is inserted into the table the statement reads.
class TADOQuery : public TDataSet {
public:
    explicit TADOQuery(TComponent* owner);
    ~TADOQuery() override;

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection) { connection_ = connection; }
    const std::string& SQL() const { return sql_; }
    void SetSQL(std::string text) { sql_ = std::move(text); }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalNext() override;
    void InternalAppend() override;
    void InternalPost() override;
    void InternalCancel() override;
    Variant GetFieldValue(int index) const override;
    void SetFieldValue(int index, Variant value) override;

private:
    TADOConnection* connection_ = nullptr;
    std::string sql_;
    // The implementation's state (statements, pending row) lives here.
    struct State;
    std::unique_ptr<State> state_;
};
