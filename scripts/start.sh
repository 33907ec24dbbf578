#!/usr/bin/env bash
# Installs what is missing, builds the app (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target talvo-desk
# The browser hands the sign-in back through the "quenta-notes:" scheme: register
# this build as its handler for the user (skipped where the desktop tools are absent).
if command -v xdg-mime >/dev/null 2>&1; then
  applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  mkdir -p "$applications"
  sed "s|^Exec=talvo-desk|Exec=$PWD/build/release/bin/talvo-desk|" Talvo_Desk/resources/talvo-desk.desktop \
    >"$applications/talvo-desk.desktop"
  xdg-mime default talvo-desk.desktop x-scheme-handler/quenta-notes || true
fi
exec ./build/release/bin/talvo-desk "$@"
