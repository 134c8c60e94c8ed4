#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test
# headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" googletest libgtest-dev

cmake --preset ci
cmake --build --preset ci
ctest --preset ci
