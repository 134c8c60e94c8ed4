#!/usr/bin/env bash
# Keeps README.md's and CONTRIBUTING.md's commands true. Every command line of
# theirs (a line of a code block, indented four blanks) must be named below
# with how it is kept true: run here as it is written, or run by the stage
# whose script is named (its text must hold the command), or checked here
# where running it would install or start something for good. A command that
# the documents gain and this table lacks fails the stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" xvfb xdotool dbus-daemon

failed=0
fail() {
    echo "docs: $*" >&2
    failed=1
}

# The command lines of a document, their comments and trailing blanks cut.
commands_of() {
    sed -n -E 's/^    ([^ ].*)$/\1/p' "$1" | sed -E 's/[[:space:]]+#.*$//; s/[[:space:]]+$//'
}

# run COMMAND : as written; it must pass and, when it runs tests, run one.
run() {
    local output
    echo "docs: $1"
    if ! output=$(bash -c "$1" 2>&1); then
        echo "$output" | tail -n 20
        fail "the command failed: $1"
    elif grep -qE '\[  PASSED  \] 0 tests|^Totals: 0 passed|^No tests were found' <<<"$output"; then
        fail "the command ran no test: $1"
    fi
}

# stage SCRIPT TEXT : a stage's script (or test.sh's table of the stages)
# holds the text that runs the command.
stage() {
    echo "docs: $2 (in $1)"
    grep -qF -- "$2" "$1" || fail "$1 does not hold: $2"
    [ "$1" = test.sh ] || grep -qF "|$(basename "$1")|" test.sh || fail "$1 is no stage of test.sh"
}

# test_sh COMMAND : every word after ./test.sh is one of its stages or options.
test_sh() {
    local word stages
    echo "docs: $1 (its stages and options)"
    stages=$(./test.sh --list | awk 'NR > 1 { print $1 }')
    for word in ${1#./test.sh}; do
        case $word in
        --list | --stop | --help) ;;
        *) grep -qx -- "$word" <<<"$stages" || fail "./test.sh has no stage or option '$word': $1" ;;
        esac
    done
}

# run_sh : ./run.sh builds the program and starts it on a display of its own;
# its main window comes up, then it is ended.
run_sh() {
    echo "docs: ./run.sh (until its main window shows)"
    local log
    log=$(mktemp)
    # Ten minutes: run.sh builds the release tree first. A session bus of
    # its own, so that no bus that libdbus would start outlives the check.
    dbus-run-session -- scripts/with-display.sh bash -c '
        ./run.sh & program=$!
        for _ in $(seq 1200); do
            if xdotool search --name "^тарвело" >/dev/null 2>&1; then
                kill "$program"
                exit 0
            fi
            if ! kill -0 "$program" 2>/dev/null; then
                wait "$program"
                echo "docs: ./run.sh ended, with status $?, before its main window showed"
                exit 1
            fi
            sleep 0.5
        done
        echo "docs: no window named тарвело… on the display after 10 minutes; its windows were:"
        xdotool search --name "." getwindowname %@ 2>&1 | head -n 20
        kill "$program"
        exit 1' >"$log" 2>&1 || {
        tail -n 20 "$log"
        fail "./run.sh did not show the main window"
    }
    rm -f "$log"
}

# bench_run : never part of test.sh (it times the machine); its script is
# sound shell and its preset is there.
bench_run() {
    echo "docs: bench/run (its script and preset)"
    bash -n bench/run || fail "bench/run is no sound shell"
    cmake --list-presets | grep -q '"bench"' || fail "there is no bench preset for bench/run"
}

# fresh_machine COMMAND : never run here (it needs root and builds whole
# machines, half an hour each); its script is sound shell, and every option
# and suite of the command is one that its usage names.
fresh_machine() {
    local word usage
    echo "docs: $1 (its options and suites)"
    bash -n scripts/fresh-machine.sh || fail "scripts/fresh-machine.sh is no sound shell"
    usage=$(scripts/fresh-machine.sh --help)
    for word in ${1#*scripts/fresh-machine.sh}; do
        case $word in
        [0-9]*) ;; # the value of --runs or --cores
        *) grep -qE -- "(^|[^-a-z])$word([^-a-z]|$)" <<<"$usage" || fail "scripts/fresh-machine.sh names no '$word' in its usage: $1" ;;
        esac
    done
}

version=$(project_version)
declare -A how=(
    ["./run.sh"]=run_sh
    ["./test.sh"]=test_sh
    ["./test.sh memcheck clang-tidy"]=test_sh
    ["./test.sh --list"]=run
    ["./test.sh --stop"]=test_sh
    ["scripts/check-package.sh"]="stage test.sh |check-package.sh|"
    ["sudo apt install ./build/package/tarvelo_*.deb"]="stage scripts/check-package.sh apt-get install --simulate ./build/package/tarvelo_*.deb"
    ["git checkout v$version && scripts/release.sh"]="stage scripts/check-release.sh tag -a -m \"release check\" \"v\$version\""
    ["sha256sum -c --ignore-missing SHA256SUMS"]="stage scripts/check-release.sh sha256sum -c --ignore-missing SHA256SUMS"
    ["bench/run"]=bench_run
    ["scripts/build-windows.sh"]="stage scripts/check-windows.sh scripts/build-windows.sh"
    ["cmake --preset ci && cmake --build --preset ci"]=run
    ["ctest --preset soak"]="stage scripts/check-soak.sh ctest --preset soak"
    ["scripts/check-wayland.sh mutter"]="stage scripts/check-wayland.sh compositors=(weston mutter kwin)"
    ["scripts/release.sh"]="stage scripts/check-release.sh scripts/release.sh"
    ["scripts/release.sh --no-windows /tmp/out"]="stage scripts/check-release.sh --no-windows"
    ["sudo scripts/fresh-machine.sh"]=fresh_machine
    ["sudo scripts/fresh-machine.sh --runs 4 bookworm trixie"]=fresh_machine
    ["sudo scripts/fresh-machine.sh --cores 0,1 trixie"]=fresh_machine
)

while IFS= read -r command; do
    if [ -n "${how[$command]+set}" ]; then
        read -r -a action <<<"${how[$command]}"
        case ${action[0]} in
        run | test_sh | fresh_machine) "${action[0]}" "$command" ;;
        stage) stage "${action[1]}" "${how[$command]#stage "${action[1]}" }" ;;
        *) "${action[0]}" ;;
        esac
    elif [[ $command =~ ^(ctest\ --preset\ ci|QT_QPA_PLATFORM=offscreen\ build/ci/|build/ci/tests/) ]]; then
        # The tests' own commands, each run as it stands.
        run "$command"
    else
        fail "a command that nothing runs or checks (add it to scripts/check-docs.sh): $command"
    fi
done < <(commands_of README.md; commands_of CONTRIBUTING.md)

[ "$failed" -eq 0 ] && echo "docs: every command of README.md and CONTRIBUTING.md is run or checked"
exit "$failed"
