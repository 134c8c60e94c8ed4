#!/usr/bin/env bash
# What CI runs, on a new machine: each run a barren Debian in a chroot of its
# own (mmdebstrap --variant=minbase), the committed HEAD of this checkout
# cloned into it (changes not committed are not taken), and `.ci/run` run
# there as root with CI=true and no standard input. Nothing that this machine
# has installed helps a run.
#
#   scripts/fresh-machine.sh [--runs N] [--cores LIST] [--logs DIR] [SUITE...]
#
#   SUITE         bookworm (Debian 12, the default) or trixie (Debian 13); 12
#                 and 13 say the same; several suites run side by side
#   --runs N      N runs of each suite, all side by side (default 1), as on a
#                 loaded CI machine
#   --cores LIST  every run on those CPUs only (taskset -c LIST, e.g. 0,1):
#                 a small machine
#   --logs DIR    where the logs go (default ${TMPDIR:-/tmp}/tarvelo-fresh-machine)
#
# Every run's whole log is kept under a name of its own (suite, commit, time,
# run), renamed ...-FAILED.log when the run failed. One line is printed for
# each run as it ends: passed or failed, its time, its log; for a failed run
# the failing stages' last lines come first (test.sh prints them at its end;
# a run that failed before test.sh's table gets its log's last lines). Each
# run has a process namespace of its own; what it left running when .ci/run
# ended is named in its log, and ended with the namespace.
#
# TARVELO_WINDOWS_JOBS, when set, is passed on into every run (fewer jobs for
# the Windows builds of runs that share a machine); nothing else of the
# caller's environment is. Exits non-zero when any run failed. Needs root
# (mmdebstrap, mount, chroot, unshare) and the network to the machine's
# Debian archive: the machine's apt sources, with the suite's name put in for
# the host's, are the chroot's.
set -euo pipefail

