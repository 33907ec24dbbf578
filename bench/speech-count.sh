#!/usr/bin/env bash
# What live transcription executes beside the pocketsphinx command line, in
# counts that the machine's load does not move (the CPU seconds of
# speech-rtf.sh swing by a fifth between runs of the same program on a shared
# machine): the instructions of the app's live run of two short tracks and of
# the command line on the same tracks at the same settings (-fwdflat no
# -maxhmmpf 5000 -pl_window 7), counted by callgrind, the app's split by
# thread and by what it does (decoding, the running and final results, the
# models' loading, FFmpeg, the resampling, the rest), and the misses of
# callgrind's simulated caches (the machine's first level and last level),
# which show whether the app's own way of decoding (a second's batch of each
# track in turn on one thread) misses more than the command line decoding one
# track flat out. What other programs do to the caches while the app idles
# between its batches is not simulated. Where the processor's
# counters can be read, also `perf stat`'s instructions and cycles of the
# app's live run of the two-minute tracks and of the command line on them.
#
#   bench/speech-count.sh [build folder] [seconds] [pace]
#
# Each track is `seconds` (12 by default) of English speech made as for
# speech-rtf.sh. Under callgrind the app decodes some fifty times slower than
# natively, and it is handed its audio `pace` (0.1 by default) times a
# recording's pace: its queue then grows, and its decoding thread takes a
# second's batch of each track in turn, in the same 2,048-sample calls as live
# and as the command line, with none of the audio pushed out of the
# microphone's queue (7.2 s). Handed the audio faster, it would lose audio;
# slower, it would find its queue empty after a batch's time and decode a
# short call, which moves every later call. The script checks both (no audio
# lost, as many calls as the command line, the words of a live run of the same
# tracks) and says which way to move `pace` when they fail.
# The command line's model loading is counted on a tenth of a second of
# audio and shown apart, so both sides' decoding can be set side by side.
set -euo pipefail

build=${1:-build/bench}
track_seconds=${2:-12}
pace=${3:-0.1}
[[ $track_seconds =~ ^[1-9][0-9]*$ ]] || { echo "seconds: a whole number from 1 up" >&2; exit 2; }
[[ $pace =~ ^[0-9]*\.?[0-9]+$ ]] || { echo "pace: a number, 0.1 for example" >&2; exit 2; }
tool="$build/bench/talvo_bench_speech"
model=/usr/share/pocketsphinx/model/en-us
[[ -x $tool ]] || { echo "missing $tool: cmake --preset bench && cmake --build --preset bench" >&2; exit 2; }
for command in pocketsphinx_continuous ffmpeg valgrind callgrind_annotate; do
  command -v "$command" >/dev/null || { echo "missing $command" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
source "$here/speech-tracks.sh"
make_track "$here/speech-microphone.txt" mic
make_track "$here/speech-system.txt" system
# A tenth of a second: what the command line spends loading its models.
head -c 19200 "$work/mic.f32" >"$work/load.f32"
ffmpeg -v error -nostdin -y -f f32le -ar 48000 -ac 1 -i "$work/load.f32" -ar 16000 -c:a pcm_s16le \
  -fflags +bitexact "$work/load-16k.wav"

settings=(-logfn /dev/null -hmm "$model/en-us" -lm "$model/en-us.lm.bin" -dict "$model/cmudict-en-us.dict"
  -fwdflat no -maxhmmpf 5000 -pl_window 7)

# The three counts at once: they do not depend on each other's load.
for track in mic system load; do
  valgrind --tool=callgrind --cache-sim=yes --callgrind-out-file="$work/cli-$track.cg" \
    pocketsphinx_continuous -infile "$work/$track-16k.wav" "${settings[@]}" >"$work/cli-$track.txt" 2>"$work/cli-$track.log" &
done
valgrind --tool=callgrind --cache-sim=yes --separate-threads=yes --callgrind-out-file="$work/app.cg" \
  "$tool" "$model" "$work/mic.f32" "$work/system.f32" "$pace" --every 10 \
  --texts "$work/mic.txt" "$work/system.txt" >"$work/app.txt" 2>"$work/app.log"
wait

# Instructions of a callgrind file, all of it or (inclusive) of the functions
# named, summed; its simulated misses ("<first level> <last level>") and
# callgrind's estimate of its cycles from them (a first-level miss 10, a
# last-level one 100 an instruction's).
total() { awk '/^summary:/ { print $2 }' "$1"; }
misses() {
  awk '/^summary:/ { l1 += $5 + $6 + $7; ll += $8 + $9 + $10 } END { printf "%.0f %.0f\n", l1, ll }' "$@"
}
# How often the functions named were called in a callgrind file.
calls() {
  awk -v want="$1" '
    match($0, /^c?fn=\([0-9]+\)/) {
      id = substr($0, RSTART, RLENGTH); sub(/^c?fn=/, "", id)
      rest = substr($0, RLENGTH + 1); sub(/^ /, "", rest)
      if (rest != "") names[id] = rest
      callee = ($0 ~ /^cfn=/) ? names[id] : ""
      next
    }
    /^calls=/ { if (callee == want) { split(substr($0, 7), c, " "); n += c[1] } callee = ""; next }
    END { printf "%.0f\n", n }' "${@:2}"
}
estimate() { awk -v i="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%.0f\n", i + 10 * a + 100 * b }'; }
inclusive() {
  local file=$1
  shift
  callgrind_annotate --inclusive=yes --threshold=100 "$file" 2>/dev/null | awk -v names="$*" '
    BEGIN { n = split(names, list, " "); for (i = 1; i <= n; ++i) wanted[list[i]] = 1 }
    {
      name = $0; sub(/^ *[0-9,]+ \([^)]*\) +/, "", name); sub(/ \[[^]]*\]$/, "", name); sub(/^[^:]*:/, "", name)
      if (name in wanted && !(name in seen)) { seen[name] = 1; v = $1; gsub(/,/, "", v); sum += v }
    }
    END { printf "%.0f\n", sum }'
}
# The same over every thread's file of the app.
app_inclusive() {
  local sum=0 file
  for file in "$work"/app.cg-*; do
    sum=$((sum + $(inclusive "$file" "$@")))
  done
  echo "$sum"
}
millions() { awk -v v="$1" 'BEGIN { printf "%9.1f M", v / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3fx", a / b; else printf "-" }'; }

