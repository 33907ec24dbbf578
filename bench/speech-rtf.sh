#!/usr/bin/env bash
# Live transcription of both tracks next to the pocketsphinx command-line tool
# on the same audio with the same model and the same decoder settings as the
# app (-fwdflat no -maxhmmpf 5000 -pl_window 7): CPU seconds per second of
# audio and their ratio, the word error rate of both against the texts spoken,
# and the lag of the live run over time. Goals: at most 1.0x the command
# line's CPU with a word error rate no worse, and a lag that stays flat over
# two hours (`bench/speech-rtf.sh 1 build/bench 120 1`, at a recording's
# pace: at twice the pace the one decoding thread needs most of a core and
# falls behind at the machine's first hiccup). Each track is two minutes of English speech made with espeak-ng from
# whole sentences (different texts on the two tracks, a pause after each
# sentence); the model is Debian's English one.
#
#   bench/speech-rtf.sh [speed-up] [build folder] [minutes] [rounds]
#
# The CPU is compared in the same rounds: `rounds` times (3 by default) the
# app's live run of the two-minute tracks, and while it runs the command line
# on the same tracks, one after the other, as many times as fit; both see the
# machine as it is then (on a shared machine the CPU of the same work changed
# by up to twice from one minute to the next). Each round's ratio is of the
# CPU per second of audio, the command line's over its runs that ended while
# the app ran; the verdict is on the median of the rounds' ratios. A round in
# which the app lost audio (its decoding fell behind and its queue dropped the
# oldest) is not counted, as its CPU per second of audio would leave out what
# it dropped; nor is a lag flat in a run that lost audio. With more
# minutes than two, one more live run gets the tracks looped to that length
# (fed `speed-up` times faster than a recording) for the lag; the command
# line's CPU per second of audio and its error rate do not depend on how often
# the same audio repeats.
#
# A second yardstick, printed beside the first: the command line decoding the
# same tracks live, each read from a pipe that `talvo_bench_speech pace` fills
# at the pace of a recording (20 ms at a time), both tracks at once and in the
# same rounds, so that it too waits between its reads, as the app does
# between its batches; the command line reading a file decodes flat out.
#
# The lag is flat when the last interval's lag is within 0.5 s of the first
# steady interval's, the first that starts a minute or more into the recording
# (before it the decoders are still filling their first batch of audio).
set -euo pipefail

speed=${1:-1}
build=${2:-build/bench}
minutes=${3:-2}
rounds=${4:-3}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "rounds: un numero intero da 1 in su" >&2; exit 2; }
tool="$build/bench/talvo_bench_speech"
model=/usr/share/pocketsphinx/model/en-us
goal=1.0
flat_within=0.5
settings=(-logfn /dev/null -hmm "$model/en-us" -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict"
  -fwdflat no -maxhmmpf 5000 -pl_window 7)
