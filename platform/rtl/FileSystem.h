#pragma once

#include <string>

// Whether two paths lead to one file: the same file on disk (links and "..", "." included),
// or, where no file stands, the same path once made absolute and normal.
bool SameFile(const std::string& first, const std::string& second);
