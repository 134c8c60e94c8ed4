#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}"

cmake --preset release
cmake --build --preset release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display to show the window on; start it in a virtual one with: xvfb-run ./run.sh" >&2
    exit 1
fi
exec build/release/app/tarvelo
