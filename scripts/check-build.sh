#!/usr/bin/env bash
# The plain build: the ci preset (a debug build, warnings are errors) and
# every test of ctest's, core and windows, headless. The stages that run the
# windows (soak, memcheck, accessibility) build what they need of it again
# themselves, so that each of them also runs alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

