#!/usr/bin/env bash
# Real-time factor of live transcription of both tracks (CPU seconds per
# second of audio), next to the pocketsphinx command-line tool on the same
# audio. Each track is about two minutes of English speech made with
# espeak-ng (different texts on the two tracks, with pauses); the model is
# Debian's English one.
#
#   bench/speech-rtf.sh [speed-up] [build folder]
set -euo pipefail

speed=${1:-1}
build=${2:-build/bench}
tool="$build/bench/talvo_bench_speech"
model=/usr/share/pocketsphinx/model/en-us
[[ -x $tool ]] || { echo "manca $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
command -v pocketsphinx_continuous >/dev/null || { echo "manca pocketsphinx_continuous (pacchetto pocketsphinx)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)

# One track: the paragraphs of a text file, spoken one after the other with a
# pause between them, repeated until the track lasts two minutes.
make_track() {
  local text=$1 name=$2 parts=()
  local n=0
  while IFS= read -r line; do
    [[ -z $line ]] && continue
    n=$((n + 1))
    espeak-ng -v en-us+f5 -s 150 -w "$work/$name-$n.wav" "$line"
    sox "$work/$name-$n.wav" -r 48000 -c 1 "$work/$name-$n-48.wav" pad 0 1.5
    parts+=("$work/$name-$n-48.wav")
  done <"$text"
  sox "${parts[@]}" "$work/$name-once.wav"
  sox "$work/$name-once.wav" "$work/$name-once.wav" "$work/$name-once.wav" "$work/$name-once.wav" \
    "$work/$name-once.wav" "$work/$name-long.wav"
  sox "$work/$name-long.wav" "$work/$name.wav" trim 0 120
  sox "$work/$name.wav" -t f32 "$work/$name.f32"
  sox "$work/$name.wav" -r 16000 -b 16 "$work/$name-16k.wav"
}
make_track "$here/speech-microphone.txt" mic
make_track "$here/speech-system.txt" system

echo "== talvo: live transcription of both tracks (speed-up $speed)"
"$tool" "$model" "$work/mic.f32" "$work/system.f32" "$speed"

echo "== pocketsphinx_continuous, each track file in turn"
total=0
seconds=0
for track in mic system; do
  seconds=$(awk -v a="$seconds" -v b="$(soxi -D "$work/$track-16k.wav")" 'BEGIN { print a + b }')
  /usr/bin/env time -f "%U %S" -o "$work/time" \
    pocketsphinx_continuous -infile "$work/$track-16k.wav" -logfn /dev/null >/dev/null
  read -r user system <"$work/time"
  echo "$track: cpu $user user + $system system s"
  total=$(awk -v a="$total" -v b="$user" -v c="$system" 'BEGIN { print a + b + c }')
done
awk -v t="$total" -v s="$seconds" \
  'BEGIN { printf "cpu: %.2f s for %.1f s of audio, real-time factor %.3f CPU s per second of track audio\n", t, s, t / s }'
