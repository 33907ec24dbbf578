#!/usr/bin/env bash
# Installs every Debian 12 package the build, the app and the tests need.
# Idempotent: when everything is present it only checks and returns; it runs
# `apt-get update` only when something is missing.
#
#   scripts/install-deps.sh [all|build|rest]
#
# `build` installs only what configuring and building need, `rest` what only
# running the app and the tests needs, so that a fresh machine can build
# while the rest goes in (scripts/test.sh); `all` (the default) both.
set -euo pipefail

which=${1:-all}
case $which in
all | build | rest) ;;
*)
  echo "usage: install-deps.sh [all|build|rest]" >&2
  exit 2
  ;;
esac

build_packages=(
  # toolchain: GCC builds the app as it ships; Clang, with its sanitizers' runtime, builds the
  # sanitized tests in less time; lld links the large sanitized test programs; llvm-14 holds the
  # symbolizer through which the sanitizers name a report's functions (the leak suppressions
  # match those names)
  g++ clang-14 libclang-rt-14-dev llvm-14 lld cmake ninja-build ccache pkg-config clang-format git
  # Qt 6 and QCoro
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins libqt6opengl6-dev
  qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtqml-models
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qt-labs-platform qml6-module-qtcore
  # the SVG icon engine: the design's symbols are the icon theme's SVG icons
  libqt6svg6
  qcoro-qt6-dev
  # libraries
  libboost-json1.81-dev libsqlite3-dev libpulse-dev libpipewire-0.3-dev
  libavcodec-dev libavformat-dev libavutil-dev libswresample-dev
  libpocketsphinx-dev
  # the speech models' archives (opened when a model is installed)
  libarchive-dev
  qtkeychain-qt6-dev libical-dev libx11-dev libxcb1-dev libsystemd-dev libicu-dev
  # the inline Markdown reader; the named time zones of the system database
  libmd4c-dev tzdata
  # the test and benchmark frameworks
  googletest libgmock-dev libgtest-dev libcpp-httplib-dev libbenchmark-dev
  # the calendar service's client library
  libecal2.0-dev
)

# What the app and the tests start or read while they run, and nothing builds.
rest_packages=(
  # the English speech model, the sound servers and the tools that make and read the tests' audio
  pocketsphinx-en-us
  pulseaudio pulseaudio-utils sox espeak-ng ffmpeg dbus dbus-x11
  pipewire pipewire-bin wireplumber time
  # the store's kill loop stops a writer at a chosen write inside a checkpoint
  strace
  # the PDF export's tests read the written file's pages and text
  poppler-utils
  # the login item's tests check the autostart entry it writes
  desktop-file-utils
  # the Secret Service behind the keychain (QtKeychain loads libsecret at run time)
  libsecret-1-0 gnome-keyring
  # the pocketsphinx command-line tool, for the speech benchmark
  pocketsphinx
  # a display of the tests' own for the global shortcuts and the tray: X server, key presses,
  # a tray host, screenshots
  xvfb xauth xdotool trayer x11-apps
  # tray icons and fonts for the running app
  adwaita-icon-theme fonts-dejavu-core
  # Qt's own texts in Italian (the save dialog, its overwrite question, a message box's buttons)
  qt6-translations-l10n
  # the browser hand-off of sign-in (xdg-open) and the scheme registration (xdg-mime)
  xdg-utils
  # the desktop's calendar service and, for its tests, a CalDAV server on loopback
  evolution-data-server radicale
  # the notes panel's window tests: a window manager that keeps _NET_WM_STATE, and the
  # tool that reads window properties
  openbox x11-utils
)

packages=()
if [[ $which != rest ]]; then packages+=("${build_packages[@]}"); fi
if [[ $which != build ]]; then packages+=("${rest_packages[@]}"); fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  [[ "$status" == ii* ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# apt's and dpkg's own output (some 2,500 lines for a fresh system) goes to a
# log, shown only when a step fails; what is shown is apt's progress, read
# from its status descriptor, in steps of ten percent.
log=$(mktemp "${TMPDIR:-/tmp}/talvo-install-deps.XXXXXX")
failed() {
  echo "install-deps: $1 failed; apt's output follows (also in $log):" >&2
  cat "$log" >&2
  exit 1
}
# Reads apt's status lines ("dlstatus:<n>:<percent>:<what>", "pmstatus:<package>:<percent>:<what>") and
# prints a line each time the download or the installation passes the next tenth.
progress() {
  local kind rest percent what shown_dl=-1 shown_pm=-1 step
  while IFS=: read -r kind rest; do
    percent=${rest#*:}
    what=${percent#*:}
    percent=${percent%%:*}
    percent=${percent%%.*}
    [[ $percent =~ ^[0-9]+$ ]] || continue
    step=$((percent / 10 * 10))
    case $kind in
    dlstatus)
      if ((step > shown_dl)); then
        shown_dl=$step
        echo "  downloading: $step%"
      fi
      ;;
    pmstatus)
      if ((step > shown_pm)); then
        shown_pm=$step
        echo "  installing: $step% ($what)"
      fi
      ;;
    esac
  done
}
echo "Installing what is missing (${#missing[@]} packages): ${missing[*]}"
echo "  reading the package lists"
"${sudo_cmd[@]}" apt-get update -q >>"$log" 2>&1 || failed "apt-get update"
# A machine made only to build and test (CI: TALVO_DPKG_UNSAFE_IO=1) need not
# have each unpacked file synced to disk; elsewhere dpkg keeps its safe writes.
dpkg_options=()
if [[ -n ${TALVO_DPKG_UNSAFE_IO:-} ]]; then dpkg_options=(-o Dpkg::Options::=--force-unsafe-io); fi
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends -o APT::Status-Fd=3 "${dpkg_options[@]}" "${missing[@]}" \
  3>&1 >>"$log" 2>&1 | progress || failed "apt-get install"
echo "Installed ${#missing[@]} packages (apt's output: $log)"
