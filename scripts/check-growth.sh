#!/usr/bin/env bash
# Grows the program by one illness, as a maintainer would: copies the source
# tree to build/growth/src, adds the illness of tests/growth with
# tests/growth/apply.py (the steps of CONTRIBUTING.md's "Adding an
# illness"), builds the copy with the ci preset and runs every ctest test on
# it, the soak too. Fails if any test fails, or if the new illness's own
# cases are not among them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" python3 git

copy=build/growth/src
rm -rf "$copy"
mkdir -p "$copy"
# The files of the checkout as they are now, edits not yet committed too, and
# none of its build trees.
git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    if [ -e "$file" ]; then
        printf '%s\0' "$file"
    fi
done | xargs -0 cp --parents -t "$copy"

# The pane and the code that the fixture took, found from the tables.
taken=$(/usr/bin/python3 tests/growth/apply.py "$copy")
read -r pane code <<<"$taken"
echo "growth: the illness of tests/growth in Text$pane, on the code $code"

cd "$copy"
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci
TARVELO_SOAK_ACTIONS=${TARVELO_SOAK_ACTIONS:-5000} ctest --preset soak

# The new illness was tested, not only built: its pane, its text and its row.
for case in "EveryText.KeepsItsForm/Text$pane" "EveryIllness.EntryFindsItsHeading/Text$pane"; do
    if ! ctest --preset ci -N -R "$case" | grep -q "Total Tests: 1"; then
        echo "growth: no test $case: the fixture's illness is not among the tests" >&2
        exit 1
    fi
done
QT_QPA_PLATFORM=offscreen build/ci/tests/ui/main_window_test "everyIllnessInItsPane:Text$pane конъюнктивит" >/dev/null
echo "growth: the program with one illness more passes every ctest test"
