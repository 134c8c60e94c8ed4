#!/usr/bin/env bash
# Runs a window test on Qt's xcb platform, as on an X desktop: on an X
# display of its own (Xvfb) whose windows openbox manages, with a session
# bus of its own, all stopped again on the way out.
#
#   under_openbox.sh PROGRAM [ARGUMENT...]
set -euo pipefail

runtime=$(mktemp -d)
declare -a started=()
# The last started first: openbox and the bus before their X server.
stop() {
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        pid=${started[i]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime"
}
trap stop EXIT

# wait_for WHAT LOG COMMAND...: up to ten seconds for COMMAND to succeed;
# fails with LOG when it does not.
wait_for() {
    local what=$1 log=$2
    shift 2
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    cat "$log" >&2
    echo "under_openbox.sh: $what did not start" >&2
    exit 1
}

unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR=$runtime
# -noreset: without it Xvfb resets when its last client leaves, and the
# wait's probes (wmctrl) come and go before openbox connects.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
started+=($!)
wait_for Xvfb "$runtime/xvfb.log" test -s "$runtime/display"
DISPLAY=":$(head -n 1 "$runtime/display")"
export DISPLAY
openbox --sm-disable >"$runtime/openbox.log" 2>&1 &
started+=($!)
wait_for openbox "$runtime/openbox.log" wmctrl -m
# Qt on xcb asks the session bus for the accessibility bus; without a bus of
# its own, libdbus would start one that outlives the test.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$runtime/bus" >"$runtime/dbus.log" 2>&1 &
started+=($!)
wait_for "the session bus" "$runtime/dbus.log" test -s "$runtime/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$runtime/bus")
export DBUS_SESSION_BUS_ADDRESS

# libxkbcommon-x11 copies the keymap's names out of the X server's replies
# with strndup, rightly, since they end with no NUL; AddressSanitizer's
# strict string checks take that for a read past their end.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS=$ASAN_OPTIONS:strict_string_checks=0
fi

QT_QPA_PLATFORM=xcb "$@"
