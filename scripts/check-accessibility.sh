#!/usr/bin/env bash
# Reads the program's windows through AT-SPI, as a screen reader does: the
# program on the xcb platform under Xvfb (Qt's accessibility is inactive on
# the headless platform), with a session bus and an accessibility bus of its
# own, and tests/accessibility/atspi_test.py walking its tree and running one
# consultation, with the symptoms and illnesses of tests/expected. Reuses the
# ci build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    python3-gi python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-daemon xvfb xdotool

if [ ! -f build/ci/CMakeCache.txt ]; then
    cmake --preset ci >/dev/null
fi
cmake --build --preset ci --target tarvelo expected_tables_json

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# Nothing of the desktop that this runs on: its own buses, its own display.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$runtime
TARVELO_VERSION=$(project_version)
export TARVELO_VERSION
# The browser setting, which the test's stand-in for the browser is named as.
TARVELO_BROWSER=$(cat build/ci/tests/support/settings/browser)
export TARVELO_BROWSER
# Debian's python3, which has pyatspi, not another one first in PATH.
timeout 300 dbus-run-session -- \
    scripts/with-display.sh \
    /usr/bin/python3 tests/accessibility/atspi_test.py build/ci/app/tarvelo build/ci/tests/expected/expected_tables.json
