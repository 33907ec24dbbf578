#!/usr/bin/env bash
# Fails when the app's binary no longer keeps its start's code and views' data
# side by side: when too few of the names in the list are still in the code
# (the list wants making again: scripts/first-start-functions.sh), or when the
# names that are there were not placed between the bounds the linker script
# marks (the script was not applied, or the sections it names changed).
#
#   check-first-start-layout.sh <app binary> <list of names>
set -euo pipefail
app=$1
list=$2

# The bounds the linker script marks around the listed code and data.
declare -A bound
while read -r address _ name; do
  if [[ $name == talvo_first_start_* ]]; then bound[$name]=$((16#$address)); fi
done < <(nm "$app")
for name in talvo_first_start_code_begin talvo_first_start_code_end talvo_first_start_data_begin \
  talvo_first_start_data_end; do
  [[ -n ${bound[$name]:-} ]] || { echo "$app has no symbol $name: linked without the first-start linker script" >&2; exit 1; }
done
codeStart=${bound[talvo_first_start_code_begin]} codeEnd=${bound[talvo_first_start_code_end]}
dataStart=${bound[talvo_first_start_data_begin]} dataEnd=${bound[talvo_first_start_data_end]}

listed=0 found=0 placed=0
declare -A wanted
while read -r name; do
  [[ -z $name || $name == \#* ]] && continue
  wanted[$name]=1
  listed=$((listed + 1))
done <"$list"
# A local function may be defined by several units (one copy each): the name
# is placed when one of its copies is.
declare -A seen inside
while read -r address _ name; do
  [[ -n ${wanted[$name]:-} ]] || continue
  if [[ -z ${seen[$name]:-} ]]; then
    seen[$name]=1
    found=$((found + 1))
  fi
  a=$((16#$address))
  if [[ -z ${inside[$name]:-} ]] && { ((a >= codeStart && a < codeEnd)) || ((a >= dataStart && a < dataEnd)); }; then
    inside[$name]=1
    placed=$((placed + 1))
  fi
done < <(nm --defined-only "$app")

echo "$listed names in the list, $found in the program, $placed in the first-start group"
if ((found * 10 < listed * 9)); then
  echo "Fewer than 90% of the names are still in the program: make the list again with scripts/first-start-functions.sh" >&2
  exit 1
fi
if ((placed < found)); then
  echo "$((found - placed)) names of the program are outside the first-start group" >&2
  exit 1
fi
