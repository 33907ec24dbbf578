#pragma once

// The flags of a Google Benchmark program, checked before the cases run (see
// BenchArguments.h).

#include "BenchArguments.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace talvo::bench {

// A Google Benchmark program's flags, read without consuming them: the status
// to end with when they say so ("--help": 0, after the library's own help;
// a flag it does not know: 2), or nothing when the cases should run.
inline std::optional<int> checkBenchmarkFlags(int argc, char** argv)
{
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    if (asksForHelp(argc, argv)) {
        // The library prints its flags and ends the program itself.
        char* help[] = {argv[0], const_cast<char*>("--help"), nullptr};
        int two = 2;
        benchmark::Initialize(&two, help);
        return 0;
    }
    benchmark::Initialize(&count, copy.data());
    if (benchmark::ReportUnrecognizedArguments(count, copy.data()))
        return 2;
    return std::nullopt;
}

} // namespace talvo::bench
