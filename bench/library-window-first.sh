#!/usr/bin/env bash
# The library window's first opening on the path a user takes: the app runs in
# the tray, at rest, and a second start of it (as the launcher or a desktop
# shortcut starts it) hands its "reopen" to the running app on the instance
# socket; the window is made, mapped on the X display by its window manager
# and drawn. Timed from the message read off the socket to the first frame
# swapped, by the app's own log line ("Finestra library creata: primo
# fotogramma dopo … ms"). Beside it, in turn, the yardstick: a bare Qt Quick
# list of the same rows (talvo_bench_library_window bare-on-message), its
# process at rest likewise, a line on a local socket, its window made, mapped
# and drawn. Each opening is the first of a process of its own: each round
# starts the app and the bare list anew, which goes first alternating.
#
# The desktop is private (bench/private-desktop.sh: Xvfb, a session bus, a
# sound server, a tray host) with openbox as its window manager; the app is
# signed out, its introduction done, with the store benchmark's 10,000
# meetings as its library, taken from no account (a copy whose owners are
# cleared: signed out, the app lists the meetings of no account). The app is
# at rest once its start is ("Avvio concluso") and the check of its whole file
# has ended; with TALVO_BENCH_DURING_CHECK=1 the message comes as soon as the
# start is at rest instead, while the check reads the file. Qt Quick's software
# renderer draws both, as on a desktop without a GPU (QT_QUICK_BACKEND=software);
# `opengl` leaves the renderer to Qt (Mesa's llvmpipe here).
#
# Goals: the window's first frame at most 3x the bare list's and within 60 ms
# (the latter judged on a quiet machine).
#
#   bench/library-window-first.sh [rounds] [build folder] [opengl]
#
# TALVO_BENCH_STORE_FOLDER keeps the store benchmark's library between runs
# (its copy is made anew each run); TALVO_BENCH_DISPLAY picks the display.
# TALVO_BENCH_BESIDE=<build folder> takes that build's app in turn as well
# (another commit's, built with the same log line); TALVO_BENCH_KEEP_LOG=<path>
# keeps each round's log of the app as <path>.<time>.
set -euo pipefail

