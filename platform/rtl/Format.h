#pragma once

#include <string>

// printf-style formatting into a std::string, for the layer's message templates. As in the
// platform's own, %g (and %G) without a precision prints 15 significant digits.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
