#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs every test
# headless, then the further checks, each timed.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

stage() {
    local name=$1
    shift
    local start=$SECONDS
    echo "==> $name"
    "$@"
    echo "==> $name: passed in $((SECONDS - start)) s"
}

plain_tests() {
    need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    cmake --preset ci
    cmake --build --preset ci
    ctest --preset ci
}

stage "build and tests" plain_tests
# Further checks: one line each, a script of its own under scripts/.
stage "package" scripts/check-package.sh
stage "soak" scripts/check-soak.sh
stage "bad input" scripts/check-bad-input.sh
stage "sanitizers" scripts/check-asan.sh
stage "fuzzer" scripts/check-fuzz.sh
stage "memcheck" scripts/check-memcheck.sh
stage "clang-tidy" scripts/check-tidy.sh
stage "accessibility" scripts/check-accessibility.sh
