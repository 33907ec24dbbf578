#!/usr/bin/env bash
# Prints the CPU and wall time of a cold build of the ci and the release presets
# (ccache off, fresh build folders) and of one run of each one's tests, with
# the core count: the figures docs/testing.md gives. Takes as long as a CI run.
# JOBS=<n> sets the parallel jobs (default: every core the process may use);
# BUILD_TIME_LOGS=<dir> keeps the logs and ninja's .ninja_log (per-unit times)
# of each build in <dir>; TALVO_UNITY_BUILD=OFF builds file by file, as a
# developer's ci tree does. To see what a two-core machine takes:
#   taskset -c 0,1 scripts/build-time.sh
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
dir=$(mktemp -d "${TMPDIR:-/tmp}/talvo-build-time.XXXXXX")
keep_logs() {
    if [[ -n ${BUILD_TIME_LOGS:-} ]]; then
        mkdir -p "$BUILD_TIME_LOGS"
        for preset in ci release; do
            cp "$dir/$preset".*.log "$dir/$preset".*.time "$BUILD_TIME_LOGS"/ 2>/dev/null || true
            cp "$dir/$preset/.ninja_log" "$BUILD_TIME_LOGS/$preset.ninja_log" 2>/dev/null || true
        done
    fi
    rm -rf "$dir"
}
trap keep_logs EXIT
export CCACHE_DISABLE=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
TIMEFORMAT='%U %S %R'

for preset in ci release; do
    # As .ci/run builds: unity batches (TALVO_UNITY_BUILD=OFF measures file by file).
    cmake --preset "$preset" -B "$dir/$preset" -DCMAKE_UNITY_BUILD="${TALVO_UNITY_BUILD:-ON}" \
        >"$dir/$preset.configure.log"
    ( time cmake --build "$dir/$preset" -j"$jobs" >"$dir/$preset.build.log" 2>&1 ) 2>"$dir/$preset.build.time" || {
        tail -n 40 "$dir/$preset.build.log"
        exit 1
    }
done
for preset in ci release; do
    ( time ctest --test-dir "$dir/$preset" -j"$jobs" --timeout 600 >"$dir/$preset.test.log" 2>&1 ) \
        2>"$dir/$preset.test.time" || {
        grep -E "tests passed|Failed|Timeout" "$dir/$preset.test.log" | tail -n 20
        exit 1
    }
done

report() {
    read -r user system wall <"$2"
    awk -v what="$1" -v u="$user" -v s="$system" -v w="$wall" \
        'BEGIN { printf "%-30s %6.1f CPU-minutes (user %.1f, system %.1f), %5.1f minutes of wall time\n", what, (u + s) / 60, u / 60, s / 60, w / 60 }'
}
echo "cores: $(nproc), jobs: $jobs"
for preset in ci release; do
    report "cold build, $preset preset:" "$dir/$preset.build.time"
    report "tests, $preset preset:" "$dir/$preset.test.time"
done
