#!/usr/bin/env bash
# CPU time and peak memory of recording both tracks, next to ffmpeg recording
# the same two sources to mono AAC at 32 kbit/s with the same coder, one after
# the other, and the ratio of the two CPU times while they record, besides that
# of the whole runs. ffmpeg asks the sound server for
# what the recorder asks: each source at its own channel count (the
# microphone mono, the speakers' monitor stereo) and the same number of
# frames a wake-up (the microphone's 4096, the system audio's eight buffers
# of 10 ms); its -frame_size does not cut what it reads (its PulseAudio input
# makes one packet of each read, where the recorder hands the system audio on
# in buffers of 480 frames). Its samples are 16-bit, the only ones ffmpeg's
# PulseAudio input takes, where the recorder's are float. Beside it the encoder's share:
# the same coder encoding the same two tracks for as long from files, with
# nothing else to do (its start left out), which both programs pay alike. The goal is on what each
# does beyond that encoder (no recorder with this coder can come under half of
# ffmpeg's whole CPU, the encoder alone being about that much): the
# recorder's CPU beyond the encoder at most half of ffmpeg's beyond it.
# Starts a private PulseAudio daemon with a "microphone" null sink (its monitor
# is the default source) and a default "speakers" sink, plays a tone into each.
# The recorder's live stream is read as a meeting session reads it
# (RecordingBench.cpp), so that it records as in the app: no buffer of the live
# feed dropped. Each program's CPU is the scheduler's count for its threads
# (/proc/<pid>/task/*/schedstat, in nanoseconds), given by thread for the
# first round: the recorder's own thread, its sound server threads, and the
# main thread that stands for the session reading the live stream.
#
# The two record in turn, `rounds` times (3 by default), which goes first
# alternating, so that both see the machine as it is then; the verdict is on
# the medians of the rounds, with the median of each round's own ratio beside.
#
#   bench/recording-cpu.sh [seconds] [build folder] [rounds]
set -euo pipefail

