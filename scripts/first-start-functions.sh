#!/usr/bin/env bash
# Writes Talvo_Desk/main/first-start-functions.txt: the app's own functions that
# run while it starts, traced under callgrind on a display of its own (Xvfb)
# with a tray host, a private session bus, a sound server and private XDG
# folders, once on a first start (the onboarding window open) and once as it
# starts every day, and the compiled QML data of every view loaded. The release build
# links these first, side by side (Talvo_Desk/CMakeLists.txt): a start then
# touches a few hundred kilobytes of the binary instead of pages scattered
# over all of it, each of which the kernel maps with its neighbours.
# Run it again after a change to what the app does at start (the release
# test FirstStartLayout fails when too few of the names are left).
# Needs valgrind, Xvfb, trayer, dbus-launch, pulseaudio, pactl, nm.
#
#   scripts/first-start-functions.sh [build folder] [seconds per start]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
seconds=${2:-150}
app="$build/bin/talvo-desk"
[[ -x $app ]] || { echo "$app is missing: cmake --preset release && cmake --build --preset release" >&2; exit 2; }
for tool in valgrind Xvfb trayer dbus-launch pulseaudio pactl nm; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
app=$(readlink -f "$app")
list=Talvo_Desk/main/first-start-functions.txt

work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work/home XDG_RUNTIME_DIR=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"
chmod 700 "$HOME"
# shellcheck source=bench/private-desktop.sh
source bench/private-desktop.sh

# One start under callgrind, ended by SIGINT after the given seconds (the app
# quits on it and callgrind writes its counts). The QML engine's import log
# names every view it loads, whether or not any of its code runs: a view
# another one names is loaded with it.
trace() {
  QT_LOGGING_RULES=qt.qml.import.debug=true timeout -s INT "$seconds" valgrind --tool=callgrind --demangle=no \
    --dump-instr=no --dump-line=no --compress-strings=no --compress-pos=no --callgrind-out-file="$1" "$app" >"$1.log" 2>&1 || true
  [[ -s $1 ]] || { echo "callgrind wrote no $1:" >&2; cat "$1.log" >&2; exit 1; }
}
settings="$XDG_CONFIG_HOME/it.ostrelsrl.quenta.notes/settings.json"
rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
trace "$work/first.out"
rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -p "$(dirname "$settings")"
echo '{"format":1,"values":{"hasCompletedOnboarding":{"type":"bool","value":true}}}' >"$settings"
trace "$work/daily.out"

# The functions callgrind saw run in the app's own object ("ob=" names the
# object of the "fn=" lines after it; "'2" marks a recursion level). Valgrind
# names only the functions it finds in ".text": those already laid out in
# ".text.firststart" come as addresses, named here from the symbol table.
awk -v app="$app" '/^ob=/ { ours = (substr($0, 4) == app) } ours && /^fn=/ { name = substr($0, 4); sub(/\x272$/, "", name); print name }' \
  "$work/first.out" "$work/daily.out" | sort -u >"$work/seen"
{
  grep -v '^0x' "$work/seen" || true
  grep '^0x' "$work/seen" | addr2line -f -e "$app" | awk 'NR % 2 == 1'
} | sort -u >"$work/ran"
# Only names the binary defines as functions: callgrind also names code by address.
nm --defined-only "$app" | awk '$2 ~ /^[tTwW]$/ { print $1, $3 }' >"$work/symbols"
# With every other name of the same code: a constructor's or destructor's
# variants are one function under several names, and its section bears one.
awk 'NR == FNR { ran[$1] = 1; next } FNR == 1 { pass++ } pass == 1 && ($2 in ran) { at[$1] = 1 } pass == 2 && ($1 in at) { print $2 }' \
  "$work/ran" "$work/symbols" "$work/symbols" |
  # The C runtime's start code is compiled without a section per function.
  grep -vxE '_start|_init|_fini|frame_dummy|register_tm_clones|deregister_tm_clones|__do_global_dtors_aux' |
  sort -u >"$work/names"
# Under valgrind the app needs tens of seconds to show its windows.
if (($(wc -l <"$work/names") < 500)); then
  echo "only $(wc -l <"$work/names") functions: the app did not finish starting in $seconds s, give it more" >&2
  exit 1
fi
# The compiled data of every view loaded ("resolveType: qrc:/qt/qml/TalvoDesk/X.qml ..."), named as qmlcachegen
# names it: "_qt_qml_TalvoDesk_X_qml" after the length of that name.
{ grep -ho 'resolveType: qrc:/qt/qml/[A-Za-z0-9_/]*\.qml' "$work/first.out.log" "$work/daily.out.log" || true; } |
  sed 's|^resolveType: qrc:||; s|[/.]|_|g' | sort -u |
  while read -r unit; do echo "_ZN21QmlCacheGeneratedCode${#unit}${unit}7qmlDataE"; done | sort -u >"$work/units"
nm --defined-only "$app" | awk '{ print $3 }' | sort -u | comm -12 "$work/units" - >"$work/data"
if (($(wc -l <"$work/data") < $(wc -l <"$work/units"))); then
  echo "$(($(wc -l <"$work/units") - $(wc -l <"$work/data"))) of the views loaded have no compiled data in $app:" >&2
  comm -23 "$work/units" "$work/data" >&2
  exit 1
fi
{
  echo "# The app's functions that run at a first start and at an every-day start, and the compiled QML data of"
  echo "# the views loaded; made by scripts/first-start-functions.sh on $(git rev-parse --short HEAD), one name a line."
  sort -u "$work/names" "$work/data"
} >"$list"
echo "$list: $(wc -l <"$work/names") functions, $(wc -l <"$work/data") views' data"
