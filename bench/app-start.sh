#!/usr/bin/env bash
# The app's start, from exec to its tray icon shown and to the main thread's
# first rest (nothing left to do), with an empty library and with the store
# benchmark's 10,000 meetings, taken in turn, on a display of its own (Xvfb)
# with a tray host, a private session bus, a sound server and private XDG
# folders, signed out; both data folders have a recordings folder, as a user's.
# The times are those of the app's own log lines ("Icona nel vassoio mostrata",
# written once the tray host has the icon drawn, and the time "Avvio concluso"
# names: the last time the main thread was about to wait before a wait of a
# quarter second or more). Goals: the tray icon within 300 ms; a full library costs
# the start nothing a user sees (at most 50 ms more at either point).
#
#   bench/app-start.sh [runs] [build folder]
#
# TALVO_BENCH_STORE_FOLDER names a folder that keeps the full library between
# runs (the other store benchmarks take the same); the app opens it as its own.
# TALVO_BENCH_UPDATE_STARTS=<n> adds n first starts after the update that gave
# the search index its words table: each on a fresh copy of the full library
# without that table, timed as the others and then left running until the
# store's own thread has added the words, whose time its log line gives.
set -euo pipefail

runs=${1:-7}
build=${2:-build/bench}
app="$build/bin/talvo-desk"
seed="$build/bench/talvo_bench_seed_library"
for program in "$app" "$seed"; do
  [[ -x $program ]] || { echo "missing $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
done

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TZ=UTC TALVO_LOG_DESTINATION=stderr
# shellcheck source=bench/private-desktop.sh
source "$(dirname "$0")/private-desktop.sh"

# Milliseconds since midnight of a "HH:MM:SS.fff..." time.
ms_of() { awk -F'[:.]' '{ printf "%.1f", (($1 * 60 + $2) * 60 + $3) * 1000 + substr($4 "000000", 1, 6) / 1000 }' <<<"$1"; }

# One start: "<ms to the tray icon> <ms to the first rest>"; with an argument,
# also waits for the words of the search index and adds "<ms they took>/<ms of
# their longest transaction>".
start_once() {
  local log=$work/app.log
  local started
  started=$(date +%H:%M:%S.%N)
  "$app" 2>"$log" &
  local pid=$!
  local words=${1:-}
  for _ in $(seq 15000); do
    # The icon may come after the first rest: the tray host embeds it through the event loop.
    grep -q 'Avvio concluso' "$log" && grep -q 'Icona nel vassoio mostrata' "$log" \
      && { [[ -z $words ]] || grep -q 'Parole dell.indice di ricerca' "$log"; } && break
    kill -0 "$pid" 2>/dev/null || { echo "the app stopped:" >&2; cat "$log" >&2; exit 1; }
    sleep 0.02
  done
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  local tray rest
  tray=$(grep -m1 'Icona nel vassoio mostrata' "$log" | cut -c1-12)
  # Written once the rest has lasted a while; the time of the rest is in the line.
  rest=$(grep -m1 'Avvio concluso' "$log" | sed 's/.* dalle //' | cut -c1-12)
  [[ -n $tray && -n $rest ]] || { echo "log lines missing:" >&2; cat "$log" >&2; exit 1; }
  local zero
  zero=$(ms_of "$started")
  local filled=""
  if [[ -n $words ]]; then
    # "<ms in all>/<ms of the longest transaction>": the longest a save may have waited for it.
    filled=$(grep -m1 'Parole dell.indice di ricerca completate' "$log" \
      | sed 's|.*lunga \([0-9]*\) ms), \([0-9]*\) ms$|\2/\1|')
    [[ -n $filled ]] || { echo "the index's words not completed:" >&2; cat "$log" >&2; exit 1; }
  fi
  echo "$(awk -v a="$(ms_of "$tray")" -v z="$zero" 'BEGIN { printf "%.0f", a - z }')" \
    "$(awk -v a="$(ms_of "$rest")" -v z="$zero" 'BEGIN { printf "%.0f", a - z }')" ${filled:+"$filled"}
}

# A first start makes the data folder; the two libraries are then swapped in under its name.
start_once >/dev/null
store=$(find "$XDG_DATA_HOME" "$HOME" -name Library.store -print -quit)
[[ -n $store ]] || { echo "the app's store not found" >&2; exit 1; }
data=$(dirname "$store")
mv "$data" "$work/empty-library"
full=${TALVO_BENCH_STORE_FOLDER:-$work/full-library}
echo "Library of 10000 meetings..." >&2
"$seed" "$full" >/dev/null
# A user's data folder has its recordings folder, and the launch's recovery reads the library only where there is one.
mkdir -p "$work/empty-library/Recordings" "$full/Recordings"
library_folder() { [[ $1 == full ]] && echo "$full" || echo "$work/empty-library"; }
ln -sfn "$(library_folder empty)" "$data"
start_once >/dev/null
ln -sfn "$(library_folder full)" "$data"
start_once >/dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >"$work/empty.txt"
: >"$work/full.txt"
for ((i = 0; i < runs; i++)); do
  order=(empty full)
  ((i % 2)) && order=(full empty)
  for library in "${order[@]}"; do
    ln -sfn "$(library_folder "$library")" "$data"
    start_once >>"$work/$library.txt"
  done
done

update_runs=${TALVO_BENCH_UPDATE_STARTS:-0}
if ((update_runs > 0)); then
  command -v sqlite3 >/dev/null || { echo "missing sqlite3" >&2; exit 2; }
  before=$work/before-words
  rm -rf "$before"
  cp -a "$full/." "$before"
  sqlite3 "$before/Library.store" \
    'DROP TABLE StoredMeetingTranscriptWords; DROP TABLE IF EXISTS StoredMeetingTranscriptWordsFill;'
  : >"$work/update.txt"
  for ((i = 0; i < update_runs; i++)); do
    rm -rf "$work/update"
    cp -a "$before" "$work/update"
    # The copy's writing done before the start, not during it.
    sync
    ln -sfn "$work/update" "$data"
    start_once words >>"$work/update.txt"
  done
  rm -rf "$work/update" "$before"
fi

emptyTray=$(cut -d' ' -f1 "$work/empty.txt" | median)
emptyRest=$(cut -d' ' -f2 "$work/empty.txt" | median)
fullTray=$(cut -d' ' -f1 "$work/full.txt" | median)
fullRest=$(cut -d' ' -f2 "$work/full.txt" | median)
echo "$runs starts of each, in turn, medians (load: $(cut -d' ' -f1-3 /proc/loadavg))"
printf '%-26s %18s %22s\n' "" "exec to tray icon" "exec to first rest"
printf '%-26s %15s ms %19s ms\n' "empty library" "$emptyTray" "$emptyRest"
printf '%-26s %15s ms %19s ms\n' "10,000 meetings" "$fullTray" "$fullRest"
if ((update_runs > 0)); then
  printf '%-26s %15s ms %19s ms   (%s starts; the words on their thread, in all/longest transaction: %s ms)\n' \
    "first start after update" "$(cut -d' ' -f1 "$work/update.txt" | median)" \
    "$(cut -d' ' -f2 "$work/update.txt" | median)" "$update_runs" "$(cut -d' ' -f3 "$work/update.txt" | paste -sd' ')"
fi
awk -v e="$emptyTray" -v f="$fullTray" -v er="$emptyRest" -v fr="$fullRest" 'BEGIN {
  printf "tray icon within 300 ms: empty %s, full %s\n", e <= 300 ? "met" : "NOT met", f <= 300 ? "met" : "NOT met"
  printf "the full library costs %+.0f ms to the icon, %+.0f ms to the first rest (goal: at most 50): %s\n",
    f - e, fr - er, (f - e <= 50 && fr - er <= 50) ? "met" : "NOT met"
}'
