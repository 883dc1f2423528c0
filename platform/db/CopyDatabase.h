#pragma once

#include <string>

// Copies a database to a path, replacing a file that stands there: the copy holds the
// database's committed state as any reader sees it (a hot journal rolled back first,
// committed rows still in the write-ahead log included), taken under a read lock so that no
// writer changes it midway, with the same key. The old file is only read. The copy is made
// beside the target with the user's ordinary file mode and renamed over it, so that a failed
// copy leaves the target as it was; then the journal, log and shared memory of the replaced
// file are removed. A read-only target is not replaced. File failures raise EOSError with
// the system's reason, the engine's (a wrong password, a damaged file) EOleException.
// existingPath and newPath must name two files.
void CopyDatabase(const std::string& existingPath, const std::string& newPath,
                  const std::string& password);
