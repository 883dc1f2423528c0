/*
 * Rewrites the format string so that a bare %g gets 15 significant digits, then runs vsnprintf
 * twice, once to measure the result and once to fill a string of that size.
 */
#include "Format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// format with ".15" given to every %g and %G that has no precision of its own.
std::string WithPlatformPrecision(const char* format) {
    std::string text;
    for (const char* p = format; *p;) {
        text += *p;
        if (*p++ != '%')
            continue;
        const char* spec = p;
        // Flags, width and precision are skipped as one run, so "%8.3g" shows its dot and stays
        // unchanged, while "%8g" becomes "%8.15g".
        p += std::strspn(p, "-+ #0123456789*.");
        const bool hasPrecision = std::memchr(spec, '.', p - spec) != nullptr;
        const char* modifier = p;
        p += std::strspn(p, "hlLqjzt");
        text.append(spec, modifier);
        if ((*p == 'g' || *p == 'G') && !hasPrecision)
            text += ".15";
        text.append(modifier, p);
        // Also steps over the second % of "%%", which would otherwise start a new specification.
        if (*p)
            text += *p++;
    }
    return text;
}

} // namespace

std::string Format(const char* format, ...) {
    const std::string platformFormat = WithPlatformPrecision(format);
    va_list args;
    va_start(args, format);
    // Measuring uses up args, so the filling pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, platformFormat.c_str(), args);
    va_end(args);
    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, platformFormat.c_str(), again);
    va_end(again);
    return text;
}
