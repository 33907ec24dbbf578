#!/usr/bin/env bash
# Proportional memory (PSS: shared pages counted by their share), resident
# memory and CPU time of the app left idle and signed out, beside a bare Qt
# Quick window, on a display of its own (Xvfb) with a tray host, a private
# session bus, a sound server (PulseAudio) and private XDG folders, as a
# user's desktop has them: once as it starts every day (the introduction
# done) and once on a first start, with the onboarding window open. Each
# program runs 10 s to settle, then is measured over the given seconds.
# Goals: PSS and CPU at most 0.8x the bare window's idle, 1.3x on a first
# start (the onboarding window open beside the tray). The anonymous memory
# (heap, GL buffers, textures, compiled shaders) is the program's own whoever
# else maps the same libraries, so it is shown beside PSS.
#
#   bench/app-idle.sh [seconds] [build folder]
set -euo pipefail

seconds=${1:-60}
build=${2:-build/bench}
app="$build/bin/talvo-desk"
bare="$build/bench/talvo_bench_bare_window"
for program in "$app" "$bare"; do
  [[ -x $program ]] || { echo "missing $program: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
done

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# shellcheck source=bench/private-desktop.sh
source "$(dirname "$0")/private-desktop.sh"

ticks=$(getconf CLK_TCK)
# "<cpu seconds> <PSS KiB> <resident KiB> <peak resident KiB> <anonymous KiB>" of a program over the window.
# The program's file leaves the page cache first: its resident pages are then
# those its start reads, as after an install or a reboot, not whatever the
# linker or a copy left cached (up to 1 MiB more of the app's binary).
measure() {
  dd if="$1" iflag=nocache count=0 status=none
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 10
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local pss rss hwm anon
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  anon=$(awk '/^Anonymous:/ {print $2}' "/proc/$pid/smaps_rollup")
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(awk -v t="$((after - before))" -v hz="$ticks" 'BEGIN {printf "%.2f", t / hz}') $pss $rss $hwm $anon"
}

settings="$XDG_CONFIG_HOME/it.ostrelsrl.quenta.notes/settings.json"
read -r bareCpu barePss bareRss bareHwm bareAnon < <(measure "$bare")
# A first start: no settings yet, the onboarding window opens.
rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
read -r firstCpu firstPss firstRss firstHwm firstAnon < <(measure "$app")
# Every other day: the introduction was done.
rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -p "$(dirname "$settings")"
echo '{"format":1,"values":{"hasCompletedOnboarding":{"type":"bool","value":true}}}' >"$settings"
read -r appCpu appPss appRss appHwm appAnon < <(measure "$app")
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-30s %12s %12s %16s %16s %16s\n' "" "CPU ($seconds s)" "PSS (KiB)" "resident (KiB)" "peak (KiB)" "anonymous (KiB)"
printf '%-30s %11s s %12s %16s %16s %16s\n' "bare Qt Quick window" "$bareCpu" "$barePss" "$bareRss" "$bareHwm" "$bareAnon"
printf '%-30s %11s s %12s %16s %16s %16s\n' "talvo-desk, idle" "$appCpu" "$appPss" "$appRss" "$appHwm" "$appAnon"
printf '%-30s %11s s %12s %16s %16s %16s\n' "talvo-desk, first start" "$firstCpu" "$firstPss" "$firstRss" "$firstHwm" "$firstAnon"
for run in "idle:0.8:$appPss:$appCpu:$appAnon" "first start:1.3:$firstPss:$firstCpu:$firstAnon"; do
  IFS=: read -r name goal pss cpu anon <<<"$run"
  awk -v n="$name" -v g="$goal" -v a="$pss" -v b="$barePss" -v m="$anon" -v bm="$bareAnon" 'BEGIN {
    r = a / b; printf "%s: PSS %.2fx the bare window (goal: at most %.1fx): %s; anonymous %.2fx\n", n, r, g,
      r <= g ? "met" : "NOT met", m / bm }'
  awk -v n="$name" -v g="$goal" -v a="$cpu" -v b="$bareCpu" 'BEGIN {
    if (b > 0) { r = a / b; printf "%s: CPU %.2fx the bare window (goal: at most %.1fx): %s\n", n, r, g, r <= g ? "met" : "NOT met" }
    else printf "%s: CPU %.2f s against %.2f s of the bare window\n", n, a, b }'
done