# The whole script is one block, read before any of it runs: a run takes
# the better part of an hour, and an edit of this file meanwhile must not
# change what the running copy does next.
{
cd "$(dirname "$0")/.."
source scripts/packages.sh

usage() {
    sed -n '/^#   scripts/,/^#   --logs/p' "$0" | sed 's/^#//'
}

runs=1
cores=""
logs=${TMPDIR:-/tmp}/tarvelo-fresh-machine
suites=()
while [ $# -gt 0 ]; do
    case $1 in
    --runs)
        runs=${2:?--runs needs a number}
        shift
        ;;
    --cores)
        cores=${2:?--cores needs a list of CPUs}
        shift
        ;;
    --logs)
        logs=${2:?--logs needs a directory}
        shift
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    12 | bookworm) suites+=(bookworm) ;;
    13 | trixie) suites+=(trixie) ;;
    *)
        echo "fresh-machine: unknown argument $1" >&2
        usage >&2
        exit 2
        ;;
    esac
    shift
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || {
    echo "fresh-machine: --runs wants a number of runs, not '$runs'" >&2
    exit 2
}
if [ ${#suites[@]} -eq 0 ]; then
    suites=(bookworm)
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "fresh-machine: needs root (mmdebstrap, mount and chroot); run it with sudo" >&2
    exit 2
fi

need_packages mmdebstrap git util-linux
commit=$(git rev-parse --short HEAD)
if ! git diff --quiet HEAD; then
    echo "fresh-machine: note: the changes not committed are not part of the runs"
fi
mkdir -p "$logs"
logs=$(cd "$logs" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvelo-fresh-machine.XXXXXX")

# sources_for SUITE: the machine's apt sources for Debian, the suite's name
# put in for the host's, in the form that mmdebstrap takes as a file.
host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources_for() {
    local suite=$1 file
    file=$(grep -lsE '^Types:([^#]* )?deb( |$)' /etc/apt/sources.list.d/*.sources | xargs -r grep -lE '^URIs:.*debian' | head -n 1 || true)
    if [ -n "$file" ]; then
        # Binary stanzas only.
        awk -v RS= -v ORS='\n\n' '/(^|\n)Types:([^\n]* )?deb( |\n|$)/' "$file" |
            sed -E "/^Types:/s/.*/Types: deb/; s/\\b$host_suite\\b/$suite/g" >"$work/$suite.sources"
        echo "$work/$suite.sources"
    elif grep -qsE '^deb .*debian' /etc/apt/sources.list; then
        grep -E '^deb .*debian' /etc/apt/sources.list | sed -E "s/\\b$host_suite\\b/$suite/g" >"$work/$suite.list"
        echo "$work/$suite.list"
    else
        echo "fresh-machine: no apt source of Debian's on this machine to build a chroot from" >&2
        return 1
    fi
}

# Each run's chroot, and what is mounted in it; one_run and tear_down run in
# the run's own subshell, so each has its own.
root=""
mounted=()

# tear_down LOG: ends what the run left running inside its chroot, by
# process id, names it in LOG, and removes the chroot.
tear_down() {
    local log=$1 index pid
    [ -n "$root" ] || return 0
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        if [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then
            echo "fresh-machine: left running after .ci/run: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-200)" >>"$log"
            kill -9 "$pid" 2>/dev/null || true
        fi
    done
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount -l "${mounted[$index]}" 2>/dev/null || true
    done
    rm -rf --one-file-system "$root"
    root=""
}

# one_run SUITE NUMBER LOG: one fresh machine, built and run; its status is
# that of .ci/run, or 3 when the machine could not be made.
one_run() {
    local suite=$1 number=$2 log=$3 status=0 sources target
    root=$work/root-$suite-$number
    mkdir -p "$root"
    local start=$SECONDS
    echo "== fresh machine: Debian $suite, commit $commit, run $number${cores:+, on CPUs $cores}" >"$log"
    sources=$(sources_for "$suite" 2>>"$log") || return 3
    mmdebstrap --variant=minbase --include=ca-certificates "$suite" "$root" "$sources" >>"$log" 2>&1 || {
        echo "== mmdebstrap failed" >>"$log"
        return 3
    }
    # An installed system has a machine id (D-Bus reads it); minbase has none.
    if [ ! -s "$root/etc/machine-id" ]; then
        od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$root/etc/machine-id"
        echo >>"$root/etc/machine-id"
    fi
    for target in sys dev dev/pts; do
        mount --bind "/$target" "$root/$target" 2>>"$log" || return 3
        mounted+=("$root/$target")
    done
    for target in dev/shm tmp; do
        mount -t tmpfs tmpfs "$root/$target" 2>>"$log" || return 3
        mounted+=("$root/$target")
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    git clone -q "$PWD" "$root/src/tarvelo" 2>>"$log" && git -C "$root/src/tarvelo" checkout -q "$commit" || return 3
    echo "== chroot ready in $((SECONDS - start)) s" >>"$log"

    local run_start=$SECONDS pin=() knobs=()
    [ -z "$cores" ] || pin=(taskset -c "$cores")
    # The one knob that a shared machine may want to pass on.
    [ -z "${TARVELO_WINDOWS_JOBS:-}" ] || knobs=("TARVELO_WINDOWS_JOBS=$TARVELO_WINDOWS_JOBS")
    # CI's limit for one run of .ci/run is 90 minutes. A process namespace of
    # the run's own, with its own /proc, as a machine has: a stage that looks
    # for its processes by name sees its own alone, not another run's. What
    # is still running when .ci/run has ended is named; it ends with the
    # namespace.
    # Its processor time too: on a machine that others share, its time on the
    # clock says as much about them as about the run.
    local TIMEFORMAT="== .ci/run used %U s of user and %S s of system processor time"
    {
    time env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI=true "${knobs[@]}" \
        "${pin[@]}" timeout --kill-after=30 5400 \
        unshare --pid --fork --mount-proc="$root/proc" \
        chroot "$root" bash -c '
            cd /src/tarvelo && bash .ci/run
            status=$?
            for process in /proc/[0-9]*; do
                [ "${process#/proc/}" != 1 ] || continue
                command=$(tr "\0" " " <"$process/cmdline" 2>/dev/null | cut -c1-200)
                [ -z "$command" ] || echo "fresh-machine: left running after .ci/run: ${process#/proc/} $command"
            done
            exit "$status"' </dev/null >>"$log" 2>&1 || status=$?
    } 2>>"$log"
    echo "== .ci/run ended with status $status after $((SECONDS - run_start)) s" >>"$log"
    return "$status"
}

# report SUITE NUMBER LOG STATUS SECONDS: the run's lines.
report() {
    local suite=$1 number=$2 log=$3 status=$4 seconds=$5 kept
    local processor
    processor=$(sed -n 's/^== .ci\/run used \([0-9.]*\) s of user and \([0-9.]*\) s of system.*/\1 \2/p' "$log" |
        awk '{ printf "%d", $1 + $2 }')
    if [ "$status" -eq 0 ]; then
        echo "fresh-machine: Debian $suite run $number: passed in $seconds s, ${processor:-?} s of processor time (commit $commit); log $log"
        return
    fi
    kept=${log%.log}-FAILED.log
    mv "$log" "$kept"
    if grep -q '^==> .* FAILED; its last' "$kept"; then
        # test.sh's own tails of its failed stages, up to its table.
        sed -n '/^==> .* FAILED; its last/,/^stage  *result  *time$/p' "$kept" | sed '$d'
        grep -E '^(==> failed:|stages: )' "$kept" | tail -n 2
    else
        tail -n 40 "$kept"
    fi
    local last
    last=$(grep -E '^==> [a-z-]+$' "$kept" | tail -n 1 || true)
    echo "fresh-machine: Debian $suite run $number: FAILED (status $status) after $seconds s, last stage '${last#==> }' (commit $commit); log $kept"
}

declare -A run_of
for suite in "${suites[@]}"; do
    for number in $(seq "$runs"); do
        # A name of its own, even beside another invocation's run of the same
        # suite started in the same second.
        log=$(mktemp "$logs/fresh-$suite-$commit-$(date +%Y%m%d-%H%M%S)-$number-XXXX.log")
        (
            trap 'tear_down "$log"' EXIT
            start=$SECONDS
            status=0
            one_run "$suite" "$number" "$log" || status=$?
            tear_down "$log"
            echo "$status $((SECONDS - start))" >"$work/result-$suite-$number"
        ) &
        run_of[$!]="$suite $number $log"
    done
done
# Interrupted: every process inside the runs' chroots is ended, so that each
# run's subshell ends and removes its chroot.
stop_runs() {
    local pid
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        case $(readlink "/proc/$pid/root" 2>/dev/null) in
        "$work"/root-*) kill -9 "$pid" 2>/dev/null || true ;;
        esac
    done
    wait
    rm -rf "$work"
    echo "fresh-machine: interrupted; the logs so far are in $logs" >&2
    exit 130
}
trap stop_runs INT TERM
echo "fresh-machine: ${#run_of[@]} run(s) of commit $commit side by side${cores:+ on CPUs $cores}; logs in $logs"

failed=0
while [ ${#run_of[@]} -gt 0 ]; do
    finished=""
    wait -n -p finished "${!run_of[@]}" || true
    [ -n "$finished" ] || break
    read -r suite number log <<<"${run_of[$finished]}"
    unset "run_of[$finished]"
    read -r status seconds <"$work/result-$suite-$number" 2>/dev/null || {
        status=1
        seconds='?'
    }
    [ "$status" -eq 0 ] || failed=1
    report "$suite" "$number" "$log" "$status" "$seconds"
done
rm -rf "$work"
exit "$failed"
exit
}
