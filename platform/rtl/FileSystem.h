#pragma once

#include <string>

// Copies a file to a path, replacing a file that stands there. The copy is written beside
// the target and renamed over it, so a failed copy leaves the target as it was.
// Raises EOSError with the system's reason.
void CopyFileReplacing(const std::string& existingPath, const std::string& newPath);

// Whether two paths lead to one file: the same file on disk (links and "..", "." included),
// or, where no file stands, the same path once made absolute and normal.
bool SameFile(const std::string& first, const std::string& second);
