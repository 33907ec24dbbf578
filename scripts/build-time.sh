#!/usr/bin/env bash
# Prints the CPU time of a cold build of the ci preset (ccache off, a fresh
# build folder) and of one run of its tests, with the core count: the figures
# the README's development section gives. Takes as long as a CI run.
# JOBS=<n> sets the parallel jobs (default: every core); BUILD_TIME_LOGS=<dir>
# keeps the logs and ninja's .ninja_log (per-unit times) in <dir>.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
dir=$(mktemp -d "${TMPDIR:-/tmp}/talvo-build-time.XXXXXX")
keep_logs() {
    if [[ -n ${BUILD_TIME_LOGS:-} ]]; then
        mkdir -p "$BUILD_TIME_LOGS"
        cp "$dir"/*.log "$dir"/*.time "$BUILD_TIME_LOGS"/ 2>/dev/null || true
        cp "$dir/.ninja_log" "$BUILD_TIME_LOGS/ninja_log" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap keep_logs EXIT
export CCACHE_DISABLE=1
TIMEFORMAT='%U %S %R'

cmake --preset ci -B "$dir" >"$dir/configure.log"
( time cmake --build "$dir" -j"$jobs" >"$dir/build.log" 2>&1 ) 2>"$dir/build.time" || {
    tail -n 40 "$dir/build.log"
    exit 1
}
( time ctest --test-dir "$dir" -j"$jobs" --timeout 600 >"$dir/test.log" 2>&1 ) 2>"$dir/test.time" || {
    grep -E "tests passed|Failed|Timeout" "$dir/test.log" | tail -n 20
    exit 1
}

report() {
    read -r user system wall <"$2"
    awk -v what="$1" -v u="$user" -v s="$system" -v w="$wall" \
        'BEGIN { printf "%-30s %6.1f CPU-minutes (user %.1f, system %.1f), %5.1f minutes of wall time\n", what, (u + s) / 60, u / 60, s / 60, w / 60 }'
}
echo "cores: $(nproc), jobs: $jobs"
report "cold build, ci preset:" "$dir/build.time"
report "tests, ci preset:" "$dir/test.time"
