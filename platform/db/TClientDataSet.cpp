/*
 * Holds a table in memory as one flat vector of values, row after row, with the width fixed when
 * the dataset opens. The base class drives the cursor and the pending row; the overrides here move
 * the current row number and append posted rows. Locate builds a value-to-first-row map for a
 * column on first use, and posting and emptying must keep the maps already built in step with the
 * rows.
 */
#include "db/TClientDataSet.h"

#include "db/TField.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace {

// Agrees with Variant's equality: equal values have the same kind and so hash the same way. Text
// and blob with the same bytes merely share a hash; equality still tells them apart.
struct VariantHash {
    size_t operator()(const Variant& value) const {
        switch (value.kind()) {
        case Variant::Kind::Null:
            return 0;
        case Variant::Kind::Integer:
            return std::hash<std::int64_t>()(value.Integer());
        case Variant::Kind::Float:
            return std::hash<double>()(value.Float());
        default:
            return std::hash<std::string>()(value.Bytes());
        }
    }
};

// The first row that holds each value of one column.
using FirstRows = std::unordered_map<Variant, int, VariantHash>;

} // namespace

struct TClientDataSet::State {
    int columns = 0;
    int rows = 0;
    int current = -1;            // -1: no row is current
    std::vector<Variant> values; // row after row
    // One per column, made by the column's first Locate and kept up to date from then on.
    std::vector<std::unique_ptr<FirstRows>> firstRows;

    // With 3 columns, row 2, column 1 is element 2 * 3 + 1 = 7.
    const Variant& At(int row, int column) const { return values[row * columns + column]; }
};

TClientDataSet::TClientDataSet(TComponent* owner)
    : TDataSet(owner), state_(std::make_unique<State>()) {}

// Close has to run here, while the override of InternalClose still exists; in the base destructor
// the virtual call could no longer reach it.
TClientDataSet::~TClientDataSet() {
    Close();
}

void TClientDataSet::EmptyDataSet() {
    CheckActive();
    CancelPending();
    state_->values.clear();
    state_->rows = 0;
    state_->current = -1;
    // Maps are emptied but kept, so InternalPost goes on filling them for the rows that follow.
    for (auto& firstRows : state_->firstRows)
        if (firstRows)
            firstRows->clear();
    SetEof(true);
}

int TClientDataSet::RecordCount() const {
    return state_->rows;
}

bool TClientDataSet::Locate(const std::string& fieldName, const Variant& value) {
    CheckActive();
    CancelPending();
    const TField& field = FieldByName(fieldName);
    Variant converted;
    // Values of different kinds are never equal, so text "12" sought in an integer field must
    // first become the integer 12. The result may refer to converted, which therefore lives until
    // the search is done.
    const Variant& wanted = StoredFor(field, value, converted);
    State& state = *state_;
    auto& firstRows = state.firstRows[PositionOf(field)];
    if (!firstRows) {
        firstRows = std::make_unique<FirstRows>();
        // Ascending order matters, as emplace keeps the entry already there: values 7, 9, 7 give 7
        // -> row 0 and 9 -> row 1.
        for (int row = 0; row < state.rows; ++row)
            firstRows->emplace(state.At(row, PositionOf(field)), row);
    }
    const auto found = firstRows->find(wanted);
    if (found == firstRows->end())
        return false;
    state.current = found->second;
    SetEof(false);
    return true;
}

void TClientDataSet::InternalOpen() {
    state_->columns = FieldCount();
    state_->firstRows.resize(state_->columns);
}

void TClientDataSet::InternalClose() {
    *state_ = State();
}

bool TClientDataSet::InternalFirst() {
    state_->current = state_->rows > 0 ? 0 : -1;
    return state_->rows > 0;
}

bool TClientDataSet::InternalNext() {
    // On the last row the position stays put, so fields still read that row once Eof is true.
    if (state_->current + 1 >= state_->rows)
        return false;
    ++state_->current;
    return true;
}

bool TClientDataSet::InternalPost() {
    State& state = *state_;
    const int row = state.rows;
    // Unassigned columns are stored as NULL, since each row must fill exactly columns elements for
    // At to work.
    for (int column = 0; column < state.columns; ++column)
        state.values.push_back(IsAssigned(column) ? PendingValue(column) : Variant());
    ++state.rows;
    for (int column = 0; column < state.columns; ++column)
        if (state.firstRows[column])
            state.firstRows[column]->emplace(state.At(row, column), row); // keeps an earlier row
    state.current = row;
    return true;
}

Variant TClientDataSet::GetFieldValue(int index) const {
    return state_->current < 0 ? Variant() : state_->At(state_->current, index);
}