loading_cli=$(total "$work/cli-load.cg")
cli_all=$(($(total "$work/cli-mic.cg") + $(total "$work/cli-system.cg")))
cli_decode=$(($(inclusive "$work/cli-mic.cg" ps_process_raw) + $(inclusive "$work/cli-system.cg" ps_process_raw)))
cli_results=$(($(inclusive "$work/cli-mic.cg" ps_end_utt ps_get_hyp ps_seg_iter) \
  + $(inclusive "$work/cli-system.cg" ps_end_utt ps_get_hyp ps_seg_iter)))
cli_models=$(($(inclusive "$work/cli-mic.cg" ps_init) + $(inclusive "$work/cli-system.cg" ps_init)))
app_all=0
for file in "$work"/app.cg-*; do app_all=$((app_all + $(total "$file"))); done
app_decode=$(app_inclusive ps_process_raw)
app_results=$(app_inclusive ps_end_utt ps_get_hyp ps_seg_iter)
app_models=$(app_inclusive ps_init ps_set_lm ngram_model_read)
app_ffmpeg=$(app_inclusive 'talvo::ffmpeg::load(QString*)')
app_resample=$(app_inclusive swr_convert)

echo "== instructions (callgrind), $track_seconds s on each of two tracks, the app's settings on both sides"
printf '%-58s %s  %s  %s\n' "" "   talvo  " "command line" "ratio"
row() { printf '%-58s %s  %s  %s\n' "$1" "$(millions "$2")" "$(millions "$3")" "$(ratio "$2" "$3")"; }
row "all" "$app_all" "$cli_all"
row "decoding (ps_process_raw)" "$app_decode" "$cli_decode"
row "running and final results (ps_get_hyp, ps_end_utt, ...)" "$app_results" "$cli_results"
row "the models' loading, both tracks' decoders" "$app_models" "$cli_models"
printf '%-58s %s  (the command line: %s a run)\n' "  of which reading one track's models (a 0.1 s run)" "" "$(millions "$loading_cli")"
row "FFmpeg's loading" "$app_ffmpeg" 0
row "resampling 48 to 16 kHz (swr_convert)" "$app_resample" 0
row "the rest" "$((app_all - app_decode - app_results - app_models - app_ffmpeg - app_resample))" \
  "$((cli_all - cli_decode - cli_results - cli_models))"
