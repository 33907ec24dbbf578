#!/usr/bin/env bash
# Live transcription of both tracks next to the pocketsphinx command-line tool
# on the same audio with the same model and the same decoder settings as the
# app (-fwdflat no -maxhmmpf 5000 -pl_window 7): CPU seconds per second of
# audio and their ratio, the word error rate of both against the texts spoken,
# and the lag of the live run over time. Goals: at most 1.0x the command
# line's CPU with a word error rate no worse, and a lag that stays flat over
# two hours (`bench/speech-rtf.sh 8 build/bench 120`). Each track is two minutes of English speech made with espeak-ng from
# whole sentences (different texts on the two tracks, a pause after each
# sentence); the model is Debian's English one.
#
#   bench/speech-rtf.sh [speed-up] [build folder] [minutes]
#
# With more minutes than two, the live run gets the tracks looped to that
# length (fed `speed-up` times faster than a recording) and the command-line
# tool still decodes the two-minute tracks once: its CPU per second of audio
# and its error rate do not depend on how often the same audio repeats.
set -euo pipefail

speed=${1:-1}
build=${2:-build/bench}
minutes=${3:-2}
tool="$build/bench/talvo_bench_speech"
model=/usr/share/pocketsphinx/model/en-us
goal=1.0
[[ -x $tool ]] || { echo "manca $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v pocketsphinx_continuous >/dev/null || { echo "manca pocketsphinx_continuous (pacchetto pocketsphinx)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
track_seconds=120
loops=$(((minutes * 60 + track_seconds - 1) / track_seconds))

# One track: the sentences of a text file, each followed by a pause of 1.5 s,
# round and round as long as whole sentences fit in two minutes, then
# silence up to two minutes. The sentences spoken go to <name>.txt.
make_track() {
  local text=$1 name=$2 lines=() parts=() total=0 n=0
  while IFS= read -r line; do
    [[ -n $line ]] && lines+=("$line")
  done <"$text"
  : >"$work/$name.txt"
  while true; do
    local line=${lines[$((n % ${#lines[@]}))]}
    local part="$work/$name-$((n % ${#lines[@]}))-48.wav"
    if [[ ! -f $part ]]; then
      espeak-ng -v en-us+f5 -s 150 -w "$work/$name-raw.wav" "$line"
      sox "$work/$name-raw.wav" -r 48000 -c 1 "$part" pad 0 1.5
    fi
    local length
    length=$(soxi -D "$part")
    if awk -v t="$total" -v l="$length" -v m="$track_seconds" 'BEGIN { exit !(t + l > m) }'; then
      break
    fi
    total=$(awk -v t="$total" -v l="$length" 'BEGIN { print t + l }')
    parts+=("$part")
    echo "$line" >>"$work/$name.txt"
    n=$((n + 1))
  done
  sox "${parts[@]}" "$work/$name-speech.wav"
  sox "$work/$name-speech.wav" "$work/$name.wav" pad 0 "$(awk -v t="$total" -v m="$track_seconds" 'BEGIN { print m - t }')"
  sox "$work/$name.wav" -t f32 "$work/$name.f32"
  sox "$work/$name.wav" -r 16000 -b 16 "$work/$name-16k.wav"
}
make_track "$here/speech-microphone.txt" mic
make_track "$here/speech-system.txt" system

echo "== talvo: live transcription of both tracks (speed-up $speed, $((loops * track_seconds)) s of recording)"
every=10
((loops > 1)) && every=300
"$tool" "$model" "$work/mic.f32" "$work/system.f32" "$speed" --loops "$loops" --every "$every" \
  --texts "$work/mic.txt" "$work/system.txt" | tee "$work/talvo.out"

echo "== pocketsphinx_continuous with the app's settings, each two-minute track file in turn"
total=0
seconds=0
: >"$work/cli.txt"
: >"$work/spoken.txt"
for track in mic system; do
  seconds=$(awk -v a="$seconds" -v b="$(soxi -D "$work/$track-16k.wav")" 'BEGIN { print a + b }')
  /usr/bin/env time -f "%U %S" -o "$work/time" \
    pocketsphinx_continuous -infile "$work/$track-16k.wav" -logfn /dev/null \
    -hmm "$model/en-us" -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict" \
    -fwdflat no -maxhmmpf 5000 -pl_window 7 >"$work/$track-cli.txt"
  read -r user system <"$work/time"
  echo "$track: cpu $user user + $system system s, $("$tool" wer "$work/$track.txt" "$work/$track-cli.txt")"
  total=$(awk -v a="$total" -v b="$user" -v c="$system" 'BEGIN { print a + b + c }')
  cat "$work/$track-cli.txt" >>"$work/cli.txt"
  cat "$work/$track.txt" >>"$work/spoken.txt"
done
awk -v t="$total" -v s="$seconds" \
  'BEGIN { printf "cpu: %.2f s for %.1f s of audio, real-time factor %.3f CPU s per second of track audio\n", t, s, t / s }'
cli_wer=$("$tool" wer "$work/spoken.txt" "$work/cli.txt")
echo "$cli_wer"

echo "== summary (load: $(cut -d' ' -f1-3 /proc/loadavg))"
ours=$(sed -n 's/^real-time factor: \([0-9.]*\) .*/\1/p' "$work/talvo.out")
theirs=$(awk -v t="$total" -v s="$seconds" 'BEGIN { printf "%.4f", t / s }')
awk -v a="$ours" -v b="$theirs" -v g="$goal" 'BEGIN {
  r = a / b
  printf "cpu per second of audio: talvo %.3f, command line %.3f, ratio %.2fx (goal at most %.1fx: %s)\n",
    a, b, r, g, r <= g ? "met" : "not met"
}'
ourWer=$(sed -n 's/^wer: .*= \([0-9.]*\)$/\1/p' "$work/talvo.out")
theirWer=$(sed -n 's/^wer: .*= \([0-9.]*\)$/\1/p' <<<"$cli_wer")
echo "word error rate: talvo $(sed -n 's/^wer: //p' "$work/talvo.out"), command line ${cli_wer#wer: }"
awk -v a="$ourWer" -v b="$theirWer" 'BEGIN {
  printf "word error rate no worse than the command line'"'"'s: %s\n", a <= b ? "met" : "NOT met" }'
grep '^lag:' "$work/talvo.out" || true
grep ' lost$' "$work/talvo.out" | sed 's/.*final segments, /talvo: /' || true
