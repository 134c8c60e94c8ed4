#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the
# asan preset) and runs every test, core and windows. Any finding ends its
# process with an error, so it fails its test; the count of findings is
# printed besides.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset asan >/dev/null
cmake --build --preset asan

log=build/asan/ctest.log
status=0
ctest --preset asan 2>&1 | tee "$log" || status=$?

tests=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log" | tail -n 1)
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -n 1)
findings=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" || true)
echo "asan: ${tests:-?} tests, ${failed:-?} failed, $findings sanitizer findings"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
    exit 1
fi
