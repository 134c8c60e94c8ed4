#!/usr/bin/env bash
# Checks every C++ source against .clang-format at the root, with the
# clang-format that the machine's Debian ships (14 on Debian 12, 19 on 13), and
# prints what it would change; it changes nothing itself.
#
# The two versions format this code alike but for one rule: between two
# string literals joined by <<, clang-format 14 always breaks the line and 19
# keeps a break that is there without adding one. Code as 14 formats it is
# therefore what 19 leaves as it is; a row of a Qt Test table that holds
# "name" << "name" on one line passes 19 and fails on 14.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages clang-format

clang-format --version
# Every C++ source of ours: what .gitignore ignores holds none.
mapfile -t sources < <(find . \( -path ./build -o -path ./.cache -o -path ./.git \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | LC_ALL=C sort)

changes=$(mktemp)
trap 'rm -f "$changes"' EXIT
differ=()
for source in "${sources[@]}"; do
    if ! clang-format --style=file "$source" |
        diff -u --label "$source" --label "$source, formatted" "$source" - >"$changes"; then
        differ+=("$source")
        head -n 40 "$changes"
    fi
done

echo "format: ${#sources[@]} sources checked, ${#differ[@]} differ"
if [ ${#differ[@]} -gt 0 ]; then
    echo "format: to fix them, run: clang-format -i ${differ[*]}"
    exit 1
fi
