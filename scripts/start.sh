#!/usr/bin/env bash
# Installs what is missing, builds the app (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target talvo-desk
exec ./build/release/bin/talvo-desk "$@"
