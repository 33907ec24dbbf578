#pragma once

// The command lines of the benchmark programs: "--help" prints how to call
// the program and ends it, anything the program does not know ends it with an
// error and status 2, instead of being ignored (a mistyped flag would run every
// case) or read as a number (a flag read as 0 minutes).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace talvo::bench {

inline bool asksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

// A whole decimal number within [least, most], or nothing.
inline std::optional<double> numberArgument(const char* text, double least, double most)
{
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !(value >= least && value <= most))
        return std::nullopt;
    return value;
}

// Prints the usage line to the stream: standard output when asked for,
// standard error after a mistake.
inline int usage(const char* line, const char* program, bool asked)
{
    std::fprintf(asked ? stdout : stderr, line, program);
    return asked ? 0 : 2;
}

} // namespace talvo::bench
