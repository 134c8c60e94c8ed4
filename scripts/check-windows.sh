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

# Left out: fits_test_desktop_font runs the windows under qt6ct, a Linux
# desktop's theme plugin that Windows has no counterpart of. The soak runs
# here too, on the windows platform, as many actions as on Linux. The AT-SPI
# test is no ctest test (check-accessibility.sh reads the program through
# Linux's accessibility bus), so there is nothing to leave out.
echo "windows: left out: fits_test_desktop_font (it runs under qt6ct, a Linux desktop's theme plugin)"
status=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$WINDOWS_JOBS" \
    -E '^fits_test_desktop_font$' || status=$?

# The information windows opened from the menu and hidden by their OK, 300
# rounds, on the windows platform with wine's log of every exception raised
# in the process (+seh), kept in the build tree. Every code is counted; one
# of the error or warning classes (8xxxxxxx, Cxxxxxxx: an access violation,
# a corrupt heap, a breakpoint) fails the stage. The rest are what a
# program raises to be caught: debugger text (40010006), a thread's name
# (406d1388), an RPC call's status (6ba).
cycles_log=$build/menu-cycles-seh.log
echo "windows: 300 menu cycles under wine's exception log ($cycles_log)"
cycles_status=0
WINEDEBUG=+seh QT_QPA_PLATFORM=windows TARVELO_MENU_CYCLES=300 \
    timeout 900 scripts/wine-run.sh "$build/info_windows_test.exe" menuCycles \
    </dev/null >"$cycles_log" 2>&1 || cycles_status=$?
kill "$keep_desktop" 2>/dev/null || true
wait "$keep_desktop" 2>/dev/null || true
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null
[ "$status" -eq 0 ] || fail "ctest failed under wine (exit $status)"
exceptions=$({ grep -o 'dispatch_exception code=[0-9a-fA-F]*' "$cycles_log" || true; } | sed 's/.*code=//' | sort | uniq -c)
echo "windows: menu cycles' exceptions (count, code): $(printf '%s' "${exceptions:-none}" | tr -s ' \n' ' ')"
if [ "$cycles_status" -ne 0 ] || ! grep -q '^PASS   : InfoWindowsTest::menuCycles()' "$cycles_log"; then
    grep -v ':seh:' "$cycles_log" | tail -40 >&2 || true
    fail "the menu cycles failed (exit $cycles_status); the whole log: $cycles_log"
fi
unexpected=$(echo "$exceptions" | awk 'NF == 2 && length($2) == 8 && $2 ~ /^[89a-fA-F]/')
if [ -n "$unexpected" ]; then
    grep -B2 -A8 -m5 -E "dispatch_exception code=($(echo "$unexpected" | awk '{print $2}' | paste -sd '|'))" "$cycles_log" >&2 || true
    fail "the menu cycles raised errors: $unexpected; the whole log: $cycles_log"
fi

# The installer and the zip, as the release makes them.
dist=$build/dist
scripts/build-windows.sh "$dist"
version=$(project_version)
setup=$dist/tarvelo-$version-setup.exe
zip=$dist/tarvelo-$version-windows-x64.zip
[ -f "$setup" ] && [ -f "$zip" ] || fail "build-windows.sh made no installer or no zip in $dist"

# Windows starts a console program with a console window beside it: the
# program must be a GUI one (subsystem 2 in its PE header).
subsystem=$(${WINDOWS_TRIPLET}-objdump -p "$build/tarvelo.exe" | sed -n 's/^Subsystem[[:space:]]*//p')
case $subsystem in
*"(Windows GUI)"*) ;;
*) fail "tarvelo.exe is not a Windows GUI program: its PE header's subsystem is '${subsystem:-none}'" ;;
esac

