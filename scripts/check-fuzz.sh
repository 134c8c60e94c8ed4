#!/usr/bin/env bash
# Builds the libFuzzer target of the core with clang, replays every input kept
# in tests/fuzz/regressions and the seed corpus, then fuzzes for a bounded
# time. A crash input is copied into tests/fuzz/regressions (commit it) and
# fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages cmake ninja-build clang
# libFuzzer and the sanitizers' run-time come in a package named for the major
# version of the clang that each release ships (14 on Debian 12, 19 on 13).
clang_major=$(clang++ -dumpversion | cut -d. -f1)
need_packages "libclang-rt-$clang_major-dev"

seconds=${TARVELO_FUZZ_SECONDS:-60}
build=build/fuzz
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARVELO_BUILD_UI=OFF -DBUILD_TESTING=OFF -DTARVELO_BUILD_FUZZER=ON \
    "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror -D_GLIBCXX_ASSERTIONS -fsanitize=fuzzer-no-link $sanitizers" \
    "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" >/dev/null
cmake --build "$build"
fuzzer=$build/tests/fuzz/consultation_fuzzer

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

log=$build/fuzz.log
show_log_and_fail() {
    tail -n 60 "$log" >&2
    echo "fuzz: $1" >&2
    exit 1
}

mapfile -t kept < <(find tests/fuzz/regressions tests/fuzz/corpus -type f ! -name README.md | sort)
if ! "$fuzzer" "${kept[@]}" >"$log" 2>&1; then
    show_log_and_fail "a kept input fails again"
fi
echo "fuzz: replayed ${#kept[@]} kept inputs (regressions and seeds), no finding"

corpus=$build/corpus
artifacts=$build/artifacts
mkdir -p "$corpus" "$artifacts"
find "$artifacts" -type f -delete
if ! "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" tests/fuzz/corpus >"$log" 2>&1; then
    found=0
    for input in "$artifacts"/*; do
        [ -f "$input" ] || continue
        cp "$input" tests/fuzz/regressions/
        echo "fuzz: kept $(basename "$input") in tests/fuzz/regressions; commit it" >&2
        found=$((found + 1))
    done
    show_log_and_fail "the fuzzer found a fault ($found input(s) kept)"
fi

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
coverage=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
units=$(find "$corpus" -type f | wc -l)
bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
echo "fuzz: ${runs:-?} runs in $seconds s, coverage ${coverage:-?} edges, corpus $units inputs ($bytes bytes), 0 crashes"
