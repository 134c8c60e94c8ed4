#!/usr/bin/env bash
# scripts/release.sh in two temporary clones of this tree (its uncommitted
# changes committed there, with a temporary tag): it refuses an untagged commit
# and a dirty tree, makes every file with valid SHA256SUMS, and the two
# releases, made in two different directories, under another umask and time
# zone and minutes apart, with nothing shared between their builds, are the
# same bit for bit. On a difference diffoscope shows what differs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages git diffoscope-minimal

root=$PWD
version=$(project_version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-release: $*" >&2
    exit 1
}
in_git() {
    git -c user.name="release check" -c user.email=release-check@localhost "$@"
}

echo "-- a clone of this tree"
one=$work/one/tarvelo
git clone -q --no-hardlinks "$root" "$one"
# The tree as it is here, new files included, not only what is committed.
git -C "$one" rm -rqf .
(git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' path; do
    [ -e "$path" ] || [ -L "$path" ] && printf '%s\0' "$path"
done) | tar -C "$root" --null -T - -cf - | tar -C "$one" -xf -
git -C "$one" add -A
git -C "$one" diff --cached --quiet || in_git -C "$one" commit -qm "the tree as it was checked"

# expect_refusal WHAT PATTERN : release.sh fails with one line that matches.
expect_refusal() {
    local status=0 output
    output=$("$one/scripts/release.sh" --no-windows "$work/refused" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "release.sh made a release of $1"
    [ "$(wc -l <<<"$output")" -eq 1 ] && grep -qE "$2" <<<"$output" ||
        fail "release.sh refused $1 without saying why in one line: $output"
    [ ! -e "$work/refused" ] || fail "release.sh refused $1 but wrote $work/refused"
    echo "refused $1: $output"
}

echo "-- refusals"
expect_refusal "an untagged commit" "has no tag"
in_git -C "$one" tag -a -m "release check" "v$version"
echo "changed" >>"$one/README.md"
expect_refusal "a changed file" "working tree has changes"
git -C "$one" checkout -q README.md
touch "$one/stray-file"
expect_refusal "an untracked file" "working tree has changes or untracked files"
rm "$one/stray-file"

# check_release OUTDIR LOG : the files are there, and SHA256SUMS holds them all.
check_release() {
    local out=$1 log=$2
    grep -q "Windows files skipped" "$log" || fail "release.sh did not say that it skipped the Windows files"
    grep -qF "is in $out" "$log" || fail "release.sh did not say where the files are"
    for name in "tarvelo_${version}_debian"*.deb "tarvelo-$version.tar.gz" "tarvelo-$version-linked.txt" SHA256SUMS; do
        compgen -G "$out/$name" >/dev/null || fail "the release has no $name"
    done
    (cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
    diff <(cd "$out" && ls | grep -vx SHA256SUMS) <(awk '{ print $2 }' "$out/SHA256SUMS") ||
        fail "SHA256SUMS does not name exactly the release's files"
    tar -tzf "$out/tarvelo-$version.tar.gz" | grep -x "tarvelo-$version/CMakeLists.txt" >/dev/null ||
        fail "the source archive has no tarvelo-$version/CMakeLists.txt"
    grep -q "libqt6widgets6" "$out/tarvelo-$version-linked.txt" ||
        fail "the list of what the programs link does not name libqt6widgets6"
}

echo "-- the first release, in $one"
first=$work/out-one
(umask 022 && "$one/scripts/release.sh" --no-windows "$first") >"$work/one.log" 2>&1 ||
    { cat "$work/one.log"; fail "the first release failed"; }
tail -n 12 "$work/one.log"
check_release "$first" "$work/one.log"
cat "$first/tarvelo-$version-linked.txt"

echo "-- the second release, from a clone of the first, elsewhere"
two=$work/two/a/longer/path/tarvelo
git clone -q --no-hardlinks "$one" "$two"
second=$work/out-two
(umask 002 && TZ=Asia/Vladivostok "$two/scripts/release.sh" --no-windows "$second") >"$work/two.log" 2>&1 ||
    { cat "$work/two.log"; fail "the second release failed"; }
check_release "$second" "$work/two.log"

echo "-- the two releases are the same"
if ! diff "$first/SHA256SUMS" "$second/SHA256SUMS"; then
    while read -r _ name; do
        if ! cmp -s "$first/$name" "$second/$name"; then
            diffoscope --text - "$first/$name" "$second/$name" || true
        fi
    done <"$first/SHA256SUMS"
    fail "the two releases of the same commit differ"
fi
cat "$first/SHA256SUMS"
echo "two releases, in two places, are the same bit for bit"
