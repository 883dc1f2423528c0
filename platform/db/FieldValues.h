#pragma once

#include "db/Variant.h"

#include <cstdint>
#include <string>

// The conversions the field types share. Each returns value itself when it already has
// a fitting kind, or else `converted` holding the converted value, so that a value that
// fits is never copied. NULL passes. Failures raise EDatabaseError naming the field.

// Integers, floats with an integral value and text that reads fully as an integer,
// within lowest..highest: "%g is not a valid value for field '%s'. The allowed range is
// %g to %g"; anything else: "Invalid value for field '%s'".
const Variant& WholeNumberValue(const Variant& value, Variant& converted,
                                const std::string& fieldName, std::int64_t lowest,
                                std::int64_t highest);

// Integers and floats as they are, and text that reads fully as a number (as an integer
// when it reads as one); anything else: "Invalid value for field '%s'".
const Variant& NumberValue(const Variant& value, Variant& converted, const std::string& fieldName);

[[noreturn]] void RaiseInvalidValue(const std::string& fieldName);
