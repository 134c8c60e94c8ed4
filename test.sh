#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test
# headless, then the further checks: each one a timed stage with a script of
# its own under scripts/, which installs and builds what it needs, so that any
# stage also runs alone.
#
#   ./test.sh                  every stage, in the order below
#   ./test.sh memcheck format  only the stages named, in the order given
#   ./test.sh --list           the stages and what each shows
#
# A stage that fails does not stop the run: the stages do not depend on one
# another, and one run tells of them all. --stop ends the run at the first
# failure instead. The run ends with the last lines of each stage that
# failed, then a table of every stage, its result and its time, and exits
# non-zero when any stage failed. Each stage's whole output is kept in
# build/logs/STAGE.log as well: on CI the tail printed here is often all
# that a reader of a failed run gets.
set -euo pipefail
cd "$(dirname "$0")"

# name|script|what it shows
STAGES=(
    "format|check-format.sh|every C++ source as .clang-format says"
    "build|check-build.sh|the ci build, warnings are errors, and every ctest test"
    "docs|check-docs.sh|every command of README.md and CONTRIBUTING.md run or checked"
    "package|check-package.sh|a packager's plain build, desktop entry, metainfo, the Debian package, hardening, lintian"
    "release|check-release.sh|release.sh refuses dirty and untagged trees; two releases are the same bit for bit"
    "soak|check-soak.sh|tens of thousands of random user events on the windows"
    "bad-input|check-bad-input.sh|huge notes, a failing browser, Qt's options, odd build settings"
    "sanitizers|check-asan.sh|every test under AddressSanitizer and UndefinedBehaviorSanitizer"
    "fuzzer|check-fuzz.sh|a bounded libFuzzer run over the core"
    "memcheck|check-memcheck.sh|valgrind on the window tests and on the real program"
    "clang-tidy|check-tidy.sh|every source, zero warnings"
    "growth|check-growth.sh|the program with one illness more, every ctest test"
    "accessibility|check-accessibility.sh|the program's tree read through AT-SPI"
    "wayland|check-wayland.sh|the program on weston, mutter and kwin, real input, every title-bar button"
    "windows|check-windows.sh|Qt and the program cross-built for Windows, every test under wine, the installer"
)
declare -A script about
names=()
for entry in "${STAGES[@]}"; do
    IFS='|' read -r name file text <<<"$entry"
    names+=("$name")
    script[$name]=scripts/$file
    about[$name]=$text
done

usage() {
    echo "usage: ./test.sh [--stop] [STAGE...]    (no STAGE: every stage)"
    echo "       ./test.sh --list"
    echo
    echo "  --stop   end the run at the first stage that fails"
    echo
    list
}

list() {
    local name
    echo "stages:"
    for name in "${names[@]}"; do
        printf '  %-14s %-31s %s\n' "$name" "${script[$name]}" "${about[$name]}"
    done
}

stop_on_failure=""
chosen=()
for argument in "$@"; do
    case $argument in
    -h | --help)
        usage
        exit 0
        ;;
    -l | --list)
        list
        exit 0
        ;;
    --stop) stop_on_failure=yes ;;
    -*)
        echo "test.sh: unknown option $argument" >&2
        usage >&2
        exit 2
        ;;
    *)
        if [ -z "${script[$argument]+set}" ]; then
            echo "test.sh: no stage named '$argument'" >&2
            list >&2
            exit 2
        fi
        # A stage named twice runs once.
        if [[ " ${chosen[*]} " != *" $argument "* ]]; then
            chosen+=("$argument")
        fi
        ;;
    esac
done
if [ ${#chosen[@]} -eq 0 ]; then
    chosen=("${names[@]}")
fi

logs=build/logs
mkdir -p "$logs"
# How many of a failed stage's last lines the end of the run repeats.
tail_lines=60

# The stage runs in the foreground, as before (a sudo password prompt, Ctrl-C),
# with its output going to its log; tail follows the log onto the screen
# until the stage has ended. It stops when its --pid has gone, after printing
# what is left, so a process that the stage left behind holding the log open
# cannot keep the run waiting, as it would at the end of a pipe.
follower=""
sentinel=""
stop_follower() {
    if [ -n "$sentinel" ]; then
        kill "$sentinel" 2>/dev/null || true
        wait "$sentinel" 2>/dev/null || true
    fi
    if [ -n "$follower" ]; then
        wait "$follower" 2>/dev/null || true
    fi
    follower=""
    sentinel=""
}

# Ctrl-C ends the whole run, not only the stage that is running.
trap 'stop_follower; echo "test.sh: interrupted" >&2; exit 130' INT

declare -A result seconds
failures=0
for name in "${chosen[@]}"; do
    result[$name]="not run"
done

for name in "${chosen[@]}"; do
    if [ -n "$stop_on_failure" ] && [ "$failures" -gt 0 ]; then
        break
    fi
    echo "==> $name"
    log=$logs/$name.log
    : >"$log"
    sleep infinity &
    sentinel=$!
    tail -n +1 -s 0.2 -f --pid="$sentinel" "$log" &
    follower=$!
    start=$SECONDS
    status=0
    "${script[$name]}" >"$log" 2>&1 || status=$?
    seconds[$name]=$((SECONDS - start))
    stop_follower
    if [ "$status" -eq 0 ]; then
        result[$name]=passed
        echo "==> $name: passed in ${seconds[$name]} s"
    else
        result[$name]=FAILED
        failures=$((failures + 1))
        echo "==> $name: FAILED (exit $status) after ${seconds[$name]} s; to run it alone: ./test.sh $name; its log: $log"
    fi
done

# Each failed stage's last lines, then the table.
for name in "${chosen[@]}"; do
    [ "${result[$name]}" = FAILED ] || continue
    echo
    echo "==> $name FAILED; its last $tail_lines lines (the whole log: $logs/$name.log):"
    tail -n "$tail_lines" "$logs/$name.log"
done

passed=0
not_run=0
if [ "$failures" -gt 0 ]; then
    failed_names=()
    for name in "${chosen[@]}"; do
        [ "${result[$name]}" = FAILED ] && failed_names+=("$name")
    done
    echo "==> failed: ${failed_names[*]}"
fi
echo
printf '%-14s %-8s %7s\n' stage result time
for name in "${chosen[@]}"; do
    case ${result[$name]} in
    passed)
        passed=$((passed + 1))
        printf '%-14s %-8s %5s s\n' "$name" passed "${seconds[$name]}"
        ;;
    FAILED) printf '%-14s %-8s %5s s   ./test.sh %s\n' "$name" FAILED "${seconds[$name]}" "$name" ;;
    *)
        not_run=$((not_run + 1))
        printf '%-14s %s\n' "$name" "not run"
        ;;
    esac
done
if [ "$not_run" -gt 0 ]; then
    echo "stages: $passed passed, $failures failed, $not_run skipped"
else
    echo "stages: $passed passed, $failures failed"
fi
[ "$failures" -eq 0 ]
