#!/usr/bin/env bash
# The app's resident memory at rest across recordings with live transcription,
# as a user makes them all day: the app on a display of its own (Xvfb) with a
# tray host, a private session bus, a sound server whose microphone plays
# English speech, and private XDG folders, signed out, with Debian's English
# model (pocketsphinx-en-us) installed as its Italian one. Each recording is
# started and stopped with the global hot key (Ctrl+Alt+Super+R) and lasts
# `seconds`; once it is saved and the app has rested 5 s, its resident memory,
# its anonymous memory and what of that lies on huge pages are read from
# /proc. Goal: after the last recording the resident memory at rest within
# 30 MB of where it was after the first.
#
#   bench/app-recordings-memory.sh [recordings] [seconds] [build folder]
set -euo pipefail

recordings=${1:-20}
seconds=${2:-8}
build=${3:-build/release}
app="$build/bin/talvo-desk"
[[ -x $app ]] || { echo "missing $app: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
[[ -x $build/bin/talvo-speech-model-check ]] || { echo "missing $build/bin/talvo-speech-model-check" >&2; exit 2; }
english=/usr/share/pocketsphinx/model/en-us
[[ -d $english ]] || { echo "missing $english (package pocketsphinx-en-us)" >&2; exit 2; }
for tool in xdotool espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TALVO_LOG_DESTINATION=stderr
# shellcheck source=bench/private-desktop.sh
source "$(dirname "$0")/private-desktop.sh"

# The microphone: a sink whose monitor is the default source, speech played into it all along.
pactl load-module module-null-sink sink_name=mic_in rate=48000 channels=1 >/dev/null
pactl set-default-source mic_in.monitor
espeak-ng -v en-us -s 150 -w "$work/speech-raw.wav" -f "$(dirname "$0")/speech-microphone.txt"
sox "$work/speech-raw.wav" -r 48000 "$work/speech.wav" pad 0 1 repeat 40
paplay --device=mic_in "$work/speech.wav" &
pids+=($!)

# A user who went through the introduction, with the model in the app's own folder.
settings="$XDG_CONFIG_HOME/it.ostrelsrl.quenta.notes/settings.json"
mkdir -p "$(dirname "$settings")"
echo '{"format":1,"values":{"hasCompletedOnboarding":{"type":"bool","value":true}}}' >"$settings"
model="$XDG_DATA_HOME/Quenta Notes/speech-models/it-IT"
mkdir -p "$model"
cp -r "$english/en-us" "$english/en-us.lm.bin" "$english/cmudict-en-us.dict" "$model/"

log=$work/app.log
"$app" 2>"$log" &
app_pid=$!
pids+=("$app_pid")
wait_for() { # pattern, count, seconds → waits until the log holds the pattern that many times
  local limit=$(($3 * 10))
  for ((i = 0; i < limit; ++i)); do
    (($(grep -c -- "$1" "$log" || true) >= $2)) && return 0
    kill -0 "$app_pid" 2>/dev/null || { echo "the app ended:" >&2; tail -20 "$log" >&2; exit 1; }
    sleep 0.1
  done
  echo "waited $3 s for $2 of \"$1\"; the log ends:" >&2
  tail -20 "$log" >&2
  exit 1
}
wait_for 'Talvo Desk avviato' 1 60
# The start checks the model it has not seen yet.
checks="$XDG_DATA_HOME/Quenta Notes/speech-models/.checks/checks.json"
for _ in $(seq 600); do [[ -f $checks ]] && break; sleep 0.1; done
[[ -f $checks ]] || { echo "the model was not checked at the start" >&2; exit 1; }
sleep 5

# "<resident KiB> <anonymous KiB> <anonymous on huge pages KiB>" of the app.
memory() {
  local rss anon huge
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
  anon=$(awk '/^Anonymous:/ {print $2}' "/proc/$app_pid/smaps_rollup")
  huge=$(awk '/^AnonHugePages:/ {print $2}' "/proc/$app_pid/smaps_rollup")
  echo "$rss $anon $huge"
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r restRss restAnon restHuge < <(memory)
printf '%-22s %16s %16s %16s\n' "" "resident (KiB)" "anonymous (KiB)" "huge pages (KiB)"
printf '%-22s %16s %16s %16s\n' "at rest, before" "$restRss" "$restAnon" "$restHuge"
firstRss=0
peak=0
for ((n = 1; n <= recordings; ++n)); do
  xdotool key ctrl+alt+super+r
  wait_for 'Modello linguistico letto\|Trascrizione live non avviata' "$n" 60
  sleep "$seconds"
  read -r busyRss _ _ < <(memory)
  ((busyRss > peak)) && peak=$busyRss
  xdotool key ctrl+alt+super+r
  wait_for 'salvata nella libreria' "$n" 120
  sleep 5
  read -r rss anon huge < <(memory)
  ((n == 1)) && firstRss=$rss
  printf '%-22s %16s %16s %16s\n' "after recording $n" "$rss" "$anon" "$huge"
done
unstarted=$(grep -c 'Trascrizione live non avviata' "$log" || true)
echo "live transcription failed to start in $unstarted of $recordings recordings; peak while recording $peak KiB"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v a="$rss" -v b="$firstRss" -v n="$recordings" 'BEGIN {
  d = (a - b) / 1024
  printf "resident at rest after recording %d: %+.1f MiB against after the first (goal: within 30 MB): %s\n", n, d,
    (d <= 30 * 1000 * 1000 / 1048576 ? "met" : "NOT met") }'
kill -TERM "$app_pid"
wait "$app_pid" 2>/dev/null || true
