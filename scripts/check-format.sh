#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it (the
# project's .clang-format), or has a line longer than 120 columns.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.h.in')
else
  mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -print)
fi
((${#files[@]})) || exit 0
cxx=()
for f in "${files[@]}"; do [[ $f == *.in ]] || cxx+=("$f"); done
# On every core: one clang-format over the 2,300 files takes a core 13 s.
printf '%s\0' "${cxx[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run --Werror
long=$(perl -CSD -ne 'print "$ARGV:$.: ", length($_) - 1, " columns\n" if length($_) - 1 > 120; close ARGV if eof' "${files[@]}")
if [[ -n $long ]]; then
  echo "Lines longer than 120 columns:" >&2
  echo "$long" >&2
  exit 1
fi
