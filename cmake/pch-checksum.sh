#!/bin/sh
# Compiler launcher of the precompiled headers' own compiles:
#
#   pch-checksum.sh <source dir> <binary dir> <launcher> <compiler> <args...>
#
# where <launcher> is ccache with the project's settings but its base folder,
# which this sets: the source folder for every unit of the target but the
# header, none for the header.
#
# A precompiled header holds the absolute paths of the tree it was made in
# (and the compiler checks them when it reads one), so two checkouts of the
# same sources make two different files. ccache hashes that file into every
# unit that uses it, and no unit of one checkout would hit what another
# cached. Beside the header this writes "<header>.sum", which ccache hashes
# instead (pch_external_checksum): a digest of what the header was made of,
# the same in every checkout, namely the compile's arguments and every file it
# read, with the two folders named by placeholders. The header itself stays
# the tree's own: its compile runs without ccache's base folder, so that its
# absolute paths stay in its hash and another tree's header is never handed
# out here. Any other unit of the target is compiled as it comes.
set -eu
source_dir=$1
binary_dir=$2
shift 2

output=""
depfile=""
header=false
previous=""
for argument in "$@"; do
  case $previous in
    -o) output=$argument ;;
    -MF) depfile=$argument ;;
  esac
  case $argument in
    c++-header) header=true ;;
  esac
  previous=$argument
done
if ! $header || [ -z "$output" ] || [ -z "$depfile" ]; then
  export CCACHE_BASEDIR="$source_dir"
  exec "$@"
fi

# A stale digest beside a new header would be a lie; none makes ccache hash
# the header itself.
rm -f "$output.sum"
"$@"

# The folders as placeholders, literally (a path may hold regex characters).
placeholders() {
  awk -v binary="$binary_dir" -v source="$source_dir" '
    function swap(text, path, name,    at) {
      while ((at = index(text, path)) > 0)
        text = substr(text, 1, at - 1) name substr(text, at + length(path))
      return text
    }
    { print swap(swap($0, binary, "<binary>"), source, "<source>") }'
}

digest() {
  printf '%s\n' "$@" | placeholders
  # The depfile: "target: first second \" and a line per further file.
  # shellcheck disable=SC2046 # one word per file: the paths hold no spaces
  sha256sum $(sed -e '1s/^[^:]*://' -e 's/\\$//' "$depfile") | placeholders
}

# Without a digest ccache hashes the header: slower across checkouts, never wrong.
if sums=$(digest "$@"); then
  printf '%s\n' "$sums" | sha256sum | cut -d' ' -f1 >"$output.sum.tmp"
  mv "$output.sum.tmp" "$output.sum"
fi
