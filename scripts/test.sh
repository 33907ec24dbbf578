#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds twice and runs the
# tests of both builds. Exits non-zero on any failure.
#  - ci: unoptimized, with AddressSanitizer and UndefinedBehaviorSanitizer:
#    every test suite.
#  - release: the app as users get it (optimized, linked as it ships), with the
#    suites that read outside input, recover meetings or start the app, the
#    benchmarks' command lines and every program's unwind tables.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-format.sh
# The ci preset builds file by file, so that an edit recompiles one unit.
# CI builds from nothing, where unity batches of 32 units take less CPU time
# in all: .ci/run asks for them (TALVO_UNITY_BUILD=ON).
unity=()
if [[ -n ${TALVO_UNITY_BUILD:-} ]]; then unity=(-DCMAKE_UNITY_BUILD="$TALVO_UNITY_BUILD"); fi
cmake --preset ci "${unity[@]}" >/dev/null
cmake --build --preset ci
cmake --preset release >/dev/null
cmake --build --preset release
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
ctest --preset ci -j "$jobs" || status=1
ctest --preset release -j "$jobs" || status=1
exit $status
