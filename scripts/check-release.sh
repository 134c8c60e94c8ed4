#!/usr/bin/env bash
# scripts/release.sh in two temporary clones of this tree (its uncommitted
# changes committed there, with a temporary tag, and a stand-in for what the
# Windows build leaves in build/windows/dist): it refuses an untagged commit,
# a dirty tree and Windows files of another commit, makes every file with
# valid SHA256SUMS and lists the origin of every Windows file, and the two
# releases, made in two different directories, under another umask and time
# zone and at another time, with nothing shared between their builds, are the
# same bit for bit, and a build of the unpacked source archive, outside git,
# makes the released package. On a difference diffoscope shows what differs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages git diffoscope-minimal zip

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

# The Windows build's files, the same bytes for both releases: an installer,
# a portable archive of the program, Qt and the compiler's run-time, and the
# build's own list.
stand_in=$work/windows-dist
mkdir -p "$stand_in/portable/tarvelo/platforms"
for file in tarvelo.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll libstdc++-6.dll libwinpthread-1.dll; do
    printf 'MZ stand-in %s\n' "$file" >"$stand_in/portable/tarvelo/$file"
done
(cd "$stand_in/portable" && find tarvelo | LC_ALL=C sort | zip -qX -@ "$stand_in/tarvelo-$version-windows-x64.zip")
printf 'MZ stand-in installer\n' >"$stand_in/tarvelo-$version-setup.exe"
printf 'tarvelo/Qt6Core.dll\tQt 6 built from Debian source\n' >"$stand_in/windows-files.txt"
rm -r "$stand_in/portable"
# with_windows_files CLONE [COMMIT] : the stand-in where release.sh looks,
# stamped with the commit that it was built from.
with_windows_files() {
    rm -rf "$1/build/windows/dist"
    mkdir -p "$1/build/windows"
    cp -r "$stand_in" "$1/build/windows/dist"
    echo "${2:-$(git -C "$1" rev-parse HEAD)}" >"$1/build/windows/dist/commit"
}

