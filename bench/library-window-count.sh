#!/usr/bin/env bash
# The library window's opening beside the store's listing, in counts that the
# machine's load does not move: talvo_bench_library_window's times swing by a
# third between runs of the same program on a shared machine, its yardstick
# (the listing) as much as the window. Callgrind counts the instructions of
# one opening of the window to its first frame (its own listing included), of
# the listing alone and of the floor (the same listing shown by a bare Qt
# Quick list of two plain texts a row), each the difference between a run of
# five rounds and one of four, so that neither the first round's compiling of
# the views nor the JavaScript compiler's work is counted: it compiles a
# function at its fourth call, and the views' handlers that run once a window
# run for the fourth time in the program's third round of the engine's warm-up,
# which both runs make before their timed rounds. The window makes its first
# frame from the listing's summary and reads its listing on the turn after;
# where it reads the listing first instead, it reads it in parts on two threads
# of its own beside the main thread, and callgrind counts a thread's
# instructions only inside a function collected on that thread: the threads'
# reads (readParts) are counted apart and added to the window's (none when no
# thread ran), or its figure would be the parts that the main thread happened
# to read.
# Callgrind toggles its counting at each of the functions, so the floor's own
# listing (the yardstick's function, called inside it) is not counted there and
# is added back as one listing.
# Beside the instructions, the misses of callgrind's simulated first-level
# caches (instructions, data read and data written): the window runs through
# far more of Qt's code than the listing does of SQLite's, and a miss costs
# cycles that no instruction count shows. The goal (the window at most 2x the
# listing) is judged on the timed program; these counts are what to compare
# changes by.
#
#   bench/library-window-count.sh [build folder]
#
# The store's 10,000 meetings are made natively first (TALVO_BENCH_STORE_FOLDER
# keeps them between runs, as for the timed program).
set -euo pipefail

build=${1:-build/bench}
tool="$build/bench/talvo_bench_library_window"
[[ -x $tool ]] || { echo "missing $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
for command in valgrind callgrind_annotate; do
  command -v "$command" >/dev/null || { echo "missing $command" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TALVO_BENCH_STORE_FOLDER=${TALVO_BENCH_STORE_FOLDER:-$work/store}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== the store and the views, natively"
"$tool" 2 opening >"$work/native.txt" 2>"$work/native.err" || { cat "$work/native.err" >&2; exit 1; }
grep -E "store listing|window open|bare Qt Quick" "$work/native.txt"

# The three functions' instructions, inclusive, in a run of `rounds` rounds.
declare -A counted
count() {
  local rounds=$1 out="$work/callgrind.$1"
  echo "== $rounds rounds under callgrind"
  valgrind --tool=callgrind --cache-sim=yes --collect-atstart=no --dump-instr=no \
    '--toggle-collect=*readListing*' '--toggle-collect=*openBareList*' \
    '--toggle-collect=*LibraryWindow::LibraryWindow*' '--toggle-collect=*readParts*' \
    --callgrind-out-file="$out" "$tool" "$rounds" opening >"$out.txt" 2>"$out.log" \
    || { tail -20 "$out.log" >&2; exit 1; }
  callgrind_annotate --inclusive=yes --threshold=100 --show=Ir,I1mr,D1mr,D1mw "$out" >"$out.annotated"
  local name line event column value
  for name in readListing openBareList LibraryWindow::LibraryWindow readParts; do
    # The counts without their shares ("( 9.06%)" holds a space) and commas.
    line=$(grep -F -- "$name(" "$out.annotated" | head -1 | sed -E 's/\([ 0-9.]+%\)//g; s/,//g' || true)
    column=1
    for event in Ir I1mr D1mr D1mw; do
      value=$(awk -v column=$column '{ print $column }' <<<"$line")
      # The window made from the listing's summary starts no thread: none of theirs to count.
      if [[ $name == readParts && -z $line ]]; then
        value=0
      fi
      [[ $value =~ ^[0-9]+$ ]] || { echo "callgrind counted no $event in $name" >&2; exit 1; }
      counted[$name.$event.$rounds]=$value
      column=$((column + 1))
    done
  done
}
count 4
count 5

# One round's count of an event in a function: the last timed round's of five; the
# window's with its threads' reads.
round() {
  local value=$((counted[$1.$2.5] - counted[$1.$2.4]))
  [[ $1 == LibraryWindow::LibraryWindow ]] && value=$((value + counted[readParts.$2.5] - counted[readParts.$2.4]))
  echo $value
}
listing=$(round readListing Ir)
window=$(round LibraryWindow::LibraryWindow Ir)
floor=$(($(round openBareList Ir) + listing))
for value in $listing $floor $window; do
  ((value > 0)) || { echo "one more round counted nothing: the program is not the one expected" >&2; exit 1; }
done

echo
echo "instructions of one opening (the last of five timed rounds)"
awk -v listing="$listing" -v floor="$floor" -v window="$window" 'BEGIN {
  printf "%-52s %8.1f million\n", "store listing (the yardstick)", listing / 1e6
  printf "%-52s %8.1f million %6.2fx  %s\n", "window open to first frame", window / 1e6, window / listing,
    (window / listing <= 2.0 ? "within 2x in instructions" : "over 2x in instructions")
  printf "%-52s %8.1f million %6.2fx  %s\n", "bare Qt Quick list of the same rows", floor / 1e6, floor / listing,
    "(the floor, no goal)"
}'
echo
echo "first-level cache misses of one opening, simulated (thousands: instructions, data read, data written)"
for name in readListing LibraryWindow::LibraryWindow; do
  label="store listing (the yardstick)"
  [[ $name == readListing ]] || label="window open to first frame"
  awk -v label="$label" -v i="$(round $name I1mr)" -v r="$(round $name D1mr)" -v w="$(round $name D1mw)" \
    -v listing="$(round readListing I1mr) $(round readListing D1mr) $(round readListing D1mw)" 'BEGIN {
      split(listing, l, " ")
      printf "%-52s %8.0f %8.0f %8.0f  %5.2fx the listing'\''s\n", label, i / 1e3, r / 1e3, w / 1e3,
        (i + r + w) / (l[1] + l[2] + l[3])
    }'
done
