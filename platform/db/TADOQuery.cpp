/*
 * Runs a select as a forward-only dataset and inserts posted rows into the table behind it.
 * Opening steps to the first row, plans one field per result column and attaches the query to its
 * connection; after that, field values are read straight from the statement's current row. Posting
 * goes through separate INSERT statements, so it does not move the select. All that an open query
 * holds lives in State, which closing replaces with a fresh one.
 */
#include "db/TADOQuery.h"

#include "db/EngineError.h"
#include "db/FieldNames.h"
#include "db/FieldTypes.h"
#include "db/SqlText.h"
#include "db/Statement.h"
#include "db/TADOConnection.h"
#include "db/TField.h"
#include "rtl/Exceptions.h"

#include <sqlite3.h>

#include <map>
#include <vector>

namespace {

// What one column of the result becomes.
struct ColumnPlan {
    int column;
    TFieldType type;
    std::string name;
    std::string target; // the quoted column it is inserted into; empty: not insertable
};

struct ResultPlan {
    std::string table; // quoted "schema"."table" that rows are inserted into; may be empty
    std::vector<ColumnPlan> columns;
};

const char* OrEmpty(const char* text) {
    return text ? text : "";
}

bool IsAutoIncrement(sqlite3* db, const char* schema, const char* table, const char* column) {
    // A failed lookup counts as not auto-incremented, so the column gets the field of its declared
    // type.
    int autoIncrement = 0;
    if (sqlite3_table_column_metadata(db, schema, table, column, nullptr, nullptr, nullptr, nullptr,
                                      &autoIncrement) != SQLITE_OK)
        return false;
    return autoIncrement != 0;
}

// The fields of a result, and where a posted row goes: the table of its first column that
// has one; a column of another table or of an expression is read but never inserted.
ResultPlan PlanResult(sqlite3* db, sqlite3_stmt* statement) {
    const int count = sqlite3_column_count(statement);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back(OrEmpty(sqlite3_column_name(statement, i)));
    names = UniqueFieldNames(names);

    ResultPlan plan;
    std::string schema, table;
    for (int i = 0; i < count; ++i) {
        const char* columnSchema = sqlite3_column_database_name(statement, i);
        const char* columnTable = sqlite3_column_table_name(statement, i);
        const char* origin = sqlite3_column_origin_name(statement, i);
        // An expression has no origin and gives null for all three names.
        const bool hasOrigin = columnSchema && columnTable && origin;
        if (hasOrigin && plan.table.empty()) {
            schema = columnSchema;
            table = columnTable;
            plan.table = QuotedIdentifier(schema) + "." + QuotedIdentifier(table);
        }
        // For "SELECT a.x, b.y, a.z, 1" the rows go to a: x and z are insertable, b.y and the 1
        // are only read. hasOrigin is tested first because the names it guards may be null.
        const bool insertable = hasOrigin && schema == columnSchema && table == columnTable;
        const TFieldType type =
            FieldTypeOf(OrEmpty(sqlite3_column_decltype(statement, i)),
                        hasOrigin && IsAutoIncrement(db, columnSchema, columnTable, origin));
        plan.columns.push_back(
            {i, type, names[i], insertable ? QuotedIdentifier(origin) : std::string()});
    }
    return plan;
}

void Bind(sqlite3_stmt* statement, int position, const Variant& value) {
    int rc = SQLITE_OK;
    const std::string& bytes = value.Bytes();
    // The pending row outlives the step that reads the bound values.
    switch (value.kind()) {
    case Variant::Kind::Null:
        rc = sqlite3_bind_null(statement, position);
        break;
    case Variant::Kind::Integer:
        rc = sqlite3_bind_int64(statement, position, value.Integer());
        break;
    case Variant::Kind::Float:
        rc = sqlite3_bind_double(statement, position, value.Float());
        break;
    case Variant::Kind::Text:
        // The size is passed, not left to a terminator, so text with a zero byte inside is bound
        // whole.
        rc = sqlite3_bind_text(statement, position, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_STATIC);
        break;
    case Variant::Kind::Blob:
        // An empty blob stays a blob, because data() is not null even for an empty string; a null
        // pointer would bind NULL.
        rc = sqlite3_bind_blob(statement, position, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK)
        RaiseEngineError(sqlite3_db_handle(statement), rc);
}

Variant ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return Variant(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        // The text is fetched before its size: the fetch may convert the value to UTF-8, and the
        // size has to be that of the converted text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return Variant::Text(std::string(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        // SQLite gives a null pointer for a blob of no length, which must not reach the string
        // constructor.
        return Variant::Blob(size > 0 ? std::string(bytes, size) : std::string());
    }
    default:
        return {};
    }
}

} // namespace

// Everything that lasts from Open to Close. The statements in it belong to the attached
// connection's handle and have to be finalized before that handle is closed.
struct TADOQuery::State {
    TADOConnection* attached = nullptr; // the connection it is open on
    Statement select;
    bool hasRow = false;
    // Set once the select has been stepped beyond its first row; until then InternalFirst has
    // nothing to run again.
    bool movedOn = false;
    std::vector<TField*> fields; // made by Open, in position order
    ResultPlan plan;
    // One INSERT per set of assigned fields, prepared at its first use.
    using Inserts = std::map<std::vector<char>, Statement>;
    Inserts inserts;
    // Points into inserts. Entries of a std::map stay put as others are added, so it remains valid
    // until the map is cleared.
    Inserts::value_type* lastInsert = nullptr; // rows mostly assign the same fields

