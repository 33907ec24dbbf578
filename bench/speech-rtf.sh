#!/usr/bin/env bash
# Live transcription of both tracks next to the pocketsphinx command-line tool
# on the same audio with the same model and the same decoder settings as the
# app (-fwdflat no -maxhmmpf 5000 -pl_window 7): CPU seconds per second of
# audio and their ratio, the word error rate of both against the texts spoken,
# and the lag of the live run over time. Goals: at most 0.8x the command
# line's CPU fed at a recording's pace (the work a live recogniser does) with a
# word error rate no worse, and a lag that stays flat over
# two hours (`bench/speech-rtf.sh 1 build/bench 120 1`, at a recording's
# pace: at twice the pace the one decoding thread needs most of a core and
# falls behind at the machine's first hiccup). Each track is two minutes of English speech made with espeak-ng from
# whole sentences (different texts on the two tracks, a pause after each
# sentence); the model is Debian's English one.
#
#   bench/speech-rtf.sh [speed-up] [build folder] [minutes] [rounds]
#
# The CPU is compared in the same rounds, case and yardsticks in turn, each
# with the cores the script runs on to itself: `rounds` times (3 by default)
# the app's live run of the two-minute tracks; then the command line decoding
# the same tracks live, each read from a pipe that `talvo_bench_speech pace`
# fills at the pace of a recording (20 ms at a time), both tracks at once as
# the app decodes them, so that it too waits between its reads as the app
# does between its batches (the figure that counts: at most 0.8x); then the
# command line reading each track's file flat out, one after the other (the
# second figure). Each round's ratios are of the CPU per second of audio; the
# verdict is on the median of the rounds' ratios. A round in
# which the app lost audio (its decoding fell behind and its queue dropped the
# oldest) is not counted, as its CPU per second of audio would leave out what
# it dropped; nor is a lag flat in a run that lost audio. With more
# minutes than two, one more live run gets the tracks looped to that length
# (fed `speed-up` times faster than a recording) for the lag; the command
# line's CPU per second of audio and its error rate do not depend on how often
# the same audio repeats.
#
# The lag is flat when the last interval's lag is within 0.5 s of the first
# steady interval's, the first that starts a minute or more into the recording
# (before it the decoders are still filling their first batch of audio).
set -euo pipefail

speed=${1:-1}
build=${2:-build/bench}
minutes=${3:-2}
rounds=${4:-3}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "rounds: a whole number from 1 up" >&2; exit 2; }
tool="$build/bench/talvo_bench_speech"
model=/usr/share/pocketsphinx/model/en-us
goal=0.8
flat_within=0.5
settings=(-logfn /dev/null -hmm "$model/en-us" -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict"
  -fwdflat no -maxhmmpf 5000 -pl_window 7)
[[ -x $tool ]] || { echo "missing $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v pocketsphinx_continuous >/dev/null || { echo "missing pocketsphinx_continuous (package pocketsphinx)" >&2; exit 2; }
command -v ffmpeg >/dev/null || { echo "missing ffmpeg (package ffmpeg)" >&2; exit 2; }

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

# The command line on each two-minute track's file, flat out, one after the
# other: one line a run to $1 ("<CPU s> <audio s>"), the texts to $1.mic and
# $1.system.
cli_flat_out() {
  local track user system
  : >"$1"
  for track in mic system; do
    /usr/bin/env time -f "%U %S" -o "$work/time" \
      pocketsphinx_continuous -infile "$work/$track-16k.wav" "${settings[@]}" >"$1.$track"
    read -r user system <"$work/time"
    echo "$(awk -v a="$user" -v b="$system" 'BEGIN { print a + b }') $(soxi -D "$work/$track-16k.wav")" >>"$1"
  done
}

# The command line decoding track $1 live from a pipe at the pace of a
# recording: its CPU seconds to $2, its text to $2.txt.
cli_paced() {
  "$tool" pace "$work/$1-16k.wav" "$speed" | /usr/bin/env time -f "%U %S" -o "$2.time" \
    pocketsphinx_continuous -infile /dev/stdin "${settings[@]}" >"$2.txt"
  awk '{ print $1 + $2 }' "$2.time" >"$2"
}

# One round, in turn: the app's live run, the command line on both tracks at
# once paced like a recording, the command line on each file flat out. The
# app's CPU per second of audio, the flat-out command line's, its number of
# runs, CPU and audio, then the paced command line's, to $1.
take_round() {
  talvo_round "$work/talvo-$round.out"
  cli_paced mic "$work/paced-$round.mic" &
  local paced_mic=$!
  cli_paced system "$work/paced-$round.system" &
  local paced_system=$!
  wait "$paced_mic" "$paced_system"
  cli_flat_out "$work/cli-$round"
  awk -v ours="$(talvo_cpu "$work/talvo-$round.out")" -v audio="$seconds" \
    -v paced="$(cat "$work/paced-$round.mic" "$work/paced-$round.system" | awk '{ s += $1 } END { print s }')" '
    { cpu += $1; heard += $2; runs++ }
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
echo "== the CPU in the same rounds: $rounds times the app's live run (speed-up $speed), then the command line with the app's settings paced like a recording, then flat out, each alone on the cores"
ratios=()
paced_ratios=()
for ((round = 1; round <= rounds; ++round)); do
  take_round "$work/round-$round"
  read -r ours theirs runs cli_cpu cli_audio paced <"$work/round-$round"
  if ((runs == 0)); then
    echo "round $round: the command line ran no track" >&2
    exit 1
  fi
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.3f", a / b }')
  paced_ratio=$(awk -v a="$ours" -v b="$paced" 'BEGIN { printf "%.3f", a / b }')
  echo "round $round: talvo $ours, command line paced $paced CPU s per second of audio, ratio ${paced_ratio}x; command line flat out $theirs ($runs runs, $cli_cpu s for $cli_audio s), ratio ${ratio}x (load $(cut -d' ' -f1-3 /proc/loadavg))"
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
  echo "cpu, talvo / command line paced like a recording: NOT met: no round counted, the app lost audio in every one"
else
  awk -v r="$(median_of "${paced_ratios[@]}")" -v g="$goal" -v n="${#paced_ratios[@]}" -v all="${paced_ratios[*]}" 'BEGIN {
    printf "cpu, talvo / command line paced like a recording, median of %d rounds: %.2fx (rounds: %s; goal at most %.1fx: %s)\n",
      n, r, all, g, r <= g ? "met" : "NOT met"
  }'
  awk -v r="$(median_of "${ratios[@]}")" -v n="${#ratios[@]}" -v all="${ratios[*]}" 'BEGIN {
    printf "cpu, talvo / command line flat out, median of %d rounds: %.2fx (rounds: %s)\n", n, r, all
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
