#pragma once

#include "db/TField.h"

#include <cstdint>

// Integer fields with the range of their column's type. A value outside it raises
// EDatabaseError "%g is not a valid value for field '%s'. The allowed range is %g to %g".
// MinValue and MaxValue narrow the range when either is not 0.
// Takes integers, floats with an integral value and text that reads fully as an integer.
class TIntegerField : public TField {
public:
    explicit TIntegerField(TComponent* owner);
    TFieldType DataType() const override { return TFieldType::ftInteger; }
    std::int64_t MinValue() const { return minValue_; }
    std::int64_t MaxValue() const { return maxValue_; }
    void SetMinValue(std::int64_t value) { minValue_ = value; }
    void SetMaxValue(std::int64_t value) { maxValue_ = value; }

protected:
    TIntegerField(TComponent* owner, std::int64_t lowest, std::int64_t highest);
    const Variant& Converted(const Variant& value, Variant& converted) const override;

private:
    std::int64_t lowest_;
    std::int64_t highest_;
    std::int64_t minValue_ = 0;
    std::int64_t maxValue_ = 0;
};
