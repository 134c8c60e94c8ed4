#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the root) over every source of the project,
# in parallel, from a compilation database of a clang configuration: GCC's own
# warning flags would make clang-tidy warn of unknown options. Any warning
# fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" clang clang-tidy python3

root=$PWD
build=build/tidy
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DBUILD_TESTING=ON -DTARVELO_BUILD_FUZZER=ON >/dev/null

# The sources include what moc generates; nothing else needs building.
mapfile -t generated < <(ninja -C "$build" -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$/\1/p')
if [ ${#generated[@]} -gt 0 ]; then
    cmake --build "$build" --target "${generated[@]}" >/dev/null
fi

# Every source of ours in the database; generated ones lie under build/.
sources=$(python3 -c '
import json, sys
root = sys.argv[1] + "/"
files = {e["file"] for e in json.load(open(sys.argv[2]))}
print(sum(1 for f in files if f.startswith(root) and not f.startswith(root + "build/")))
' "$root" "$build/compile_commands.json")

log=$build/clang-tidy.log
status=0
# Debian's clang-tidy package, of whichever version, has run-clang-tidy by this
# name, and it runs the clang-tidy of the same name.
run-clang-tidy -p "$build" -j "$(nproc)" -quiet "^$root/(?!build/)" >"$log" 2>&1 || status=$?

# One line a finding: a header's warning repeats in every source that
# includes it.
findings=$(sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | sort -u || true)
count=$(grep -c . <<<"$findings" || true)
if [ -n "$findings" ]; then
    sed "s#^$root/##" <<<"$findings"
fi
echo "clang-tidy: $sources sources checked, $count warnings"
if [ "$status" -ne 0 ] || [ "$count" -ne 0 ]; then
    if [ "$count" -eq 0 ]; then
        tail -n 40 "$log" >&2
    fi
    exit 1
fi