    // A failed step leaves no row current.
    bool StepRow() {
        hasRow = false;
        hasRow = select.Step();
        return hasRow;
    }

    // With columns a, b and c of table t in main, and a and c assigned, this gives INSERT INTO
    // "main"."t" ("a","c") VALUES (?,?). InternalPost binds by the same test in the same order;
    // change one and the other must follow.
    std::string InsertSql(const std::vector<char>& assigned) const {
        std::string columns, values;
        for (size_t i = 0; i < plan.columns.size(); ++i) {
            if (!assigned[i] || plan.columns[i].target.empty())
                continue;
            columns += (columns.empty() ? "" : ",") + plan.columns[i].target;
            values += values.empty() ? "?" : ",?";
        }
        // An empty column list is not valid SQL, so a row with nothing to insert takes this form
        // and gets the table's defaults.
        if (columns.empty())
            return "INSERT INTO " + plan.table + " DEFAULT VALUES";
        return "INSERT INTO " + plan.table + " (" + columns + ") VALUES (" + values + ")";
    }
};

TADOQuery::TADOQuery(TComponent* owner) : TDataSet(owner), state_(std::make_unique<State>()) {}

TADOQuery::~TADOQuery() {
    // Closed here, while state_ and this class's InternalClose can still be reached; in the base
    // destructor they no longer could.
    Close();
}

void TADOQuery::InternalOpen() {
    if (!connection_)
        throw EDatabaseError("Missing Connection or ConnectionString");
    connection_->Open();
    sqlite3* db = connection_->Handle();
    Statement select(db, FromJetSql(sql_));
    // A statement without result columns, such as an UPDATE, is refused before it is stepped and
    // so changes nothing.
    if (!select || sqlite3_column_count(select.Handle()) == 0)
        throw EDatabaseError("CommandText does not return a result set");
    // Stepped before anything is stored, so a select that fails leaves no state or fields behind.
    // The columns are planned afterwards because the first step may prepare the statement again
    // after a schema change.
    const bool hasRow = select.Step();

    State& state = *state_;
    state.plan = PlanResult(db, select.Handle());
    state.select = std::move(select);
    state.hasRow = hasRow;
    state.movedOn = false;
    for (const ColumnPlan& column : state.plan.columns) {
        TField* field = NewField(column.type, this);
        field->SetFieldName(column.name);
        AddField(field);
        state.fields.push_back(field);
    }
    // Remembered apart from connection_, so that closing detaches from the connection the query
    // was really opened on.
    state.attached = connection_;
    connection_->Attach(this);
}

void TADOQuery::InternalClose() {
    if (state_->attached)
        state_->attached->Detach(this);
    // The list is moved out before State is replaced, which would empty it. That replacement
    // finalizes the select and the inserts before the first field is deleted. On a query that was
    // never opened all of this finds nothing to do.
    const std::vector<TField*> fields = std::move(state_->fields);
    *state_ = State();
    // A field being destroyed, which closes the query, has left the list already.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        if ((*field)->DataSet() == this)
            delete *field;
}

bool TADOQuery::InternalFirst() {
    State& state = *state_;
    // While still on the first row, nothing is run again. Otherwise the select starts afresh and
    // can show rows inserted since.
    if (state.movedOn) {
        state.select.Reset();
        state.movedOn = false;
        state.StepRow();
    }
    return state.hasRow;
}

bool TADOQuery::InternalNext() {
    state_->movedOn = true;
    // At the end the statement has been reset, and stepping it again would start over at the first
    // row, so a caller has to stop at the first false.
    return state_->StepRow();
}

bool TADOQuery::InternalPost() {
    State& state = *state_;
    try {
        // Thrown as EOleException so that the catch below turns it into the dataset's class like
        // any engine failure.
        if (state.plan.table.empty())
            throw EOleException("Insufficient base table information for updating or refreshing");
        const std::vector<char>& assigned = AssignedFields();
        // Consecutive rows with the same set of assigned fields skip the map lookup; a new set
        // costs one prepare.
        if (!state.lastInsert || state.lastInsert->first != assigned) {
            auto found = state.inserts.find(assigned);
            if (found == state.inserts.end())
                found = state.inserts
                            .emplace(assigned,
                                     Statement(state.attached->Handle(), state.InsertSql(assigned)))
                            .first;
            state.lastInsert = &*found;
        }
        Statement& insert = state.lastInsert->second;
        // Counts only the fields that InsertSql gave a placeholder. With fields 0 and 2 assigned
        // and insertable, field 0 is bound at position 1 and field 2 at position 2.
        int position = 0;
        for (size_t i = 0; i < assigned.size(); ++i)
            if (assigned[i] && !state.plan.columns[i].target.empty())
                Bind(insert.Handle(), ++position, PendingValue(static_cast<int>(i)));
        // An INSERT gives no row, so this step finishes it, resets it and unbinds the values,
        // leaving it ready for the next row.
        insert.Step();
    } catch (const EOleException& error) {
        // The row is refused as a whole; the dataset reports it in its own class.
        throw EDatabaseError(error.Message());
    }
    // The select has not moved, so the answer is whether it still stands on a row, not whether the
    // insert worked.
    return state.hasRow;
}

Variant TADOQuery::GetFieldValue(int index) const {
    const State& state = *state_;
    // Before the first row is known, after the end or after a failed step there is no row to read,
    // and the value is an empty Variant.
    if (!state.hasRow)
        return {};
    return ColumnValue(state.select.Handle(), state.plan.columns[index].column);
}
