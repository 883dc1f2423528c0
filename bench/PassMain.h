#pragma once

#include "BenchOptions.h"

// The body of a process started for one pass (--pass): reads the password from standard
// input, runs the pass, writes its PassResult. Returns the exit code.
int RunPass(const BenchOptions& options);
