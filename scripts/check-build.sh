#!/usr/bin/env bash
# The plain build: the ci preset (a debug build, warnings are errors) and
# every test of ctest's, core and windows, headless; then CONTRIBUTING.md's
# commands for running tests, as they are written there. The stages that run the
# windows (soak, memcheck, accessibility) build what they need of it again
# themselves, so that each of them also runs alone.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake --preset ci
cmake --build --preset ci
ctest --preset ci

# CONTRIBUTING.md's commands for running some of the tests are run here as
# they are written, so that they stay true: each must pass and run at least
# one test. (Its build commands are the ones above; the soak's and the
# release's are what the soak and release stages run.)
docs_failed=0
while IFS= read -r command; do
    command=${command%%#*}
    command=${command%"${command##*[![:space:]]}"}
    echo "docs: $command"
    if ! output=$(bash -c "$command" 2>&1); then
        echo "$output" | tail -n 20
        echo "docs: CONTRIBUTING.md's command failed: $command" >&2
        docs_failed=1
    elif grep -qE '\[  PASSED  \] 0 tests|^Totals: 0 passed' <<<"$output"; then
        echo "docs: CONTRIBUTING.md's command ran no test: $command" >&2
        docs_failed=1
    fi
done < <(sed -n -E 's/^    ((ctest --preset ci|QT_QPA_PLATFORM=offscreen build\/ci\/|build\/ci\/tests\/).*)$/\1/p' CONTRIBUTING.md)
exit "$docs_failed"