read -r cli_l1 cli_ll < <(misses "$work/cli-mic.cg" "$work/cli-system.cg")
read -r app_l1 app_ll < <(misses "$work"/app.cg-*)
decoding_thread=$(grep -l 'ps_process_raw' "$work"/app.cg-* | head -1)
read -r decoding_l1 decoding_ll < <(misses "$decoding_thread")
echo "== simulated caches, both tracks"
row "first-level misses, all" "$app_l1" "$cli_l1"
row "last-level misses, all" "$app_ll" "$cli_ll"
row "first-level misses, the decoding thread" "$decoding_l1" "$cli_l1"
row "last-level misses, the decoding thread" "$decoding_ll" "$cli_ll"
row "cycles estimated from them, all" "$(estimate "$app_all" "$app_l1" "$app_ll")" \
  "$(estimate "$cli_all" "$cli_l1" "$cli_ll")"
echo "== the app's threads"
for file in "$work"/app.cg-*; do
  thread=${file##*-}
  decoding=$(inclusive "$file" ps_process_raw)
  what="other"
  ((decoding > 0)) && what="decoding"
  [[ $thread == 01 ]] && what="main (the hand-over, the resampling, FFmpeg, the session)"
  printf 'thread %s: %s (%s)\n' "$thread" "$(millions "$(total "$file")")" "$what"
done
echo "== words"
"$tool" "$model" "$work/mic.f32" "$work/system.f32" 1 --texts "$work/mic.txt" "$work/system.txt" \
  >"$work/live.txt" 2>/dev/null
cat "$work/mic.txt" "$work/system.txt" >"$work/spoken.txt"
cat "$work/cli-mic.txt" "$work/cli-system.txt" >"$work/cli.txt"
counted=$(sed -n 's/^wer: //p' "$work/app.txt")
live=$(sed -n 's/^wer: //p' "$work/live.txt")
echo "talvo under callgrind: $counted; live: $live; the command line: $("$tool" wer "$work/spoken.txt" "$work/cli.txt")"
app_calls=$(calls ps_process_raw "$work"/app.cg-*)
cli_calls=$(($(calls ps_process_raw "$work/cli-mic.cg") + $(calls ps_process_raw "$work/cli-system.cg")))
echo "calls to the decoder (ps_process_raw): talvo $app_calls, the command line $cli_calls"
grep ' lost$' "$work/app.txt" | sed 's/.*final segments, /talvo under callgrind: /'
if ! grep -q ' 0.00 s lost$' "$work/app.txt"; then
  echo "the count is NOT of the live decoding: audio lost under callgrind (a slower pace than $pace)" >&2
  exit 1
fi
if ((app_calls != cli_calls)) || [[ $counted != "$live" ]]; then
  echo "the count is NOT of the live decoding: other calls or words under callgrind (a faster pace than $pace)" >&2
  exit 1
fi

echo "== cycles (perf stat, the two-minute tracks)"
if ! perf stat -x, -e instructions:u,cycles:u true 2>&1 >/dev/null | grep -q '^[0-9]'; then
  echo "the processor's counters cannot be read here (perf stat: instructions and cycles not supported)"
  exit 0
fi
track_seconds=120
make_track "$here/speech-microphone.txt" mic
make_track "$here/speech-system.txt" system
perf stat -x, -e instructions:u,cycles:u -o "$work/app.perf" \
  "$tool" "$model" "$work/mic.f32" "$work/system.f32" 1 >/dev/null
: >"$work/cli.perf"
for track in mic system; do
  perf stat -x, -e instructions:u,cycles:u --append -o "$work/cli.perf" \
    pocketsphinx_continuous -infile "$work/$track-16k.wav" "${settings[@]}" >/dev/null
done
for event in instructions:u cycles:u; do
  ours=$(awk -F, -v e="$event" '$3 == e { s += $1 } END { print s + 0 }' "$work/app.perf")
  theirs=$(awk -F, -v e="$event" '$3 == e { s += $1 } END { print s + 0 }' "$work/cli.perf")
  echo "$event: talvo $(millions "$ours"), command line $(millions "$theirs"), $(ratio "$ours" "$theirs")"
done
