#pragma once

// Two pieces of work timed in turn, one round of each per iteration, which one
// goes first alternating: on a machine shared with other work a change of its
// load then weighs on both alike, which two cases run one after the other
// cannot promise. Wall-clock time and the thread's own CPU time are taken
// apart; the ratios are of their medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace talvo::bench {

struct InTurnFigures {
    std::string label;
    double oursWallMs = 0;
    double oursCpuMs = 0;
    double referenceWallMs = 0;
    double referenceCpuMs = 0;

    double wallRatio() const { return referenceWallMs > 0 ? oursWallMs / referenceWallMs : 0; }
    double cpuRatio() const { return referenceCpuMs > 0 ? oursCpuMs / referenceCpuMs : 0; }
};

inline double inTurnMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double inTurnClockMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Every figure taken, for the summary the program prints at its end.
inline std::vector<InTurnFigures>& inTurnResults()
{
    static std::vector<InTurnFigures> results;
    return results;
}

// Runs `ours` and `reference` once each per iteration of `state`, records the
// medians and their ratios as the case's counters and for the summary.
inline InTurnFigures takeInTurn(benchmark::State& state, std::string label, const std::function<void()>& ours,
                                const std::function<void()>& reference)
{
    std::vector<double> oursWall, oursCpu, referenceWall, referenceCpu;
    const auto timed = [](const std::function<void()>& work, std::vector<double>& wall, std::vector<double>& cpu) {
        const double wallBefore = inTurnClockMs(CLOCK_MONOTONIC);
        const double cpuBefore = inTurnClockMs(CLOCK_THREAD_CPUTIME_ID);
        work();
        cpu.push_back(inTurnClockMs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
        wall.push_back(inTurnClockMs(CLOCK_MONOTONIC) - wallBefore);
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            timed(ours, oursWall, oursCpu);
            timed(reference, referenceWall, referenceCpu);
        } else {
            timed(reference, referenceWall, referenceCpu);
            timed(ours, oursWall, oursCpu);
        }
        oursFirst = !oursFirst;
    }
    InTurnFigures figures{std::move(label), inTurnMedian(oursWall), inTurnMedian(oursCpu), inTurnMedian(referenceWall),
                          inTurnMedian(referenceCpu)};
    state.counters["oursCpuMs"] = figures.oursCpuMs;
    state.counters["refCpuMs"] = figures.referenceCpuMs;
    state.counters["cpuRatio"] = figures.cpuRatio();
    state.counters["wallRatio"] = figures.wallRatio();
    state.SetLabel(figures.label);
    inTurnResults().push_back(figures);
    return figures;
}

// The summary: each figure with its ratios and whether they stay within `goal`.
// `wallToo` holds the wall-clock ratio to the goal as well as the CPU one.
inline void printInTurnSummary(const char* ours, const char* reference, double goal, bool wallToo)
{
    std::printf("\n%s / %s, medians taken in turn (goal: at most %.1fx%s)\n", ours, reference, goal,
                wallToo ? " in CPU and wall time" : " in CPU time");
    std::printf("%-14s %12s %12s %12s %12s %8s %8s  %s\n", "case", "ours CPU", "ref CPU", "ours wall", "ref wall",
                "CPU", "wall", "goal");
    for (const InTurnFigures& f : inTurnResults()) {
        const bool met = f.cpuRatio() <= goal && (!wallToo || f.wallRatio() <= goal);
        std::printf("%-14s %9.3f ms %9.3f ms %9.3f ms %9.3f ms %7.2fx %7.2fx  %s\n", f.label.c_str(), f.oursCpuMs,
                    f.referenceCpuMs, f.oursWallMs, f.referenceWallMs, f.cpuRatio(), f.wallRatio(),
                    met ? "met" : "NOT met");
    }
}

} // namespace talvo::bench
