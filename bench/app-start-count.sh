#!/usr/bin/env bash
# What a full library costs the app's start in instructions rather than time:
# callgrind counts the main thread's instructions from exec to the tray icon (the profile is
# written as the icon's announcement hands over to the search index's
# completion, which follows it at once), once with an empty library and once
# with the store benchmark's 10,000 meetings, both with a recordings folder as
# a user's data folder has one, on a display of its own with a tray host (see
# app-start.sh). Instructions do not move with the machine's load as the
# milliseconds of app-start.sh do, so the difference between the two libraries
# can be read on a busy machine. Prints the two counts and the main thread's
# functions whose inclusive count differs the most between the two.
#
#   bench/app-start-count.sh [build folder] [functions listed]
#
# TALVO_BENCH_STORE_FOLDER names the folder that keeps the full library
# between runs, as for app-start.sh.
set -euo pipefail

build=${1:-build/release}
listed=${2:-25}
app="$build/bin/talvo-desk"
seed="$build/bench/talvo_bench_seed_library"
for program in "$app" "$seed"; do
  [[ -x $program ]] || { echo "missing $program: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
done
for tool in valgrind callgrind_annotate; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
app=$(readlink -f "$app")

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TZ=UTC TALVO_LOG_DESTINATION=stderr
# shellcheck source=bench/private-desktop.sh
source "$(dirname "$0")/private-desktop.sh"

# One start under callgrind up to the icon: "<out file>" gets the counts.
count_once() {
  local out=$1
  rm -f "$out" "$out".*
  valgrind --tool=callgrind --separate-threads=yes --dump-instr=no --dump-line=no \
    --dump-before='talvo::library::MeetingStore::completeSearchIndex*' \
    --callgrind-out-file="$out" "$app" >"$out.log" 2>&1 &
  local pid=$!
  for _ in $(seq 3000); do
    compgen -G "$out.1*" >/dev/null && break
    kill -0 "$pid" 2>/dev/null || { echo "the app stopped:" >&2; cat "$out.log" >&2; exit 1; }
    sleep 0.1
  done
  compgen -G "$out.1*" >/dev/null || { echo "no profile at the icon:" >&2; cat "$out.log" >&2; exit 1; }
  # Not SIGINT: a script's background job ignores it.
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
}

# A first start makes the data folder; the two libraries are then swapped in under its name.
"$app" 2>"$work/first.log" &
first=$!
for _ in $(seq 1500); do grep -q 'Icona nel vassoio mostrata' "$work/first.log" && break; sleep 0.02; done
kill -TERM "$first"
wait "$first" 2>/dev/null || true
store=$(find "$XDG_DATA_HOME" "$HOME" -name Library.store -print -quit)
[[ -n $store ]] || { echo "the app's store not found" >&2; exit 1; }
data=$(dirname "$store")
mv "$data" "$work/empty-library"
full=${TALVO_BENCH_STORE_FOLDER:-$work/full-library}
"$seed" "$full" >/dev/null
mkdir -p "$work/empty-library/Recordings" "$full/Recordings"

for library in empty full; do
  folder=$work/empty-library
  [[ $library == full ]] && folder=$full
  ln -sfn "$folder" "$data"
  count_once "$work/$library.out"
done

# The main thread's instructions up to the icon: the profile written at the icon is that thread's (".1-01").
total() { awk '/^summary:/ { s += $2 } END { print s + 0 }' "$1"; }
for library in empty full; do
  printf '%-16s %16s instructions on the main thread to the icon\n' "$library" "$(total "$work/$library.out".1-01)"
done
echo "full - empty: $(($(total "$work"/full.out.1-01) - $(total "$work"/empty.out.1-01)))"

# TALVO_BENCH_KEEP_PROFILES names a folder that keeps the two profiles for callgrind_annotate.
if [[ -n ${TALVO_BENCH_KEEP_PROFILES:-} ]]; then
  mkdir -p "$TALVO_BENCH_KEEP_PROFILES"
  cp "$work"/*.out.1-01 "$TALVO_BENCH_KEEP_PROFILES"/
fi

# Inclusive counts of the main thread's functions, the largest differences first.
inclusive() {
  callgrind_annotate --inclusive=yes --threshold=100 "$1" 2>/dev/null |
    awk '$1 ~ /^[0-9,]+$/ && NF >= 2 { n = $1; gsub(",", "", n); $1 = ""; sub(/^ +/, ""); sub(/^\([^)]*\) +/, ""); sub(/ \[.*$/, ""); print n "\t" $0 }'
}
inclusive "$work/empty.out.1-01" >"$work/empty.fn"
inclusive "$work/full.out.1-01" >"$work/full.fn"
echo "the main thread's functions, inclusive, full - empty (largest $listed):"
awk -F'\t' 'NR == FNR { e[$2] = $1; next } { d = $1 - e[$2]; if (d > 0 && $2 !~ /PROGRAM TOTALS/) printf "%14d  %s\n", d, $2 }' \
  "$work/empty.fn" "$work/full.fn" | sort -rn | sed -n "1,${listed}p"
