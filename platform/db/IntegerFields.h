#pragma once

#include "db/TIntegerField.h"

// The narrower integer fields and the auto-number; each differs from TIntegerField only
// in its range and type (and the auto-number in being read-only).

class TSmallintField : public TIntegerField {
public:
    explicit TSmallintField(TComponent* owner) : TIntegerField(owner, -32768, 32767) {}
    TFieldType DataType() const override { return TFieldType::ftSmallint; }
};

class TByteField : public TIntegerField {
public:
    explicit TByteField(TComponent* owner) : TIntegerField(owner, 0, 255) {}
    TFieldType DataType() const override { return TFieldType::ftByte; }
};

// The database numbers it; every assignment, NULL included, is refused.
class TAutoIncField : public TIntegerField {
public:
    explicit TAutoIncField(TComponent* owner) : TIntegerField(owner) { SetReadOnly(true); }
    TFieldType DataType() const override { return TFieldType::ftAutoInc; }
};
