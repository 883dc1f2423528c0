#pragma once

#include "db/TFieldType.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// A database value as read or written: NULL, a 64-bit integer, a double, text
// (UTF-8 bytes) or a blob (raw bytes). Text and blob are kept apart so that an
// empty value is never confused with NULL. A value read from a field also knows that
// field's type (see ReadAsType).
class Variant {
public:
    enum class Kind { Null, Integer, Float, Text, Blob };

    Variant() = default;
    Variant(std::int64_t value) : kind_(Kind::Integer), integer_(value) {}
    Variant(int value) : Variant(static_cast<std::int64_t>(value)) {}
    Variant(double value) : kind_(Kind::Float), float_(value) {}
    static Variant Text(std::string utf8) { return Variant(Kind::Text, std::move(utf8)); }
    static Variant Blob(std::string bytes) { return Variant(Kind::Blob, std::move(bytes)); }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    std::int64_t Integer() const { return integer_; }
    double Float() const { return float_; }
    // The bytes of a Text or Blob value.
    const std::string& Bytes() const { return bytes_; }

    // The type of the field the value was read from; none for a value made otherwise. A
    // field of that type takes the value as it is, as the engine keeps any value under
    // any declared type. It is no part of the value: equality ignores it.
    const std::optional<TFieldType>& ReadAsType() const { return readAs_; }
    void SetReadAsType(TFieldType type) { readAs_ = type; }

    friend bool operator==(const Variant& a, const Variant& b) {
        if (a.kind_ != b.kind_)
            return false;
        switch (a.kind_) {
        case Kind::Null:
            return true;
        case Kind::Integer:
            return a.integer_ == b.integer_;
        case Kind::Float:
            return a.float_ == b.float_;
        default:
            return a.bytes_ == b.bytes_;
        }
    }

private:
    Variant(Kind kind, std::string bytes) : kind_(kind), bytes_(std::move(bytes)) {}

    Kind kind_ = Kind::Null;
    std::int64_t integer_ = 0;
    double float_ = 0;
    std::string bytes_;
    std::optional<TFieldType> readAs_;
};
