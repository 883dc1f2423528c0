#pragma once

#include "DatabaseSize.h"

#include <cstdint>
#include <string>

// Writes a database file like a user's: the four converted tables at the given size and a
// few tables the conversion leaves alone, encrypted with the password. Article ids are
// sparse and stored in shuffled order; texts carry the local letters, long texts and
// blobs occur, and every column but the keys is sometimes NULL. No text or blob is ever
// empty, since an empty long value may come back as NULL. The same seed writes the same
// file.
class DatabaseGenerator {
public:
    DatabaseGenerator(DatabaseSize size, std::uint64_t seed) : size_(size), seed_(seed) {}

    // Replaces a file that stands at path. Raises Exception with the engine's message.
    void Write(const std::string& path, const std::string& password) const;

private:
    DatabaseSize size_;
    std::uint64_t seed_;
};
