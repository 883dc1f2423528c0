#pragma once

#include "rtl/Exceptions.h"

// The program's result differs from the anchor's: the benchmark's figures mean nothing.
class ContentMismatch : public Exception {
public:
    using Exception::Exception;
};