# From here on the programs start as a user's do: nothing but their own
# folder to find Qt and the runtime in.
unset WINEPATH
# wine_dir NAME: the host's path of the folder that %NAME% names; what wine
# printed is checked before it is used.
wine_dir() {
    local dir host
    dir=$(timeout 60 wine cmd /c "echo %$1%" </dev/null 2>/dev/null | tr -d '\r\n')
    case $dir in
    [A-Za-z]:\\*) ;;
    *) fail "wine gave no folder for %$1%: it printed '$dir'" ;;
    esac
    host=$(winepath -u "$dir" 2>/dev/null | sed 's|/$||')
    [ -d "$host" ] || fail "%$1% is '$dir', which winepath gave as '$host', no folder"
    printf '%s' "$host"
}
localappdata=$(wine_dir LOCALAPPDATA)
appdata=$(wine_dir APPDATA)
install_dir=$localappdata/Programs/tarvelo
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/тарвело.lnk"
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

# The entry in the list of installed programs, read back from the registry
# (exported as UTF-16, which no console code page can garble) and compared
# with the settings that the release build was configured with.
echo "windows: the entry in the list of installed programs"
# uninstall_entry: the entry as UTF-8 text, or nothing when there is none.
uninstall_entry() {
    local exported=$build/uninstall-entry.reg
    rm -f "$exported"
    timeout 60 wine reg export "$uninstall_key" "$(windows_path "$exported")" /y >/dev/null 2>&1 </dev/null || true
    [ -s "$exported" ] || return 0
    iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' || echo "(an export that is no UTF-16: $exported)"
}
entry=$(uninstall_entry)
[ -n "$entry" ] || fail "the installer left no entry in the list of installed programs ($uninstall_key)"
release_setting() { build_setting build/windows-release "$1"; }
windows_install_dir=$(winepath -w "$install_dir" 2>/dev/null)
expect_value() {
    local name=$1 wanted=$2 seen
    seen=$(printf '%s\n' "$entry" | sed -n "s/^\"$name\"=//p")
    [ "$seen" = "$wanted" ] ||
        fail "the uninstall entry's $name is ${seen:-missing}, not $wanted; the entry: $entry"
}
reg_text() {
    local text=${1//\\/\\\\}
    printf '"%s"' "${text//\"/\\\"}"
}
expect_value DisplayName "$(reg_text "тарвело")"
expect_value DisplayVersion "$(reg_text "$version")"
expect_value Publisher "$(reg_text "$(release_setting AUTHOR)")"
expect_value URLInfoAbout "$(reg_text "$(release_setting SITE_ADDRESS)")"
expect_value URLUpdateInfo "$(reg_text "$(release_setting DOWNLOAD_HOST)/index.html")"
expect_value Contact "$(reg_text "$(release_setting EMAIL)")"
expect_value DisplayIcon "$(reg_text "$windows_install_dir\\tarvelo.exe")"
size=$(printf '%s\n' "$entry" | sed -n 's/^"EstimatedSize"=dword://p')
installed_kib=$(du -sk --apparent-size "$install_dir" | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -gt $((installed_kib / 2)) ] && [ $((16#$size)) -le $((installed_kib * 2)) ] ||
    fail "the uninstall entry's EstimatedSize is ${size:-missing} (hex KiB), the folder holds $installed_kib KiB"

echo "windows: the Start-menu entry starts the program"
# The program is watched through its window, by the title that the main
# window has: asked of wine itself, which sees this prefix's windows alone.
window_tool=$(windows_path "$build/installed_window.exe")
title_hex=$(printf '%s' "тарвело $version" | od -An -tx1 | tr -d ' \n')
timeout 30 wine start /unix "$(realpath "$shortcut")"
timeout 90 wine "$window_tool" wait "$title_hex" 60 </dev/null ||
    fail "the Start-menu entry showed no main window; this prefix's processes: $(wine_pids . | xargs -r ps -o pid=,args= -p)"
# Closed as a user closes it, by the main window's close request, and
# waited for: the program ends, with status 0.
timeout 90 wine "$window_tool" close "$title_hex" 60 </dev/null ||
    fail "tarvelo.exe did not end with status 0 when its main window was closed"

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
[ -z "$(uninstall_entry)" ] || fail "the uninstaller left the entry in the list of installed programs"
echo "windows: installed, started from the Start menu and removed again"
