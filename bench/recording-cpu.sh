#!/usr/bin/env bash
# CPU time and peak memory of recording both tracks, next to ffmpeg recording
# the same two sources to mono AAC at 32 kbit/s with the same coder, and the
# ratio of the two CPU times (goal: at most 0.4).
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

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== talvo ($seconds s)"
${TALVO_BENCH_WRAPPER:-} "$tool" "$seconds" "$work/talvo" | tee "$work/talvo.out"

echo "== ffmpeg -f pulse, -aac_coder fast ($seconds s)"
/usr/bin/env time -o "$work/ffmpeg.time" -f "cpu %U user + %S system s, peak memory %M KiB" \
  ffmpeg -loglevel error -nostdin \
  -f pulse -i mic_in.monitor -f pulse -i speakers.monitor \
  -map 0 -ac 1 -c:a aac -aac_coder fast -b:a 32k -t "$seconds" "$work/ffmpeg-mic.aac" \
  -map 1 -ac 1 -c:a aac -aac_coder fast -b:a 32k -t "$seconds" "$work/ffmpeg-system.aac"
cat "$work/ffmpeg.time"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

# Both processes recorded the same time: their CPU times compare directly.
ours=$(sed -n 's/^cpu \([0-9.]*\) s,.*/\1/p' "$work/talvo.out")
theirs=$(awk '/^cpu / { print $2 + $5 }' "$work/ffmpeg.time")
awk -v ours="$ours" -v theirs="$theirs" -v seconds="$seconds" 'BEGIN {
  if (ours == "" || theirs == "" || theirs <= 0) { print "rapporto non calcolabile"; exit 1 }
  ratio = ours / theirs
  printf "talvo %.3f s, ffmpeg %.3f s of CPU per recorded minute: %.2fx (goal at most 0.40x: %s)\n",
    ours * 60 / seconds, theirs * 60 / seconds, ratio, ratio <= 0.4 ? "met" : "not met"
}'
