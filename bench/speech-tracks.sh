# The tracks of the speech benchmarks, sourced by speech-rtf.sh and
# speech-count.sh with $work the folder they go to and $track_seconds their
# length: English sentences made with espeak-ng, as 48 kHz float samples
# (<name>.f32, what the app is handed) and the same samples taken to 16 kHz
# 16-bit as the app takes them (<name>-16k.wav, what the command line reads),
# the sentences spoken in <name>.txt.

# One track: the sentences of a text file, each followed by a pause of 1.5 s,
# round and round as long as whole sentences fit in the track, then silence
# to its end. The sentences spoken go to <name>.txt.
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
      # -R: sox dithers the resampled sentence with a fresh random seed otherwise, so every run of this script
      # heard other audio and the error rates of the app and of the command line moved by several words.
      sox -R "$work/$name-raw.wav" -r 48000 -c 1 "$part" pad 0 1.5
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
  sox -R "${parts[@]}" "$work/$name-speech.wav"
  sox -R "$work/$name-speech.wav" "$work/$name.wav" pad 0 "$(awk -v t="$total" -v m="$track_seconds" 'BEGIN { print m - t }')"
  sox -R "$work/$name.wav" -t f32 "$work/$name.f32"
  # The command line's track is the app's samples taken to 16 kHz as the app takes them (swresample's
  # defaults, no dither): sox's own resampler changed the error rate by two points, and its dither,
  # noise in pauses that are silent to the last bit, the CPU by a tenth. +bitexact: the command line takes the
  # first 44 bytes for the WAV header and the rest for samples, and ffmpeg otherwise adds a 34-byte tag with its
  # version after the format, which the command line then heard as 17 samples before the track's own.
  ffmpeg -v error -nostdin -y -f f32le -ar 48000 -ac 1 -i "$work/$name.f32" -ar 16000 -c:a pcm_s16le \
    -fflags +bitexact "$work/$name-16k.wav"
}
