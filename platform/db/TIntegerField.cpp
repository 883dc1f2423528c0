/*
 * Converts values to whole numbers within a range, which is the column type's own unless MinValue
 * or MaxValue is set.
 */
#include "db/TIntegerField.h"

#include "db/FieldValues.h"

#include <limits>

TIntegerField::TIntegerField(TComponent* owner)
    : TIntegerField(owner, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max()) {}

TIntegerField::TIntegerField(TComponent* owner, std::int64_t lowest, std::int64_t highest)
    : TField(owner), lowest_(lowest), highest_(highest) {}

const Variant& TIntegerField::Converted(const Variant& value, Variant& converted) const {
    // Both bounds switch together: 0 and 100 allow 0 to 100, while 0 and 0 mean the type's full
    // range.
    const bool narrowed = minValue_ != 0 || maxValue_ != 0;
    return WholeNumberValue(value, converted, FieldName(), narrowed ? minValue_ : lowest_,
                            narrowed ? maxValue_ : highest_);
}
