#!/usr/bin/env bash
# The program for Windows: Qt built for Windows from the Debian source package
# of this release (cached between runs), the program and every test
# cross-built with mingw-w64, warnings are errors, and the tests run under
# wine on Xvfb, the window tests on Qt's windows platform as the program
# runs for its users; then the installer, installed, started and removed
# under wine.
#
# TARVELO_WINDOWS_CACHE names another cache (default
# ~/.cache/tarvelo/windows), e.g. to time a build from nothing;
# TARVELO_WINDOWS_JOBS the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows.sh

fail() {
    echo "windows: $*" >&2
    exit 1
}

need_packages "${WINDOWS_PACKAGES[@]}"
ensure_windows_qt
ensure_windows_gtest

build=build/windows
configure_windows "$build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh"
# Wine first: the build runs one of its programs (the expected tables for
# the tests in Python) through the same emulator.
trap stop_wine EXIT
start_wine "$build/wine"
# The default browser of the prefix: a program looked up on PATH, where the
# tests put their stand-in for it (tests/support/CMakeLists.txt names it).
for scheme in http https; do
    wine reg add "HKCR\\$scheme\\shell\\open\\command" /ve /d 'tarvelo-default-browser.exe "%1"' /f >/dev/null
done
cmake --build "$build" --parallel "$WINDOWS_JOBS"

# Qt logs to the debugger, not to standard error, when it finds no console.
export QT_FORCE_STDERR_LOGGING=1
# The offscreen platform on Windows reads fonts from one folder only (the
# real program that bad_input_test starts runs on it).
mkdir -p "$build/fonts"
cp "$(liberation_dir)"/LiberationSans-*.ttf "$build/fonts/"
QT_QPA_FONTDIR=$(windows_path "$build/fonts")
export QT_QPA_FONTDIR

# The window tests run on Qt's windows platform (tests/CMakeLists.txt), on
# a desktop of their own: wine's virtual desktop, one window of the X
# display, inside which wine frames, places, activates and focuses the
# windows itself, as Windows does. On the bare display wine would leave that
# to an X window manager, and without one it waits up to two seconds at
# every window hidden for one to answer. A window kept open there keeps the
# desktop for the whole run; the programs after the tests (the installer's)
# are back on the display's own.
tests_desktop=tarvelo-tests
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$tests_desktop" /d 1280x1024 /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$tests_desktop" /f >/dev/null
wine notepad.exe </dev/null >/dev/null 2>&1 &
keep_desktop=$!
echo "windows: the window tests on Qt's windows platform, in wine's desktop $tests_desktop"
offscreen=$(cat "$build/offscreen-under-wine.txt")
if [ -n "$offscreen" ]; then
    echo "windows: on offscreen instead, since this Qt's windows platform closes a drop-down's list as it first opens under wine (tests/CMakeLists.txt): $offscreen"
fi

# Left out, each for its reason: fits_test_desktop_font runs the windows
# under qt6ct, a Linux desktop's theme plugin that Windows has no
# counterpart of. soak_test stalls under wine (its runs of 200 and 500
# actions passed in seconds, of 1000 and more none within Qt Test's five
# minutes, idle meanwhile); until that is understood it runs on Linux
# alone, in the soak stage. The AT-SPI test is no ctest test (check-accessibility.sh
# reads the program through Linux's accessibility bus), so there is nothing
# to leave out.
echo "windows: left out: fits_test_desktop_font (it runs under qt6ct, a Linux desktop's theme plugin)"
echo "windows: left out: soak_test (it stalls under wine; it runs on Linux, in the soak stage)"
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$WINDOWS_JOBS" \
    -E '^(fits_test_desktop_font|soak_test)$' || status=$?
kill "$keep_desktop" 2>/dev/null || true
wait "$keep_desktop" 2>/dev/null || true
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null
[ "$status" -eq 0 ] || fail "ctest failed under wine (exit $status)"

# The installer and the zip, as the release makes them.
dist=$build/dist
scripts/build-windows.sh "$dist"
version=$(project_version)
setup=$dist/tarvelo-$version-setup.exe
zip=$dist/tarvelo-$version-windows-x64.zip
[ -f "$setup" ] && [ -f "$zip" ] || fail "build-windows.sh made no installer or no zip in $dist"

# From here on the programs start as a user's do: nothing but their own
# folder to find Qt and the runtime in.
unset WINEPATH
# wine_dir NAME: the host's path of the folder that %NAME% names.
wine_dir() {
    local dir
    dir=$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r\n')
    winepath -u "$dir" 2>/dev/null | sed 's|/$||'
}
install_dir=$(wine_dir LOCALAPPDATA)/Programs/tarvelo
shortcut="$(wine_dir APPDATA)/Microsoft/Windows/Start Menu/Programs/тарвело.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\tarvelo'
rm -rf "$install_dir" "$shortcut"

echo "windows: the installer, silently, as a user without administrator rights"
timeout 120 wine "$setup" /S
[ -f "$install_dir/tarvelo.exe" ] || fail "the installer put no tarvelo.exe into $install_dir"
# Every file of the zip, and the uninstaller besides.
diff <(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^tarvelo/||' | LC_ALL=C sort) \
    <(cd "$install_dir" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | LC_ALL=C sort) ||
    fail "the installer and the zip hold different files"
[ -f "$install_dir/uninstall.exe" ] || fail "the installer wrote no uninstaller"
[ -f "$shortcut" ] || fail "the installer made no Start-menu entry"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "the installer left no entry in the list of installed programs"

echo "windows: the Start-menu entry starts the program"
# The installed program, as the host sees it: wine names each process by
# its Windows path.
program_pid() { pgrep -f '^C:.users.[^ ]*.AppData.Local.Programs.tarvelo.tarvelo\.exe' | head -1; }
timeout 30 wine start /unix "$(realpath "$shortcut")"
for _ in $(seq 100); do
    [ -n "$(program_pid)" ] && break
    sleep 0.2
done
[ -n "$(program_pid)" ] || fail "the Start-menu entry started no tarvelo.exe"
# Still running a moment later: it found its Qt and its platform plugin.
sleep 3
pid=$(program_pid)
[ -n "$pid" ] || fail "tarvelo.exe from the Start menu ended at once"
# Closed as a user closes it, then waited for. Debian 13's wine (10) asks
# only one of the process's windows to close, which may be one of Qt's
# hidden ones: there the program is ended by force, and the stage says so.
# (That closing the window ends the program is the window tests' to show.)
timeout 30 wine taskkill /im tarvelo.exe >/dev/null 2>&1 || true
ended() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}
if ! ended; then
    echo "windows: $(wine --version) did not have tarvelo.exe close its window; ending it by force"
    timeout 30 wine taskkill /f /im tarvelo.exe >/dev/null 2>&1 || true
    if ! ended; then
        kill "$pid"
        fail "tarvelo.exe did not end when asked"
    fi
fi

echo "windows: the uninstaller removes every file"
# It copies itself elsewhere and returns at once; its copy does the work.
timeout 60 wine "$install_dir/uninstall.exe" /S
for _ in $(seq 150); do
    [ -e "$install_dir" ] || break
    sleep 0.2
done
if [ -e "$install_dir" ]; then
    find "$install_dir" >&2
    fail "the uninstaller left files behind"
fi
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
! wine reg query "$uninstall_key" >/dev/null 2>&1 ||
    fail "the uninstaller left the entry in the list of installed programs"
echo "windows: installed, started from the Start menu and removed again"
