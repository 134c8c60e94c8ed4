#!/usr/bin/env bash
# The program for Windows: Qt built for Windows from the Debian source package
# of this release (cached between runs), the program and every test
# cross-built with mingw-w64, warnings are errors, and the tests run under
# wine on Xvfb, with the offscreen platform as on Linux; then the installer,
# installed, started and removed under wine.
#
# TARVELO_WINDOWS_CACHE names another cache (default
# /var/cache/tarvelo-windows-qt), e.g. to time a build from nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows.sh

need_packages "${WINDOWS_PACKAGES[@]}"
ensure_windows_qt
ensure_windows_gtest

build=build/windows
configure_windows "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh"
cmake --build "$build"

trap stop_wine EXIT
start_wine "$build/wine"
# Qt logs to the debugger, not to standard error, when it finds no console.
export QT_FORCE_STDERR_LOGGING=1
# The offscreen platform on Windows reads fonts from one folder only.
mkdir -p "$build/fonts"
cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$build/fonts/"
QT_QPA_FONTDIR=$(windows_path "$build/fonts")
export QT_QPA_FONTDIR

# Left out, each for its reason: fits_test_desktop_font runs the windows
# under qt6ct, a Linux desktop's theme plugin. The soak has a stage of its
# own on Linux; here it runs too, since it is the one long test of input.
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" \
    -E '^fits_test_desktop_font$'
