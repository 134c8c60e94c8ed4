#!/usr/bin/env bash
# Makes everything that a release ships, from a clean checkout of a tagged
# commit, into one directory:
#
#   tarvelo_VERSION_debianN_ARCH.deb  the package for the Debian release that
#                                     this runs on, built and checked by
#                                     scripts/check-package.sh
#   tarvelo-VERSION.tar.gz            the sources of the tagged commit
#   the Windows installer and portable archive, when scripts/build-windows.sh
#   is there
#   tarvelo-VERSION-linked.txt        what every shipped program links, and
#                                     from where
#   SHA256SUMS                        the checksums of all of them
#
#   scripts/release.sh [--no-windows] [OUTDIR]    (OUTDIR: build/dist/TAG)
#
# The same commit gives the same files, bit for bit, on the same Debian
# release: scripts/check-release.sh makes a release twice and compares them.
set -euo pipefail
cd "$(dirname "$0")/.."

refuse() {
    echo "release: $*" >&2
    exit 1
}

windows=yes
out=""
for argument in "$@"; do
    case $argument in
    --no-windows) windows="" ;;
    -h | --help)
        echo "usage: scripts/release.sh [--no-windows] [OUTDIR]    (OUTDIR: build/dist/TAG)"
        exit 0
        ;;
    -*) refuse "unknown option $argument (usage: scripts/release.sh [--no-windows] [OUTDIR])" ;;
    *)
        [ -z "$out" ] || refuse "one OUTDIR only (usage: scripts/release.sh [--no-windows] [OUTDIR])"
        out=$argument
        ;;
    esac
done

git rev-parse --is-inside-work-tree >/dev/null 2>&1 || refuse "not in a git checkout; a release is made from a clean checkout of a tagged commit"
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    refuse "the working tree has changes or untracked files (git status); a release is made from a clean checkout of a tagged commit"
fi
commit=$(git rev-parse HEAD)
tag=$(git describe --exact-match --tags HEAD 2>/dev/null) ||
    refuse "the commit ${commit:0:12} has no tag; tag the commit to release (git tag -a vVERSION) and run this again"

source scripts/packages.sh
need_packages git gzip dpkg-dev binutils coreutils
version=$(project_version)
out=${out:-build/dist/$tag}
if [ -e "$out" ] && [ "$out" != "build/dist/$tag" ] && [ -n "$(ls -A "$out")" ]; then
    refuse "$out is not empty; give a new or empty directory"
fi
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Every time in the files is the commit's.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
echo "release: tarvelo $version, tag $tag, commit $commit"

# shellcheck source=/dev/null
. /etc/os-release
debian=debian${VERSION_ID:-${VERSION_CODENAME:-unknown}}
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

echo "release: the Debian package"
scripts/check-package.sh
debs=(build/package/tarvelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || refuse "check-package made no single package: ${debs[*]}"
deb_name=tarvelo_${version}_${debian}_${arch}.deb
cp "${debs[0]}" "$out/$deb_name"

echo "release: the source archive"
# git archive gives the commit's time to every member; gzip -n keeps its own
# name and time out.
git archive --format=tar --prefix="tarvelo-$version/" "$commit" | gzip -9n >"$out/tarvelo-$version.tar.gz"

windows_lists=()
if [ -z "$windows" ]; then
    echo "release: Windows files skipped (--no-windows)"
elif [ -x scripts/build-windows.sh ]; then
    echo "release: the Windows files"
    windows_out="$PWD/build/dist-windows"
    rm -rf "$windows_out"
    mkdir -p "$windows_out"
    scripts/build-windows.sh "$windows_out"
    shopt -s nullglob
    for file in "$windows_out"/*; do
        case $file in
        *.exe | *.zip) cp "$file" "$out/" ;;
        *) windows_lists+=("$file") ;;
        esac
    done
    shopt -u nullglob
else
    echo "release: Windows files skipped (there is no scripts/build-windows.sh)"
fi

echo "release: what the programs link"
linked="$out/tarvelo-$version-linked.txt"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$out/$deb_name" "$unpacked"
installed_version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"
}
{
    echo "What the programs of tarvelo $version link (tag $tag, commit $commit)."
    echo
    echo "$deb_name, for ${PRETTY_NAME:-$debian} on $arch"
    echo
    echo "Depends: $(dpkg-deb -f "$out/$deb_name" Depends)"
    echo
    echo "Each package that it depends on, as the package asks for it, and the version it was built and checked with:"
    dpkg-deb -f "$out/$deb_name" Depends | tr ',|' '\n\n' | sed 's/^ *//; s/ *$//' | sed '/^$/d' |
        while IFS= read -r dependency; do
            name=${dependency%% *}
            wanted=any
            [ "$name" = "$dependency" ] || wanted=${dependency#* }
            printf '  %-24s %-16s %s\n' "$name" "$wanted" "$(installed_version "$name")"
        done
    while IFS= read -r -d '' path; do
        file -b "$path" | grep -q '^ELF' || continue
        echo
        echo "/${path#"$unpacked"/} links these libraries, from these packages:"
        objdump -p "$path" | awk '$1 == "NEEDED" { print $2 }' | while IFS= read -r library; do
            owner=""
            # dpkg knows each library under one of its two paths (merged /usr).
            for dir in "/usr/lib/$multiarch" "/lib/$multiarch" /usr/lib /lib; do
                owner=$(dpkg-query -S "$dir/$library" 2>/dev/null | head -n 1 | cut -d: -f1) && [ -n "$owner" ] && break
            done
            if [ -n "$owner" ]; then
                printf '  %-24s %-24s %s\n' "$library" "$owner" "$(installed_version "$owner")"
            else
                printf '  %-24s %s\n' "$library" "(no package owns it)"
            fi
        done
    done < <(find "$unpacked" -type f -print0 | LC_ALL=C sort -z)
    if [ ${#windows_lists[@]} -gt 0 ]; then
        for list in "${windows_lists[@]}"; do
            echo
            echo "The Windows files and their origin ($(basename "$list"), from scripts/build-windows.sh):"
            echo
            cat "$list"
        done
    elif [ -n "$windows" ] && [ -x scripts/build-windows.sh ]; then
        echo
        echo "The Windows build gave no list of its files."
    else
        echo
        echo "No Windows files in this release."
    fi
} >"$linked"

(cd "$out" && find . -maxdepth 1 -type f ! -name 'SHA256SUMS*' -printf '%P\0' | LC_ALL=C sort -z | xargs -0 sha256sum --) >"$out/SHA256SUMS.new"
mv "$out/SHA256SUMS.new" "$out/SHA256SUMS"

echo
echo "release: tarvelo $version ($tag) is in $out:"
(cd "$out" && ls -l --time-style=+ -- *)
echo "release: check a download with: sha256sum -c --ignore-missing SHA256SUMS"
