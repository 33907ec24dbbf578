#!/usr/bin/env bash
# CPU time and peak memory of recording both tracks, next to ffmpeg recording
# the same two sources to mono AAC at 32 kbit/s with the same coder, one after
# the other, and the ratio of the two CPU times while they record (goal: at
# most 0.5), besides that of the whole runs. Beside it the encoder's share:
# the same coder encoding the same two tracks for as long from files, with
# nothing else to do, which both programs pay alike.
# Starts a private PulseAudio daemon with a "microphone" null sink (its monitor
# is the default source) and a default "speakers" sink, plays a tone into each.
#
#   bench/recording-cpu.sh [seconds] [build folder]
set -euo pipefail

seconds=${1:-60}
build=${2:-build/bench}
tool="$build/bench/talvo_bench_recording"
[[ -x $tool ]] || { echo "manca $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }

work=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime HOME=$work
export PULSE_SERVER="unix:$work/native"
pulseaudio --daemonize=no -n --exit-idle-time=-1 --use-pid-file=no --system=no --log-level=error \
  -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" >"$work/pulseaudio.log" 2>&1 &
daemon=$!
players=()
cleanup() {
  for p in "${players[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$daemon" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work" "$runtime"
}
trap cleanup EXIT

for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl load-module module-null-sink sink_name=mic_in rate=48000 channels=1 >/dev/null
pactl load-module module-null-sink sink_name=speakers rate=48000 channels=2 >/dev/null
pactl set-default-sink speakers
pactl set-default-source mic_in.monitor

length=$((seconds * 2 + 60))
sox -n -r 48000 -c 1 "$work/voice.wav" synth "$length" sine 440 vol 0.5
sox -n -r 48000 -c 2 "$work/other.wav" synth "$length" sine 1000 vol 0.5
paplay --device=mic_in "$work/voice.wav" & players+=($!)
paplay --device=speakers "$work/other.wav" & players+=($!)
sleep 1

# What a call costs while it runs: each process's CPU from `warm` seconds after
# its start to `tail` seconds before its end, so that neither the command's
# start-up nor the recorder's device and encoder set-up and its stop weigh in.
warm=10
tail=5
window=$((seconds - warm - tail))
(( window >= 10 )) || { echo "at least $((warm + tail + 10)) s, to measure a steady stretch" >&2; exit 2; }
ticks_per_second=$(getconf CLK_TCK)
steady_cpu() { # process name (as ps shows it, 15 characters at most) → CPU seconds in the window
  sleep "$warm"
  local pid before after
  pid=$(pgrep -n -x "$1") || { echo "no $1 running" >&2; return 1; }
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep "$window"
  after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  awk -v b="$before" -v a="$after" -v t="$ticks_per_second" 'BEGIN { printf "%.3f", (a - b) / t }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== talvo ($seconds s)"
${TALVO_BENCH_WRAPPER:-} "$tool" "$seconds" "$work/talvo" > "$work/talvo.out" &
recording=$!
ours=$(steady_cpu talvo_bench_rec)
wait "$recording"
cat "$work/talvo.out"

echo "== ffmpeg -f pulse, -aac_coder fast ($seconds s)"
/usr/bin/env time -o "$work/ffmpeg.time" -f "cpu %U user + %S system s, peak memory %M KiB" \
  ffmpeg -loglevel error -nostdin \
  -f pulse -i mic_in.monitor -f pulse -i speakers.monitor \
  -map 0 -ac 1 -c:a aac -aac_coder fast -b:a 32k -t "$seconds" "$work/ffmpeg-mic.aac" \
  -map 1 -ac 1 -c:a aac -aac_coder fast -b:a 32k -t "$seconds" "$work/ffmpeg-system.aac" &
recording=$!
theirs=$(steady_cpu ffmpeg)
wait "$recording"
cat "$work/ffmpeg.time"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

# Both processes recorded the same sources for the same time: their CPU times
# compare directly. Prints one line: per minute each, and the ratio.
compare() { # label, talvo's CPU s, ffmpeg's CPU s, seconds they cover
  awk -v label="$1" -v ours="$2" -v theirs="$3" -v span="$4" 'BEGIN {
    if (ours == "" || theirs == "" || theirs <= 0) { print label ": no ratio (a CPU time is missing)"; exit 1 }
    ratio = ours / theirs
    printf "%s: talvo %.3f s, ffmpeg %.3f s of CPU per minute: %.2fx (goal at most 0.50x: %s)\n",
      label, ours * 60 / span, theirs * 60 / span, ratio, ratio <= 0.5 ? "met" : "not met"
  }'
}
# Whole runs: talvo from the recorder's start to its stop, ffmpeg's whole process.
compare "whole runs" "$(sed -n 's/^cpu \([0-9.]*\) s,.*/\1/p' "$work/talvo.out")" \
  "$(awk '/^cpu / { print $2 + $5 }' "$work/ffmpeg.time")" "$seconds"
compare "while recording ($window s)" "$ours" "$theirs" "$window"

# The encoder's share: the two tracks encoded from files with the same coder
# and settings, for the same seconds, alone.
sox "$work/voice.wav" -c 1 "$work/voice-mono.wav" trim 0 "$seconds"
sox "$work/other.wav" -c 1 "$work/other-mono.wav" trim 0 "$seconds"
/usr/bin/env time -o "$work/encoder.time" -f "%U %S" \
  ffmpeg -loglevel error -nostdin -i "$work/voice-mono.wav" -i "$work/other-mono.wav" \
  -map 0 -c:a aac -aac_coder fast -b:a 32k "$work/encoder-mic.aac" \
  -map 1 -c:a aac -aac_coder fast -b:a 32k "$work/encoder-system.aac"
encoder=$(awk '{ print $1 + $2 }' "$work/encoder.time")
awk -v e="$encoder" -v s="$seconds" -v ours="$ours" -v theirs="$theirs" -v w="$window" 'BEGIN {
  per = e * 60 / s
  printf "the encoder alone (two tracks, same coder): %.3f s of CPU per minute: %.0f%% of talvo'"'"'s, %.0f%% of ffmpeg'"'"'s while recording\n",
    per, 100 * per / (ours * 60 / w), 100 * per / (theirs * 60 / w)
}'