rounds=${1:-8}
build=${2:-build/bench}
renderer=${3:-software}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "rounds: a whole number from 1 up" >&2; exit 2; }
[[ $renderer == software || $renderer == opengl ]] || { echo "renderer: opengl or nothing" >&2; exit 2; }
app="$build/bin/talvo-desk"
window_bench="$build/bench/talvo_bench_library_window"
seed="$build/bench/talvo_bench_seed_library"
for program in "$app" "$window_bench" "$seed"; do
  [[ -x $program ]] || { echo "missing $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
done
for command in sqlite3 openbox; do
  command -v "$command" >/dev/null || { echo "missing $command" >&2; exit 2; }
done

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TZ=UTC TALVO_LOG_DESTINATION=stderr
[[ $renderer == software ]] && export QT_QUICK_BACKEND=software
# shellcheck source=bench/private-desktop.sh
source "$(dirname "$0")/private-desktop.sh"
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# The library: the store benchmark's, copied and taken from its account.
full=${TALVO_BENCH_STORE_FOLDER:-$work/seeded}
echo "Library of 10000 meetings..." >&2
"$seed" "$full" >/dev/null
library=$work/library
mkdir -p "$library/Recordings"
cp "$full/Library.store" "$full/italian-vocabulary-upper-ids" "$library/"
sqlite3 "$library/Library.store" 'UPDATE StoredMeeting SET ownerSubject = NULL, ownerEmail = NULL'

# The app's folders as a user's have them: the introduction done, the library in its data folder.
settings="$XDG_CONFIG_HOME/it.ostrelsrl.quenta.notes/settings.json"
mkdir -p "$(dirname "$settings")"
echo '{"format":1,"values":{"hasCompletedOnboarding":{"type":"bool","value":true}}}' >"$settings"
log=$work/app.log
start_app() { # [program]
  "${1:-$app}" 2>"$log" &
  app_pid=$!
}
# Waits for a line of the app's log; what it last saw when it gives up.
await_log() { # pattern, seconds
  local tries=$(($2 * 50))
  for ((i = 0; i < tries; i++)); do
    grep -q "$1" "$log" && return 0
    kill -0 "$app_pid" 2>/dev/null || { echo "the app stopped; its log:" >&2; cat "$log" >&2; exit 1; }
    sleep 0.02
  done
  echo "no \"$1\" in the app's log after $2 s; its last lines:" >&2
  tail -5 "$log" >&2
  exit 1
}
stop_app() {
  kill -TERM "$app_pid"
  wait "$app_pid" 2>/dev/null || true
}
# A first start makes the data folder; the library is then put in its place.
start_app
await_log 'Avvio concluso' 60
stop_app
store=$(find "$XDG_DATA_HOME" "$HOME" -name Library.store -not -path "$library/*" -print -quit)
[[ -n $store ]] || { echo "the app's store not found" >&2; exit 1; }
data=$(dirname "$store")
rm -rf "$data"
ln -s "$library" "$data"

window_once() { # [program] → ms from the message to the first frame
  start_app "${1:-$app}"
  await_log 'Avvio concluso' 60
  [[ ${TALVO_BENCH_DURING_CHECK:-0} == 1 ]] || await_log 'Controllo completo della libreria' 600
  sleep 1
  "${1:-$app}" >/dev/null 2>&1 || { echo "the second start failed" >&2; exit 1; }
  await_log 'Finestra library creata: primo fotogramma' 30
  local ms
  ms=$(grep -m1 'Finestra library creata: primo fotogramma' "$log" | sed 's/.*dopo \([0-9.]*\) ms.*/\1/')
  stop_app
  [[ -n ${TALVO_BENCH_KEEP_LOG:-} ]] && cp "$log" "$TALVO_BENCH_KEEP_LOG.$(date +%s%N)"
  echo "$ms"
}
bare_once() { # → ms from the line to the first frame
  local socket=$work/bare.socket out=$work/bare.out
  TALVO_BENCH_STORE_FOLDER=$library "$window_bench" bare-on-message "$socket" ${3:+opengl} \
    >"$out" 2>"$work/bare.err" &
  local pid=$!
  for _ in $(seq 3000); do
    grep -q ready "$out" && break
    kill -0 "$pid" 2>/dev/null || { echo "the bare list stopped:" >&2; cat "$work/bare.err" >&2; exit 1; }
    sleep 0.02
  done
  grep -q ready "$out" || { echo "the bare list never listened:" >&2; cat "$work/bare.err" >&2; exit 1; }
  sleep 1
  "$window_bench" send "$socket" >/dev/null
  wait "$pid" || { echo "the bare list failed:" >&2; cat "$work/bare.err" >&2; exit 1; }
  sed -n 2p "$out"
}
bare_args=()
[[ $renderer == opengl ]] && bare_args=("" "" opengl)
beside=${TALVO_BENCH_BESIDE:+$TALVO_BENCH_BESIDE/bin/talvo-desk}
[[ -z $beside || -x $beside ]] || { echo "missing $beside" >&2; exit 2; }
cases=(window bare)
[[ -n $beside ]] && cases=(window beside bare)
take() { # case → ms
  case $1 in
    window) window_once "$app" ;;
    beside) window_once "$beside" ;;
    bare) bare_once "${bare_args[@]}" ;;
  esac
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A taken
for ((round = 1; round <= rounds; ++round)); do
  # Which goes first turns round by round.
  order=("${cases[@]:$(((round - 1) % ${#cases[@]}))}" "${cases[@]:0:$(((round - 1) % ${#cases[@]}))}")
  line="round $round:"
  declare -A now=()
  for c in "${order[@]}"; do
    now[$c]=$(take "$c")
    [[ ${now[$c]} =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "round $round: no figure for $c" >&2; exit 1; }
    taken[$c]+="${now[$c]} "
  done
  for c in "${cases[@]}"; do
    line+=" $c ${now[$c]} ms"
    [[ $c != bare ]] && line+=" ($(awk -v w="${now[$c]}" -v b="${now[bare]}" 'BEGIN { printf "%.2fx", w / b }'))"
    line+=","
  done
  echo "$line load $(cut -d' ' -f1-3 /proc/loadavg)"
done
stats() { # → "min / median / max"
  tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 }
    END { printf "%.1f / %.1f / %.1f", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR] }'
}
median() {
  tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 }
    END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
during=$([[ ${TALVO_BENCH_DURING_CHECK:-0} == 1 ]] && echo ", during the whole file's check" || true)
echo "$rounds rounds, $renderer renderer$during (load $(cut -d' ' -f1-3 /proc/loadavg))"
echo "message to first frame, min / median / max:"
echo "  bare list:             $(stats <<<"${taken[bare]}") ms"
b=$(median <<<"${taken[bare]}")
for c in window beside; do
  [[ -n ${taken[$c]:-} ]] || continue
  read -ra ws <<<"${taken[$c]}"
  read -ra bs <<<"${taken[bare]}"
  ratios=()
  for ((i = 0; i < ${#ws[@]}; ++i)); do
    ratios+=("$(awk -v w="${ws[i]}" -v b="${bs[i]}" 'BEGIN { printf "%.2f", w / b }')")
  done
  w=$(median <<<"${taken[$c]}")
  over=$(tr ' ' '\n' <<<"${taken[$c]}" | awk '$1 > 60 { n++ } END { print n + 0 }')
  name=$([[ $c == window ]] && echo "library window" || echo "beside: $beside")
  echo "  $name: $(stats <<<"${taken[$c]}") ms; ratio of each round ${ratios[*]}"
  awk -v w="$w" -v b="$b" -v over="$over" -v n="$rounds" -v name="$name" 'BEGIN {
    printf "  %s against the bare list (goal: at most 3x): %.2fx: %s\n", name, w / b, w / b <= 3 ? "met" : "NOT met"
    printf "  %s within 60 ms (goal, on a quiet machine): median %.1f ms: %s, over in %d of %d rounds\n", name, w,
      w <= 60 ? "met" : "NOT met", over, n
  }'
done
