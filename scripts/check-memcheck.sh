#!/usr/bin/env bash
# Runs valgrind's memcheck on the window tests that drive a whole consultation
# and every window, and on the real program shown on a virtual display with a
# window manager and closed as a user closes it. No error and no definitely
# or indirectly lost block may be reported; reports inside system libraries
# are suppressed by tests/sanitizers/valgrind.supp, each entry with its
# reason.
#
# Everything here runs as on a desktop, yet on nothing of the machine's own
# desktop: a session bus, a runtime directory and a display of its own,
# started here and stopped on the way out. Qt on xcb connects to the session
# bus to look for the accessibility bus; without one, libdbus tries to start a
# bus through dbus-launch, which loses memory where dbus-launch is missing and
# leaves a bus running where it is there: the outcome would depend on the
# machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" valgrind xvfb openbox wmctrl dbus-daemon

tests=(main_window_test menu_test info_windows_test)
cmake --preset ci >/dev/null
cmake --build --preset ci --target tarvelo "${tests[@]}"

logs=build/ci/memcheck
rm -rf "$logs"
mkdir -p "$logs"
memcheck=(
    valgrind --tool=memcheck --leak-check=full
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect
    --error-exitcode=1 --child-silent-after-fork=yes --num-callers=40
    --suppressions="$PWD/tests/sanitizers/valgrind.supp" --gen-suppressions=all
)

# On the way out, what this script started and has not yet waited for is
# stopped, by its process id.
declare -A running
stop_running() {
    local pid
    for pid in "${!running[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
runtime=$(mktemp -d)
trap 'stop_running; rm -rf "$runtime"' EXIT

# wait_for_file FILE WHAT LOG PID: waits for FILE to be written by the
# process PID just started, for as long as that process runs (two minutes
# at most, against a hang); fails with LOG when it is not written.
wait_for_file() {
    for _ in $(seq 1200); do
        [ -s "$1" ] && return 0
        kill -0 "$4" 2>/dev/null || break
        sleep 0.1
    done
    cat "$3" >&2
    if kill -0 "$4" 2>/dev/null; then
        echo "memcheck: $2 wrote nothing to $1 within 120 s" >&2
    else
        echo "memcheck: $2 ended before it wrote $1" >&2
    fi
    exit 1
}

unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$runtime
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$logs/bus" >"$logs/dbus.log" 2>&1 &
running[$!]=1
wait_for_file "$logs/bus" "the session bus" "$logs/dbus.log" $!
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$logs/bus")
export DBUS_SESSION_BUS_ADDRESS

# The window tests run side by side, headless.
declare -A test_pid
for test in "${tests[@]}"; do
    QT_QPA_PLATFORM=offscreen timeout --kill-after=10 900 "${memcheck[@]}" --log-file="$logs/$test.valgrind" \
        "build/ci/tests/ui/$test" >"$logs/$test.out" 2>&1 &
    test_pid[$test]=$!
    running[$!]=1
done

# The program itself on a virtual display, with a window manager that gives
# it a title bar and closes it as the user's click on the close button does.
title="тарвело $(project_version)"
# -noreset: Xvfb otherwise resets when its last client leaves (a probe of
# the waits below) and refuses the next one meanwhile.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
xvfb=$!
running[$xvfb]=1
wait_for_file "$logs/display" "Xvfb" "$logs/xvfb.log" $xvfb
export DISPLAY=":$(head -n 1 "$logs/display")"
openbox >"$logs/openbox.log" 2>&1 &
window_manager=$!
running[$window_manager]=1
# The window manager up, named on the display, before the program maps its
# window: that it lists the window, and closes it, is what the test uses.
for _ in $(seq 1200); do
    wmctrl -m >/dev/null 2>&1 && break
    kill -0 "$window_manager" 2>/dev/null || break
    sleep 0.1
done
if ! wmctrl -m >/dev/null 2>&1; then
    cat "$logs/openbox.log" >&2
    # Whether the display itself was there for a client.
    echo "memcheck: Xvfb on $DISPLAY $(kill -0 "$xvfb" 2>/dev/null && echo "still runs" || echo "has ended"); its output:" >&2
    cat "$logs/xvfb.log" >&2
    echo "memcheck: wmctrl on $DISPLAY says: $(wmctrl -l 2>&1 | head -n 3)" >&2
    if kill -0 "$window_manager" 2>/dev/null; then
        echo "memcheck: openbox did not name itself on $DISPLAY within 120 s: $(wmctrl -m 2>&1)" >&2
    else
        echo "memcheck: openbox ended before it managed $DISPLAY" >&2
    fi
    exit 1
fi

"${memcheck[@]}" --log-file="$logs/tarvelo.valgrind" build/ci/app/tarvelo >"$logs/tarvelo.out" 2>&1 &
program=$!
running[$program]=1
shown=""
for _ in $(seq 600); do
    if wmctrl -l 2>/dev/null | grep -qF "$title"; then
        shown=yes
        break
    fi
    if ! kill -0 "$program" 2>/dev/null; then
        break
    fi
    sleep 0.5
done
program_status=0
if [ -n "$shown" ]; then
    # Let it paint and settle before the user closes it.
    sleep 3
    wmctrl -c "$title"
    for _ in $(seq 240); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.5
    done
    if kill -0 "$program" 2>/dev/null; then
        echo "memcheck: tarvelo still running 120 s after its window was closed; the window manager lists:" >&2
        wmctrl -l >&2 || true
        program_status=1
    fi
else
    if kill -0 "$program" 2>/dev/null; then
        echo "memcheck: no window named \"$title\" within 300 s; the window manager lists:" >&2
        wmctrl -l >&2 || true
    else
        echo "memcheck: tarvelo ended before its window showed" >&2
    fi
    program_status=1
fi
kill "$program" 2>/dev/null || true
status=0
wait "$program" || status=$?
unset "running[$program]"
if [ "$program_status" -eq 0 ]; then
    program_status=$status
fi

failed=0
statuses=()
for test in "${tests[@]}"; do
    status=0
    wait "${test_pid[$test]}" || status=$?
    unset "running[${test_pid[$test]}]"
    statuses+=("$test:$status")
done
statuses+=("tarvelo:$program_status")

# One line per executable: its exit status and what valgrind reported for
# the process itself (a forked child's report is silent).
for entry in "${statuses[@]}"; do
    name=${entry%%:*}
    status=${entry##*:}
    report="$logs/$name.valgrind"
    errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9,]*\) errors.*/\1/p' "$report" | tail -n 1)
    definite=$(sed -n 's/.*definitely lost: \([0-9,]*\) bytes.*/\1/p' "$report" | tail -n 1)
    indirect=$(sed -n 's/.*indirectly lost: \([0-9,]*\) bytes.*/\1/p' "$report" | tail -n 1)
    echo "memcheck: $name: ${errors:-?} errors, ${definite:-0} bytes definitely lost, ${indirect:-0} bytes indirectly lost, exit $status"
    if [ "$status" -eq 124 ]; then
        echo "memcheck: $name was ended by its limit of 900 s" >&2
    fi
    if [ "$status" -ne 0 ] || [ "${errors:-1}" != 0 ]; then
        failed=1
        grep -v '^==[0-9]*== *$' "$report" | tail -n 80 >&2 || true
        tail -n 30 "$logs/$name.out" >&2 || true
    fi
done
exit "$failed"
