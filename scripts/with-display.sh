#!/usr/bin/env bash
# with-display.sh COMMAND [ARGUMENT...]: runs COMMAND on an X display of its
# own (Xvfb, 1280 x 1024, 24 bits, no TCP), with DISPLAY set, and stops the
# display after it; exits with COMMAND's status.
#
# Xvfb picks the display number itself (-displayfd): the first one whose
# sockets it can bind. xvfb-run's --auto-servernum looks only for lock files
# in /tmp, so two servers started at the same moment both take the same
# number, and so do two in chroots of one machine, each with a /tmp of its
# own but one abstract socket namespace between them; one of the two then
# fails, or a program of one run talks to the other run's display.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: scripts/with-display.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi

dir=$(mktemp -d)
xvfb=""
stop_display() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap stop_display EXIT

# -noreset: Xvfb otherwise resets when its last client leaves and refuses
# connections meanwhile, so a probe that comes and goes before the next
# client connects could make that client fail to open the display.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
# Xvfb writes the number once it accepts connections.
for _ in $(seq 300); do
    [ -s "$dir/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ ! -s "$dir/display" ]; then
    echo "with-display: Xvfb gave no display number within 30 s (running: $(kill -0 "$xvfb" 2>/dev/null && echo yes || echo no)); its output:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
fi
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY

status=0
"$@" || status=$?
exit "$status"
