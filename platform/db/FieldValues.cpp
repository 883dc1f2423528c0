/*
 * Turns a value into one that a numeric field can hold, or raises EDatabaseError naming the field.
 * WholeNumberValue brings integers, floats and text to a 64-bit integer within a range;
 * NumberValue has no range and lets floats stay floats. Both read text through ReadFully. The
 * returned reference points at one of the two arguments, so a caller keeps both alive while using
 * it.
 */
#include "db/FieldValues.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Reads the whole of text as a T; a "+" in front is allowed.
template <typename T> std::errc ReadFully(const std::string& text, T& number) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus but no plus, so a plus is stepped over. "+-5" and a lone "+" keep
    // theirs and are refused.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    const auto [end, error] = std::from_chars(first, last, number);
    if (first == last || (error == std::errc() && end != last))
        return std::errc::invalid_argument;
    return error;
}

[[noreturn]] void RaiseOutOfRange(double value, const std::string& fieldName, std::int64_t lowest,
                                  std::int64_t highest) {
    throw EDatabaseError(
        Format("%g is not a valid value for field '%s'. The allowed range is %g to %g", value,
               fieldName.c_str(), static_cast<double>(lowest), static_cast<double>(highest)));
}

} // namespace

void RaiseInvalidValue(const std::string& fieldName) {
    throw EDatabaseError(Format("Invalid value for field '%s'", fieldName.c_str()));
}

const Variant& WholeNumberValue(const Variant& value, Variant& converted,
                                const std::string& fieldName, std::int64_t lowest,
                                std::int64_t highest) {
    double number = 0;
    switch (value.kind()) {
    case Variant::Kind::Null:
        return value;
    case Variant::Kind::Integer:
        if (value.Integer() < lowest || value.Integer() > highest)
            RaiseOutOfRange(static_cast<double>(value.Integer()), fieldName, lowest, highest);
        return value;
    case Variant::Kind::Float:
        number = value.Float();
        // Infinity equals its own truncation, so the isfinite test is what keeps it out; 2.5 fails
        // the second test.
        if (!std::isfinite(number) || std::trunc(number) != number)
            RaiseInvalidValue(fieldName);
        break;
    case Variant::Kind::Text: {
        std::int64_t integer = 0;
        // Text has to read as an integer: "2.0" stops at the point and is invalid. Digits too long
        // for 64 bits are read again as a double, so that the range message can show them.
        const std::errc read = ReadFully(value.Bytes(), integer);
        if (read == std::errc()) {
            number = static_cast<double>(integer);
            // With a range of 0 to 255, "200" returns here, while "300" goes on as 300.0 to the
            // range check below.
            if (integer >= lowest && integer <= highest)
                return converted = Variant(integer);
        } else if (read != std::errc::result_out_of_range ||
                   ReadFully(value.Bytes(), number) != std::errc()) {
            RaiseInvalidValue(fieldName);
        }
        break;
    }
    case Variant::Kind::Blob:
        RaiseInvalidValue(fieldName);
    }
    if (number < static_cast<double>(lowest) || number > static_cast<double>(highest))
        RaiseOutOfRange(number, fieldName, lowest, highest);
    return converted = Variant(static_cast<std::int64_t>(number));
}

const Variant& NumberValue(const Variant& value, Variant& converted, const std::string& fieldName) {
    switch (value.kind()) {
    case Variant::Kind::Null:
    case Variant::Kind::Integer:
    case Variant::Kind::Float:
        return value;
    case Variant::Kind::Text: {
        // Trying an integer first keeps the last digit of "9007199254740993", which a double would
        // lose; "1e3" fails here and becomes the float 1000.
        std::int64_t integer = 0;
        if (ReadFully(value.Bytes(), integer) == std::errc())
            return converted = Variant(integer);
        double number = 0;
        if (ReadFully(value.Bytes(), number) == std::errc())
            return converted = Variant(number);
        break;
    }
    case Variant::Kind::Blob:
        break;
    }
    RaiseInvalidValue(fieldName);
}
