#pragma once

#include <cstdint>
#include <string>

// The box that reports a start that failed before the main window stood.

// Two lines, each ended by "\r\n": "Exception <class> in module <module> at <address>." and
// the message with "." unless it is empty or ends in one. The module is named without its
// folder, the address as eight upper-case hexadecimal digits (its lowest 32 bits); the whole
// is cut at 1,023 characters.
std::string StartupErrorText(const std::string& className, const std::string& moduleName,
                             std::uintptr_t address, const std::string& message);

// Writes the text to standard error, for a user who started the program from a terminal,
// then shows it in a modal box without owner: stop icon, OK, caption "Application Error".
// Without a Qt application (not yet, or no more) there is no box.
void ShowStartupError(const std::string& text);