seconds=${1:-60}
build=${2:-build/bench}
rounds=${3:-3}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "rounds: a whole number from 1 up" >&2; exit 2; }
tool="$build/bench/talvo_bench_recording"
[[ -x $tool ]] || { echo "missing $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }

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

length=$((rounds * seconds * 2 + 60))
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
# Each thread's CPU time so far in nanoseconds, by name: "<name>\t<ns>" a
# line (the scheduler's own count, finer than the 10 ms ticks of /proc/<pid>/stat).
thread_times() { # pid
  local task
  for task in /proc/"$1"/task/*; do
    [[ -r $task/schedstat ]] || continue
    printf '%s\t%s\n' "$(cat "$task/comm" 2>/dev/null)" "$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null)"
  done
}
steady_cpu() { # process name (as ps shows it, 15 characters at most), the pid this script started, file → CPU seconds
  # The seconds of each of its threads over the window, by name, go to the file.
  sleep "$warm"
  local pid
  # The process started here or its child (ffmpeg under time): on a shared
  # machine another user's ffmpeg may be running too.
  if [[ $(cat "/proc/$2/comm" 2>/dev/null) == "$1" ]]; then
    pid=$2
  else
    pid=$(pgrep -n -x "$1" -P "$2") || { echo "no $1 running under $2" >&2; return 1; }
  fi
  thread_times "$pid" >"$3.before"
  sleep "$window"
  thread_times "$pid" >"$3.after"
  awk -F'\t' 'NR == FNR { b[$1] += $2; next } { a[$1] += $2 }
    END { for (n in a) printf "%s\t%.3f s\n", n, (a[n] - b[n]) / 1e9 }' "$3.before" "$3.after" | sort >"$3"
  awk -F'\t' '{ sub(/ s$/, "", $2); total += $2 } END { printf "%.3f", total }' "$3"
}

run_talvo() { # round → CPU s while recording; the run's own report to $work/talvo-<round>.out
  ${TALVO_BENCH_WRAPPER:-} "$tool" "$seconds" "$work/talvo-$1" >"$work/talvo-$1.out" &
  local recording=$! cpu
  cpu=$(steady_cpu talvo_bench_rec "$recording" "$work/talvo-$1.threads")
  wait "$recording"
  echo "$cpu"
}
run_ffmpeg() { # round → CPU s while recording; its whole run to $work/ffmpeg-<round>.time
  /usr/bin/env time -o "$work/ffmpeg-$1.time" -f "cpu %U user + %S system s, peak memory %M KiB" \
    ffmpeg -loglevel error -nostdin -y \
    -f pulse -channels 1 -fragment_size $((4096 * 2)) -frame_size $((4096 * 2)) -i mic_in.monitor \
    -f pulse -channels 2 -fragment_size $((8 * 480 * 2 * 2)) -frame_size $((480 * 2 * 2)) -i speakers.monitor \
    -map 0 -ac 1 -c:a aac -aac_coder fast -b:a 32k -t "$seconds" "$work/ffmpeg-mic.aac" \
    -map 1 -ac 1 -c:a aac -aac_coder fast -b:a 32k -t "$seconds" "$work/ffmpeg-system.aac" &
  local recording=$! cpu
  cpu=$(steady_cpu ffmpeg "$recording" "$work/ffmpeg-$1.threads")
  wait "$recording"
  echo "$cpu"
}

# The encoder's share: the two tracks encoded from files with the same coder
# and settings, for the same seconds, alone; taken in each round beside the
# two, as the machine's speed moves from one quarter hour to the next. The
# command's own start (its libraries loaded, its coders opened: some 0.08 s,
# a fifth of a minute's encoding) is taken out, as the same command on a tenth
# of a second: neither recording pays its start while it is measured.
sox "$work/voice.wav" -c 1 "$work/voice-mono.wav" trim 0 "$seconds"
sox "$work/other.wav" -c 1 "$work/other-mono.wav" trim 0 "$seconds"
encode_for() { # seconds of audio → CPU s of the command encoding them on both tracks
  /usr/bin/env time -o "$work/encoder.time" -f "%U %S" \
    ffmpeg -loglevel error -nostdin -y -i "$work/voice-mono.wav" -i "$work/other-mono.wav" \
    -t "$1" -map 0 -c:a aac -aac_coder fast -b:a 32k "$work/encoder-mic.aac" \
    -t "$1" -map 1 -c:a aac -aac_coder fast -b:a 32k "$work/encoder-system.aac"
  awk '{ print $1 + $2 }' "$work/encoder.time"
}
run_encoder() { # → CPU s of encoding `seconds` of both tracks, the command's start left out
  local whole start
  whole=$(encode_for "$seconds")
  start=$(encode_for 0.1)
  awk -v w="$whole" -v s="$start" 'BEGIN { printf "%.2f", w - s }'
}

# Both processes recorded the same sources for the same time: their CPU times
# compare directly. Prints one line: per minute each, and the ratio.
compare() { # label, talvo's CPU s, ffmpeg's CPU s, seconds they cover
  awk -v label="$1" -v ours="$2" -v theirs="$3" -v span="$4" 'BEGIN {
    if (ours == "" || theirs == "" || theirs <= 0) { print label ": no ratio (a CPU time is missing)"; exit 1 }
    ratio = ours / theirs
    printf "%s: talvo %.3f s, ffmpeg %.3f s of CPU per minute: %.2fx\n", label, ours * 60 / span, theirs * 60 / span,
      ratio
  }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# In turn: each round records with both, which goes first alternating, so that
# both see the machine as it is then; the verdict is on the medians.
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
oursAll=() theirsAll=() encoderAll=() ratios=() beyonds=()
for ((round = 1; round <= rounds; ++round)); do
  if ((round % 2)); then
    o=$(run_talvo "$round")
    t=$(run_ffmpeg "$round")
  else
    t=$(run_ffmpeg "$round")
    o=$(run_talvo "$round")
  fi
  e=$(run_encoder)
  oursAll+=("$o") theirsAll+=("$t") encoderAll+=("$e")
  ratios+=("$(awk -v a="$o" -v b="$t" 'BEGIN { printf "%.3f", a / b }')")
  beyond=$(awk -v a="$o" -v b="$t" -v e="$e" -v w="$window" -v s="$seconds" \
    'BEGIN { x = b / w - e / s; if (x > 0) printf "%.3f", (a / w - e / s) / x; else printf "none" }')
  beyonds+=("$beyond")
  echo "round $round: talvo $o s, ffmpeg $t s of CPU over $window s while recording, ${ratios[-1]}x;" \
    "the encoder alone $e s for $seconds s; beyond it ${beyond}x (load $(cut -d' ' -f1-3 /proc/loadavg))"
done
# The audio a track file holds, in seconds: its AAC frames counted, 1,024 samples each.
track_seconds() { # file
  ffprobe -v error -count_frames -select_streams a:0 -show_entries stream=sample_rate,nb_read_frames \
    -of default=noprint_wrappers=1 "$1" | awk -F= '{ v[$1] = $2 } END { printf "%.1f", v["nb_read_frames"] * 1024 / v["sample_rate"] }'
}
echo "== talvo, round 1 ($seconds s)"
cat "$work/talvo-1.out"
for file in "$work"/talvo-1/*.aac; do echo "  $(basename "$file"): $(track_seconds "$file") s of audio"; done
echo "its threads while recording ($window s), by name:"
sed 's/^/  /' "$work/talvo-1.threads"
echo "== ffmpeg -f pulse, -aac_coder fast, round $rounds ($seconds s)"
for file in "$work"/ffmpeg-mic.aac "$work"/ffmpeg-system.aac; do
  echo "  $(basename "$file"): $(track_seconds "$file") s of audio"
done
echo "== ffmpeg -f pulse, -aac_coder fast, round 1 ($seconds s)"
cat "$work/ffmpeg-1.time"
echo "its threads while recording ($window s), by name:"
sed 's/^/  /' "$work/ffmpeg-1.threads"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
ours=$(printf '%s\n' "${oursAll[@]}" | median)
theirs=$(printf '%s\n' "${theirsAll[@]}" | median)
# Whole runs of the first round: talvo from the recorder's start to its stop, ffmpeg's whole process.
compare "whole runs, round 1" "$(sed -n 's/^cpu \([0-9.]*\) s,.*/\1/p' "$work/talvo-1.out")" \
  "$(awk '/^cpu / { print $2 + $5 }' "$work/ffmpeg-1.time")" "$seconds"
compare "while recording ($window s), medians of $rounds rounds" "$ours" "$theirs" "$window"
echo "ratio of each round: ${ratios[*]}; their median $(printf '%s\n' "${ratios[@]}" | median)x"

encoder=$(printf '%s\n' "${encoderAll[@]}" | median)
awk -v e="$encoder" -v s="$seconds" -v ours="$ours" -v theirs="$theirs" -v w="$window" 'BEGIN {
  per = e * 60 / s
  printf "the encoder alone (two tracks, same coder): %.3f s of CPU per minute: %.0f%% of talvo'"'"'s, %.0f%% of ffmpeg'"'"'s while recording\n",
    per, 100 * per / (ours * 60 / w), 100 * per / (theirs * 60 / w)
  beyondOurs = ours * 60 / w - per
  beyondTheirs = theirs * 60 / w - per
  if (beyondTheirs <= 0) { print "beyond the encoder: no ratio (ffmpeg spent no more than the encoder alone)"; exit 1 }
  ratio = beyondOurs / beyondTheirs
  printf "beyond the encoder: talvo %.3f s, ffmpeg %.3f s of CPU per minute: %.2fx (goal at most 0.50x: %s)\n",
    beyondOurs, beyondTheirs, ratio, ratio <= 0.5 ? "met" : "NOT met"
}'
echo "beyond the encoder, each round in turn: ${beyonds[*]}; their median $(printf '%s\n' "${beyonds[@]}" | median)x"