[[ -x $tool ]] || { echo "manca $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v pocketsphinx_continuous >/dev/null || { echo "manca pocketsphinx_continuous (pacchetto pocketsphinx)" >&2; exit 2; }
command -v ffmpeg >/dev/null || { echo "manca ffmpeg (pacchetto ffmpeg)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
track_seconds=120
loops=$(((minutes * 60 + track_seconds - 1) / track_seconds))

source "$here/speech-tracks.sh"
make_track "$here/speech-microphone.txt" mic
make_track "$here/speech-system.txt" system

# CPU seconds of a talvo output ("cpu: 12.34 s (model loading ...)").
talvo_cpu() { sed -n 's/^cpu: \([0-9.]*\) s (.*/\1/p' "$1"; }

# One live run of the two-minute tracks; output to $1.
talvo_round() {
  "$tool" "$model" "$work/mic.f32" "$work/system.f32" "$speed" --every 10 \
    --texts "$work/mic.txt" "$work/system.txt" >"$1"
}

# The command line on the two-minute tracks, one after the other (microphone,
# system, microphone, ...), until the file $2 exists: one line a run to $1
# ("<end time> <CPU s> <audio s>"), the texts of its first run of each track to
# $1.mic and $1.system.
cli_during() {
  local n=0 track user system
  : >"$1"
  while [[ ! -e $2 ]]; do
    track=$( ((n % 2)) && echo system || echo mic)
    /usr/bin/env time -f "%U %S" -o "$work/time" \
      pocketsphinx_continuous -infile "$work/$track-16k.wav" "${settings[@]}" >"$work/cli-run.txt"
    read -r user system <"$work/time"
    ((n < 2)) && cp "$work/cli-run.txt" "$1.$track"
    echo "$(date +%s.%N) $(awk -v a="$user" -v b="$system" 'BEGIN { print a + b }') $(soxi -D "$work/$track-16k.wav")" >>"$1"
    n=$((n + 1))
  done
}

# The command line decoding track $1 live from a pipe at the pace of a
# recording: its CPU seconds to $2, its text to $2.txt.
cli_paced() {
  "$tool" pace "$work/$1-16k.wav" "$speed" | /usr/bin/env time -f "%U %S" -o "$2.time" \
    pocketsphinx_continuous -infile /dev/stdin "${settings[@]}" >"$2.txt"
  awk '{ print $1 + $2 }' "$2.time" >"$2"
}

# One round: the app's live run, and all the while the command line, over and
# over on the files and once on each track paced. The app's CPU per second of
# audio, then the command line's over its runs that ended before the app's
# did, then the paced command line's, to $1.
take_round() {
  rm -f "$work/stop"
  cli_during "$work/cli-$round" "$work/stop" &
  local loop=$!
  cli_paced mic "$work/paced-$round.mic" &
  local paced_mic=$!
  cli_paced system "$work/paced-$round.system" &
  local paced_system=$!
  talvo_round "$work/talvo-$round.out"
  date +%s.%N >"$work/stop"
  wait "$loop" "$paced_mic" "$paced_system"
  local ended
  ended=$(cat "$work/stop")
  awk -v ours="$(talvo_cpu "$work/talvo-$round.out")" -v audio="$seconds" -v ended="$ended" \
    -v paced="$(cat "$work/paced-$round.mic" "$work/paced-$round.system" | awk '{ s += $1 } END { print s }')" '
    $1 <= ended { cpu += $2; heard += $3; runs++ }
    END {
      printf "%.5f %.5f %d %.2f %.1f %.5f\n", ours / audio, (heard > 0 ? cpu / heard : 0), runs, cpu, heard,
        paced / audio
    }' "$work/cli-$round" >"$1"
}

# The seconds of audio a talvo output says its transcriber lost (pushed out
# of its queue because decoding fell behind).
lost_seconds() {
  sed -n 's/^audio: .* \([0-9.]*\) s lost$/\1/p' "$1"
}

# "first steady, last, verdict" of the "lag at" lines of a talvo output, whose
# intervals are `every` seconds of recording long. A run that lost audio is
# not flat, whatever its lag: its queue was emptied by dropping what it held.
lag_verdict() {
  awk -v every="$2" -v within="$flat_within" -v lost="$(lost_seconds "$1")" '
    /^lag at/ {
      at = $3 + 0; mic = $6 + 0; sys = $9 + 0; both = mic > sys ? mic : sys
      if (steady == "" && at - every >= 60) steady = both
      if (first == "") first = both
      last = both
    }
    END {
      if (first == "") { print "no lag measured"; exit }
      if (steady == "") steady = first
      d = last - steady; if (d < 0) d = -d
      printf "lag: first steady interval %.2f s, last %.2f s (flat: within %.1f s): %s\n", steady, last, within,
        (lost + 0 > 0 ? "NOT met (" lost " s of audio lost)" : (d <= within ? "met" : "NOT met"))
    }' "$1"
}

seconds=$(awk -v a="$(soxi -D "$work/mic-16k.wav")" -v b="$(soxi -D "$work/system-16k.wav")" 'BEGIN { print a + b }')
cat "$work/mic.txt" "$work/system.txt" >"$work/spoken.txt"
echo "== the CPU in the same rounds: $rounds times the app's live run (speed-up $speed), the command line with the app's settings all the while"
ratios=()
paced_ratios=()
for ((round = 1; round <= rounds; ++round)); do
  take_round "$work/round-$round"
  read -r ours theirs runs cli_cpu cli_audio paced <"$work/round-$round"
  if ((runs == 0)); then
    echo "round $round: the command line finished no run while the app ran" >&2
    exit 1
  fi
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
  paced_ratio=$(awk -v a="$ours" -v b="$paced" 'BEGIN { printf "%.3f", a / b }')
  echo "round $round: talvo $ours, command line $theirs CPU s per second of audio ($runs runs, $cli_cpu s for $cli_audio s), ratio ${ratio}x; command line paced $paced, ratio ${paced_ratio}x (load $(cut -d' ' -f1-3 /proc/loadavg))"
  # The app's CPU is per second of the tracks: audio it dropped undecoded
  # would make it look cheaper than it is.
  lost=$(lost_seconds "$work/talvo-$round.out")
  if awk -v l="$lost" 'BEGIN { exit !(l + 0 > 0) }'; then
    echo "round $round: not counted: the app lost $lost s of audio, its decoding fell behind (fewer competitors, more cores or a lower speed-up)"
    continue
  fi
  ratios+=("$ratio")
  paced_ratios+=("$paced_ratio")
done
echo "== talvo, round 1"
cat "$work/talvo-1.out"
cat "$work/cli-1.mic" "$work/cli-1.system" >"$work/cli.txt"
echo "== pocketsphinx_continuous, round 1"
for track in mic system; do
  echo "$track: $("$tool" wer "$work/$track.txt" "$work/cli-1.$track")"
done
cli_wer=$("$tool" wer "$work/spoken.txt" "$work/cli.txt")
echo "$cli_wer"
cat "$work/paced-1.mic.txt" "$work/paced-1.system.txt" >"$work/paced.txt"
echo "paced: $("$tool" wer "$work/spoken.txt" "$work/paced.txt")"

if ((loops > 1)); then
  echo "== talvo: live transcription of both tracks for the lag (speed-up $speed, $((loops * track_seconds)) s of recording)"
  "$tool" "$model" "$work/mic.f32" "$work/system.f32" "$speed" --loops "$loops" --every 300 \
    --texts "$work/mic.txt" "$work/system.txt" | tee "$work/long.out"
fi

echo "== summary (load: $(cut -d' ' -f1-3 /proc/loadavg))"
median_of() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
if ((${#ratios[@]} == 0)); then
  echo "cpu, talvo / command line: NOT met: no round counted, the app lost audio in every one"
else
  median=$(median_of "${ratios[@]}")
  awk -v r="$median" -v g="$goal" -v n="${#ratios[@]}" -v all="${ratios[*]}" 'BEGIN {
    printf "cpu, talvo / command line, median of %d rounds: %.2fx (rounds: %s; goal at most %.1fx: %s)\n",
      n, r, all, g, r <= g ? "met" : "NOT met"
  }'
  awk -v r="$(median_of "${paced_ratios[@]}")" -v n="${#paced_ratios[@]}" -v all="${paced_ratios[*]}" 'BEGIN {
    printf "cpu, talvo / command line paced like a recording, median of %d rounds: %.2fx (rounds: %s)\n", n, r, all
  }'
fi
ourWer=$(sed -n 's/^wer: .*= \([0-9.]*\)$/\1/p' "$work/talvo-1.out")
theirWer=$(sed -n 's/^wer: .*= \([0-9.]*\)$/\1/p' <<<"$cli_wer")
echo "word error rate: talvo $(sed -n 's/^wer: //p' "$work/talvo-1.out"), command line ${cli_wer#wer: }"
# Words the app never heard are not its recogniser's errors: the comparison
# needs a first round that lost nothing.
if awk -v l="$(lost_seconds "$work/talvo-1.out")" 'BEGIN { exit !(l + 0 > 0) }'; then
  echo "word error rate no worse than the command line's: not judged, the app lost audio in round 1"
else
  awk -v a="$ourWer" -v b="$theirWer" 'BEGIN {
    printf "word error rate no worse than the command line'"'"'s: %s\n", a <= b ? "met" : "NOT met" }'
fi
echo "two minutes, $(lag_verdict "$work/talvo-1.out" 10)"
if ((loops > 1)); then
  echo "$((loops * track_seconds / 60)) minutes, $(lag_verdict "$work/long.out" 300)"
  grep ' lost$' "$work/long.out" | sed 's/.*final segments, /talvo: /' || true
else
  grep ' lost$' "$work/talvo-1.out" | sed 's/.*final segments, /talvo: /' || true
fi
