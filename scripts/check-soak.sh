#!/usr/bin/env bash
# The soak: tens of thousands of random real user events on the windows,
# each checked against the consultation driven directly. Prints its seed
# (TARVELO_SOAK_SEED=N replays a run) and its figures. Reuses the ci build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset ci >/dev/null
cmake --build --preset ci --target soak_test
ctest --preset soak
