#!/usr/bin/env bash
# Builds the program's windows a second time with build-time settings full
# of what C++ must escape (quotes, backslashes, non-ASCII letters, a browser
# name with blanks and a dollar sign) and runs the bad-input test on them:
# each value must be shown, and the browser started, exactly as given.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset odd-settings >/dev/null
cmake --build --preset odd-settings --target bad_input_test
ctest --preset odd-settings
