#pragma once

#include <string>

// printf-style formatting into a std::string, for the layer's message templates.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
