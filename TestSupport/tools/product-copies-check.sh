#!/bin/sh
# Fails when a test program would run a test unit's copy of a function that
# the product compiles too. An optimized build compiles the test units at a
# lower level than the product and loads the product's libraries first, so
# that the linker keeps the product's copy of every inline or template
# function both compile (TalvoModule.cmake, talvo_link_product_first); this
# reads the symbols of the libraries, the test units and the linked program,
# and for each such function whose two copies differ in size finds which one
# the program holds.
#
#   product-copies-check.sh <program> <library.a>... -- <test unit.o>...
set -eu
program=$1
shift
libraries=""
while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
  libraries="$libraries $1"
  shift
done
[ "$#" -gt 0 ] && shift
# CTest passes the units as one argument, separated by semicolons.
units=""
for unit in "$@"; do units="$units;$unit"; done
saved_ifs=$IFS
IFS=';'
set -f
# shellcheck disable=SC2086
set -- ${units#;}
set +f
IFS=$saved_ifs
if [ -z "$libraries" ] || [ "$#" -eq 0 ]; then
  echo "usage: product-copies-check.sh <program> <library.a>... -- <test unit.o>..." >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Weak definitions (W): inline and template functions, one COMDAT group each.
weak() { nm -S --defined-only "$@" | awk 'NF == 4 && $3 == "W" { print $4, $2 }'; }
# shellcheck disable=SC2086
weak $libraries >"$work/product"
weak "$@" >"$work/tests"
weak "$program" >"$work/program"

awk -v program="$program" '
  function note(table, name, size) {
    if (!(name in table)) table[name] = size
    else if (table[name] != size) table[name] = "several"
  }
  FILENAME ~ /product$/ { note(product, $1, $2); next }
  FILENAME ~ /tests$/ { note(tests, $1, $2); next }
  { note(linked, $1, $2) }
  END {
    compared = 0; wrong = 0
    for (name in product) {
      p = product[name]
      if (p == "several" || !(name in tests) || tests[name] == "several" || tests[name] == p || !(name in linked))
        continue
      compared++
      if (linked[name] == tests[name]) {
        wrong++
        if (wrong <= 10) print "the test unit'"'"'s copy: " name > "/dev/stderr"
      }
    }
    if (compared == 0) {
      print program ": no function that both the product and the test units compile with different code; nothing to tell apart" > "/dev/stderr"
      exit 1
    }
    if (wrong > 0) {
      print program ": " wrong " of " compared " functions compiled by both run the test units'"'"' copy" > "/dev/stderr"
      exit 1
    }
    print program ": the product'"'"'s copy of all " compared " functions compiled by both"
  }' "$work/product" "$work/tests" "$work/program"
