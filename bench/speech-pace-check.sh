#!/bin/sh
# Checks `talvo_bench_speech pace`: it hands on exactly the samples after a
# 44-byte WAV header, the last piece short or none at all, and refuses a file
# too short for a header. The command line it feeds takes every byte it is
# given for a sample, so one byte of the header or one piece lost or doubled
# would change what it hears (the benchmark once fed it 17 samples of a
# header).
#
#   speech-pace-check.sh <talvo_bench_speech>
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 16 kHz mono 16-bit header, then $1 bytes of noise.
wav() {
  printf 'RIFF\000\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\200\076\000\000\000\175\000\000\002\000\020\000data\000\000\000\000'
  head -c "$1" /dev/urandom
}

# Whole pieces of 20 ms (640 bytes), a short last one, a single byte, none.
for bytes in 3200 5001 1 0; do
  wav "$bytes" >"$work/track.wav"
  tail -c +45 "$work/track.wav" >"$work/expected"
  "$tool" pace "$work/track.wav" 1000 >"$work/paced"
  cmp "$work/expected" "$work/paced" || { echo "pace: $bytes bytes after the header not handed on as they are" >&2; exit 1; }
done

# Too short for a header, or a header without a rate: refused, nothing
# written (a rate of 0 would make pieces of no bytes, and no end).
head -c 20 /dev/urandom >"$work/short.wav"
printf 'RIFF\000\000\000\000WAVEfmt \020\000\000\000\001\000\001\000\000\000\000\000\000\000\000\000\002\000\020\000data\000\000\000\000' \
  >"$work/no-rate.wav"
head -c 640 /dev/urandom >>"$work/no-rate.wav"
for file in short no-rate; do
  status=0
  "$tool" pace "$work/$file.wav" >"$work/paced" 2>/dev/null || status=$?
  [ "$status" -eq 2 ] || { echo "pace: $file.wav gave status $status, not 2" >&2; exit 1; }
  [ ! -s "$work/paced" ] || { echo "pace: wrote something for $file.wav" >&2; exit 1; }
done
echo "pace: ok"
