#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds twice and runs the
# tests of both builds (the release build beside the ci tests, and its later
# parts beside the release tests of the earlier ones). Exits non-zero on any
# failure.
#  - ci: unoptimized, compiled by Clang with AddressSanitizer and
#    UndefinedBehaviorSanitizer: every test suite.
#  - release: the app as users get it (optimized, linked as it ships), with the
#    suites that read outside input, recover meetings or start the app, the
#    benchmarks' command lines and every program's unwind tables.
set -euo pipefail
cd "$(dirname "$0")/.."
# What the build needs first; what only the tests run goes in beside the
# build, which does not wait for it (on a fresh machine, a minute's worth of
# downloading and unpacking), and is waited for before the first test.
./scripts/install-deps.sh build
mkdir -p build
rest_log=build/install-deps-rest.log
rest_install=
if [[ $(id -u) -eq 0 ]] || sudo -n true 2>/dev/null; then
  ./scripts/install-deps.sh rest >"$rest_log" 2>&1 &
  rest_install=$!
  # Never leave the package manager half way, whatever stops this run.
  trap 'wait "$rest_install" 2>/dev/null || true' EXIT
else
  # sudo would ask for a password, which a job in the background cannot read.
  ./scripts/install-deps.sh rest
fi
./scripts/check-format.sh
# The ci preset builds file by file, so that an edit recompiles one unit.
# CI builds from nothing, where unity batches take less CPU time in all:
# .ci/run asks for them (TALVO_UNITY_BUILD=ON).
unity=()
if [[ -n ${TALVO_UNITY_BUILD:-} ]]; then unity=(-DCMAKE_UNITY_BUILD="$TALVO_UNITY_BUILD"); fi
# Larger batches (.ci/run asks for 64), a compiler heap collected less often
# and test units without line tables cost less CPU time still, for more
# memory in each compiler and shorter reports: choices for a machine that
# builds from nothing, each taken from the environment as CMake's setting.
both=()
if [[ -n ${TALVO_UNITY_BATCH_SIZE:-} ]]; then both+=(-DCMAKE_UNITY_BUILD_BATCH_SIZE="$TALVO_UNITY_BATCH_SIZE"); fi
for setting in TALVO_COMPILER_LARGE_HEAP TALVO_TEST_UNITS_LINE_TABLES; do
  if [[ -n ${!setting:-} ]]; then both+=(-D"$setting=${!setting}"); fi
done
# Both trees are configured at once (each configure runs on one core).
# Clang compiles the ci build; GCC's warnings fail the run in the release build
# (a setting the release tree then keeps, for the start command's builds too).
cmake --preset release -DTALVO_WARNINGS_AS_ERRORS=ON "${both[@]}" >/dev/null &
release_configure=$!
cmake --preset ci "${unity[@]}" "${both[@]}" >/dev/null
wait "$release_configure"
cmake --build --preset ci
if [[ -n $rest_install ]]; then
  if ! wait "$rest_install"; then
    cat "$rest_log" >&2
    echo "Installing the packages the tests run failed" >&2
    exit 1
  fi
  cat "$rest_log"
fi
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# A fresh tree has no times of earlier runs, so CTest would start its longest
# tests in the order they are declared, some of them last; the times kept in
# scripts/test-costs (a run's Testing/Temporary/CTestCostData.txt) start them
# first. A tree that has run its tests keeps its own.
for preset in ci release; do
  costs=build/$preset/Testing/Temporary/CTestCostData.txt
  if [[ ! -e $costs ]]; then
    mkdir -p "$(dirname "$costs")"
    cp "scripts/test-costs/$preset.txt" "$costs"
  fi
done
status=0
# The ci suites spend much of their time waiting on sound servers, buses,
# child processes and windows. The release build runs beside them at the
# lowest priority, on what they leave: it takes no time they ask for. It comes
# in three parts, each built beside the release tests of the one before, whose
# waits it fills in the same way: the test programs of the modules below the
# app (talvo_module_tests, tests labelled "modules") beside the ci tests, the
# app and its test programs (talvo_app_tests, "app"), and the rest (the
# benchmarks), before whose tests nothing is left to build. The background job
# reports each part's exit status on a pipe.
parts=(talvo_module_tests talvo_app_tests all)
labels=(modules app)
echo "Building the release preset beside the ci tests (its output follows them; also in build/release/build-*.log)"
coproc release_build {
  for part in "${parts[@]}"; do
    built=0
    nice -n 19 ionice -c 2 -n 7 cmake --build --preset release --target "$part" >"build/release/build-$part.log" 2>&1 ||
      built=$?
    echo $built
    ((built == 0)) || break
  done
}
# Kept open past the job's end (bash closes its own copy once the job is reaped).
exec {built_parts}<&"${release_build[0]}"
release_pid=$release_build_PID
# The background build and every process under it at the normal priority, for
# the part the run waits for: with nothing of the run left to go first, the
# lowest priority would leave it only what other work on the machine leaves.
# Only root may raise a priority; elsewhere the build stays where it was. (The
# next part starts at the lowest priority again.)
unnice() {
  local -A children=()
  local stat line rest ppid pid
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    rest=${line##*) }
    read -r _ ppid _ <<<"$rest"
    pid=${stat#/proc/}
    children[$ppid]+=" ${pid%/stat}"
  done
  local pending=("$1") found=()
  while ((${#pending[@]})); do
    pid=${pending[0]}
    pending=("${pending[@]:1}")
    found+=("$pid")
    # shellcheck disable=SC2206
    pending+=(${children[$pid]:-})
  done
  renice -n 0 -p "${found[@]}" >/dev/null 2>&1 || true
  ionice -c 2 -n 4 -p "${found[@]}" >/dev/null 2>&1 || true
}
built_part() {
  local log=build/release/build-$1.log built
  # Still building that part: nothing else is left to go first.
  read -r -t 0 <&"$built_parts" || unnice "$release_pid"
  read -r built <&"$built_parts" || built=1
  cat "$log" 2>/dev/null || true
  if ((built != 0)); then
    echo "The release build failed (exit $built)" >&2
    exit 1
  fi
}
ctest --preset ci -j "$jobs" || status=1
# The app's suites wait on the app they start, its windows and its sound
# servers, about one core's worth on two, and beside them only the benchmarks
# are left to build: two jobs more than the cores.
release_jobs=("$jobs" "$((jobs + 2))")
for i in "${!labels[@]}"; do
  built_part "${parts[i]}"
  ctest --preset release -j "${release_jobs[i]}" -L "^${labels[i]}\$" || status=1
done
built_part all
ctest --preset release -j "$jobs" -LE "^($(IFS='|'; echo "${labels[*]}"))\$" || status=1
exit $status