# expect_refusal WHAT PATTERN [OPTION] : release.sh (of $releaser, the clone
# by default) fails with one line that matches.
expect_refusal() {
    local status=0 output
    output=$("${releaser:-$one}/scripts/release.sh" ${3:+"$3"} "$work/refused" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "release.sh made a release of $1"
    [ "$(wc -l <<<"$output")" -eq 1 ] && grep -qE "$2" <<<"$output" ||
        fail "release.sh refused $1 without saying why in one line: $output"
    [ ! -e "$work/refused" ] || fail "release.sh refused $1 but wrote $work/refused"
    echo "refused $1: $output"
}

echo "-- refusals"
expect_refusal "an untagged commit" "has no tag" --no-windows
in_git -C "$one" tag -a -m "release check" "v0.0"
expect_refusal "a tag of another version" "does not name version $version" --no-windows
in_git -C "$one" tag -d v0.0 >/dev/null
in_git -C "$one" tag -a -m "release check" "v$version"
with_windows_files "$one" "$(git -C "$one" rev-parse HEAD~1)"
expect_refusal "Windows files of another commit" "were built from .*, not from"
with_windows_files "$one"
echo "changed" >>"$one/README.md"
expect_refusal "a changed file" "working tree has changes" --no-windows
git -C "$one" checkout -q README.md
touch "$one/stray-file"
expect_refusal "an untracked file" "working tree has changes or untracked files" --no-windows
rm "$one/stray-file"

# check_release OUTDIR LOG : the files are there, and SHA256SUMS holds them all.
check_release() {
    local out=$1 log=$2
    grep -qF "is in $out" "$log" || fail "release.sh did not say where the files are"
    for name in "tarvelo_${version}_debian"*.deb "tarvelo-$version.tar.gz" "tarvelo-$version-linked.txt" SHA256SUMS \
        "tarvelo-$version-setup.exe" "tarvelo-$version-windows-x64.zip"; do
        compgen -G "$out/$name" >/dev/null || fail "the release has no $name"
    done
    # As README asks a user to check a download (the diff below makes sure that
    # none is missing).
    (cd "$out" && sha256sum -c --ignore-missing SHA256SUMS >/dev/null) || fail "SHA256SUMS does not match the files"
    diff <(cd "$out" && ls | grep -vx SHA256SUMS) <(awk '{ print $2 }' "$out/SHA256SUMS") ||
        fail "SHA256SUMS does not name exactly the release's files"
    tar -tzf "$out/tarvelo-$version.tar.gz" | grep -x "tarvelo-$version/CMakeLists.txt" >/dev/null ||
        fail "the source archive has no tarvelo-$version/CMakeLists.txt"
    grep -q "libqt6widgets6" "$out/tarvelo-$version-linked.txt" ||
        fail "the list of what the programs link does not name libqt6widgets6"
    grep -qF "tarvelo/Qt6Core.dll"$'\t'"Qt 6 built from Debian source" "$out/tarvelo-$version-linked.txt" ||
        fail "the list of what the programs link lacks the Windows build's own list"
    for member in tarvelo.exe Qt6Core.dll Qt6Widgets.dll platforms/qwindows.dll libstdc++-6.dll libwinpthread-1.dll; do
        awk -v member="tarvelo/$member" '$1 == member && NF > 1 { found = 1 } END { exit !found }' \
            "$out/tarvelo-$version-linked.txt" ||
            fail "the list of what the programs link gives no origin of the Windows file $member"
    done
    grep -qE "^  tarvelo/tarvelo.exe +built from commit" "$out/tarvelo-$version-linked.txt" ||
        fail "the list of what the programs link does not say that tarvelo.exe is built from the commit"
    [ ! -e "$out/windows-files.txt" ] && [ ! -e "$out/commit" ] ||
        fail "the release holds the Windows build's own files"
}

echo "-- the first release, in $one"
first=$work/out-one
(umask 022 && "$one/scripts/release.sh" "$first") >"$work/one.log" 2>&1 ||
    { cat "$work/one.log"; fail "the first release failed"; }
tail -n 12 "$work/one.log"
check_release "$first" "$work/one.log"
cat "$first/tarvelo-$version-linked.txt"

echo "-- the package, built from the source archive alone, is the released one"
source_tree=$work/unpacked-source/tarvelo-$version
mkdir -p "$work/unpacked-source"
tar -C "$work/unpacked-source" -xzf "$first/tarvelo-$version.tar.gz"
[ "$(cat "$source_tree/source-date-epoch")" = "$(git -C "$one" log -1 --format=%ct)" ] ||
    fail "the source archive does not record the commit's time in source-date-epoch"
(cd "$source_tree" && env -u SOURCE_DATE_EPOCH scripts/check-package.sh) >"$work/source.log" 2>&1 ||
    { cat "$work/source.log"; fail "the package does not build from the source archive"; }
released=$(compgen -G "$first/tarvelo_${version}_debian*.deb")
rebuilt=$(compgen -G "$source_tree/build/package/tarvelo_*.deb")
if ! cmp -s "$released" "$rebuilt"; then
    diffoscope --text - "$released" "$rebuilt" || true
    fail "the package built from the source archive differs from the released one"
fi
sha256sum "$released" "$rebuilt"
# Unpacked inside another checkout, the sources are still no checkout.
mkdir -p "$one/build/unpacked-source"
tar -C "$one/build/unpacked-source" -xzf "$first/tarvelo-$version.tar.gz"
releaser=$one/build/unpacked-source/tarvelo-$version expect_refusal "sources inside another checkout" "is not a git checkout" --no-windows
rm -rf "$one/build/unpacked-source"

echo "-- the second release, from a clone of the first, elsewhere"
two=$work/two/a/longer/path/tarvelo
git clone -q --no-hardlinks "$one" "$two"
with_windows_files "$two"
second=$work/out-two
(umask 002 && TZ=Asia/Vladivostok "$two/scripts/release.sh" "$second") >"$work/two.log" 2>&1 ||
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
