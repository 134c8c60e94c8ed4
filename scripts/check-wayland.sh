#!/usr/bin/env bash
# The program on the Wayland desktops that people run, with Qt's wayland
# platform: weston (its x11 backend inside Xvfb), GNOME's mutter (headless,
# on a virtual monitor) and KDE's kwin (its x11 backend inside Xvfb), each
# driven with real input by tests/wayland/wayland_test.py: one
# consultation, each information window opened and closed from the menu and
# brought to the front again from it, every title-bar button of every window
# clicked with the program still running after each, and the quit rule;
# then the window tests that need a window system on the same compositor
# (an information window minimised and chosen from the menu again). Each
# compositor gets a session bus and a display of its own. Reuses the ci
# build.
#
#   scripts/check-wayland.sh                 every compositor
#   scripts/check-wayland.sh mutter weston   those named
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    weston mutter kwin-wayland qt6-wayland wayland-utils xvfb xdotool x11-apps \
    python3-gi python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-daemon

if [ ! -f build/ci/CMakeCache.txt ]; then
    cmake --preset ci >/dev/null
fi
cmake --build --preset ci --target tarvelo window_test_support expected_tables_json info_windows_test

# Nothing of the desktop that this runs on: its own buses, its own displays.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR
TARVELO_VERSION=$(project_version)
export TARVELO_VERSION
# The build-time settings as plain files, for the stand-in browser.
export TARVELO_SETTINGS=$PWD/build/ci/tests/support/settings

compositors=("$@")
if [ ${#compositors[@]} -eq 0 ]; then
    compositors=(weston mutter kwin)
fi
failed=()
for compositor in "${compositors[@]}"; do
    echo "--- wayland on $compositor"
    # Debian's python3, which has pyatspi, not another one first in PATH.
    if ! timeout 300 dbus-run-session -- \
        scripts/with-display.sh \
        /usr/bin/python3 tests/wayland/wayland_test.py "$compositor" build/ci/app/tarvelo \
        build/ci/tests/expected/expected_tables.json build/ci/tests/ui/info_windows_test minimisedShownAgain; then
        failed+=("$compositor")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "wayland: failed on ${failed[*]}"
    exit 1
fi
