#!/usr/bin/env bash
# Resident memory and CPU time of the app left idle and signed out, beside a
# bare Qt Quick window, on a display of its own (Xvfb) with a tray host, a
# private session bus and private XDG folders. Each program runs 10 s to
# settle, then is measured over the given seconds.
#
#   bench/app-idle.sh [seconds] [build folder]
set -euo pipefail

seconds=${1:-60}
build=${2:-build/bench}
app="$build/bin/talvo-desk"
bare="$build/bench/talvo_bench_bare_window"
for program in "$app" "$bare"; do
  [[ -x $program ]] || { echo "manca $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
done

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
display=":$((200 + RANDOM % 300))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [[ -S /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
pids+=($!)
sleep 1

ticks=$(getconf CLK_TCK)
# "<cpu seconds> <resident KiB> <peak resident KiB>" of a program over the window.
measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 10
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local rss hwm
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(awk -v t="$((after - before))" -v hz="$ticks" 'BEGIN {printf "%.2f", t / hz}') $rss $hwm"
}

read -r bareCpu bareRss bareHwm < <(measure "$bare")
read -r appCpu appRss appHwm < <(measure "$app")
printf '%-22s %12s %16s %16s\n' "" "CPU ($seconds s)" "resident (KiB)" "peak (KiB)"
printf '%-22s %11s s %16s %16s\n' "bare Qt Quick window" "$bareCpu" "$bareRss" "$bareHwm"
printf '%-22s %11s s %16s %16s\n' "talvo-desk, idle" "$appCpu" "$appRss" "$appHwm"
awk -v a="$appRss" -v b="$bareRss" 'BEGIN {printf "resident memory: %.2f× the bare window (goal: at most 1.3×)\n", a / b}'
awk -v a="$appCpu" -v b="$bareCpu" 'BEGIN {
  if (b > 0) printf "CPU: %.2f× the bare window (goal: at most 1.3×)\n", a / b;
  else printf "CPU: %.2f s against %.2f s of the bare window\n", a, b }'
