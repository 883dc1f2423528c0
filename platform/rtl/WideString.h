#pragma once

#include <string>
#include <string_view>

// Text the database layer takes as wide strings (connection strings, commands).
// The rest of the system keeps its text in UTF-8 std::string.
using WideString = std::u16string;

WideString Widen(std::string_view utf8);
std::string Narrow(std::u16string_view wide);
