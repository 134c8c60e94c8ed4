#!/usr/bin/env bash
# Makes everything that a release ships, from a clean checkout of a tagged
# commit, into one directory:
#
#   tarvelo_VERSION_debianN_ARCH.deb  the package for the Debian release that
#                                     this runs on, built and checked by
#                                     scripts/check-package.sh
#   tarvelo-VERSION.tar.gz            the sources of the tagged commit, and
#                                     its time, from which a build of them
#                                     makes the same package
#   the Windows installer (.exe) and portable archive (.zip), as the
#   Windows build of this commit left them in build/windows/dist
#   tarvelo-VERSION-linked.txt        what every shipped program links, and
#                                     from where
#   SHA256SUMS                        the checksums of all of them
#
#   scripts/release.sh [--no-windows] [OUTDIR]    (OUTDIR: build/dist/TAG)
#
# The Windows files are not built here: they take a Windows build of their
# own. release.sh takes what is in build/windows/dist (or the directory that
# TARVELO_WINDOWS_DIST names, relative to the checkout): every *.exe and
# *.zip, and the build's own lists of the files that it ships with their
# origin (*.txt), which go into the list of what the programs link. A file
# "commit" there, when the build writes one, must name this commit. Without
# Windows files the release is made without them and says so.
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

# The checkout must be this tree's own, not one that merely holds it (an
# unpacked source archive inside some other repository).
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ] ||
    refuse "$(pwd -P) is not a git checkout; a release is made from a clean checkout of a tagged commit"
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    refuse "the working tree has changes or untracked files (git status); a release is made from a clean checkout of a tagged commit"
fi
commit=$(git rev-parse HEAD)
tag=$(git describe --exact-match --tags HEAD 2>/dev/null) ||
    refuse "the commit ${commit:0:12} has no tag; tag the commit to release (git tag -a vVERSION) and run this again"

source scripts/packages.sh
need_packages git gzip dpkg-dev binutils coreutils file
version=$(project_version)
case $tag in
v"$version" | "$version" | v"$version"[-~+]* | "$version"[-~+]*) ;;
*) refuse "the tag $tag does not name version $version, the one in CMakeLists.txt; tag the commit v$version" ;;
esac

# What the Windows build left, checked before anything is built.
windows_dist=${TARVELO_WINDOWS_DIST:-build/windows/dist}
windows_files=()
windows_lists=()
if [ -n "$windows" ] && [ -d "$windows_dist" ]; then
    shopt -s nullglob
    installers=("$windows_dist"/*.exe)
    archives=("$windows_dist"/*.zip)
    windows_lists=("$windows_dist"/*.txt)
    shopt -u nullglob
    windows_files=("${installers[@]}" "${archives[@]}")
    if [ ${#windows_files[@]} -gt 0 ]; then
        [ ${#installers[@]} -gt 0 ] ||
            refuse "$windows_dist holds a portable archive but no installer (.exe); finish the Windows build, or pass --no-windows"
        [ ${#archives[@]} -gt 0 ] ||
            refuse "$windows_dist holds an installer but no portable archive (.zip); finish the Windows build, or pass --no-windows"
        if [ -f "$windows_dist/commit" ]; then
            built=$(head -n 1 "$windows_dist/commit")
            [ "$built" = "$commit" ] ||
                refuse "the Windows files in $windows_dist were built from ${built:0:12}, not from ${commit:0:12}; build them again, or pass --no-windows"
        fi
        need_packages unzip
    fi
fi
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
# name and time out. The commit's time goes in as source-date-epoch, from
# which a build of the unpacked archive takes it, so that it makes this very
# package.
epoch_dir=$(mktemp -d)
echo "$SOURCE_DATE_EPOCH" >"$epoch_dir/source-date-epoch"
git archive --format=tar --prefix="tarvelo-$version/" --add-file="$epoch_dir/source-date-epoch" "$commit" |
    gzip -9n >"$out/tarvelo-$version.tar.gz"
rm -r "$epoch_dir"

if [ -z "$windows" ]; then
    echo "release: no Windows files in this release (--no-windows)"
elif [ ${#windows_files[@]} -eq 0 ]; then
    echo "release: NO WINDOWS FILES in this release: $windows_dist holds no installer (.exe) or portable archive (.zip); run the Windows build of this commit first to ship them"
else
    echo "release: the Windows files, from $windows_dist"
    [ -f "$windows_dist/commit" ] ||
        echo "release: note: nothing in $windows_dist says which commit they were built from; they are taken as built from ${commit:0:12}"
    cp -- "${windows_files[@]}" "$out/"
fi

echo "release: what the programs link"
linked="$out/tarvelo-$version-linked.txt"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$out/$deb_name" "$unpacked"
installed_version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo "not installed"
}
# windows_origin PATH : where a file of the Windows build comes from. The
# program is this commit's; the compiler's run-time libraries are the Debian
# packages that hold them; Qt is built for Windows from Debian's own source
# of the Qt that the Debian package links.
windows_origin() {
    local name=${1##*/} owners owner
    case $name in
    tarvelo*.exe)
        echo "built from commit ${commit:0:12} ($tag)"
        return
        ;;
    esac
    # Both thread models of the cross compiler may be installed; the build
    # uses the posix one.
    owners=$(dpkg-query -S "*/$name" 2>/dev/null | grep -i mingw | cut -d: -f1 | tr ',' '\n' |
        sed 's/^ *//' | LC_ALL=C sort -u) || true
    owner=$(grep -m 1 posix <<<"$owners" || head -n 1 <<<"$owners")
    if [ -n "$owner" ]; then
        echo "Debian package $owner $(installed_version "$owner")"
    elif [[ $1 == Qt6* || $1 == */Qt6* || $1 == platforms/* || $1 == styles/* || $1 == imageformats/* ||
        $1 == */platforms/* || $1 == */styles/* || $1 == */imageformats/* ]]; then
        echo "Qt, built for Windows from Debian's source package qt6-base $(installed_version qt6-base-dev)"
    else
        echo "from the Windows build (see its own list)"
    fi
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
    echo
    if [ ${#windows_files[@]} -eq 0 ]; then
        echo "No Windows files in this release."
    else
        for file in "${windows_files[@]}"; do
            case $file in
            *.exe) echo "$(basename "$file"): the installer, from the Windows build" ;;
            *.zip)
                echo "$(basename "$file"): the portable archive, which holds these files, from these origins:"
                unzip -Z1 "$file" | grep -v '/$' | LC_ALL=C sort | while IFS= read -r member; do
                    printf '  %-40s %s
' "$member" "$(windows_origin "$member")"
                done
                ;;
            esac
        done
        for list in "${windows_lists[@]}"; do
            echo
            echo "The Windows build's own list, $(basename "$list"):"
            echo
            cat -- "$list"
        done
    fi
} >"$linked"

(cd "$out" && find . -maxdepth 1 -type f ! -name 'SHA256SUMS*' -printf '%P\0' | LC_ALL=C sort -z | xargs -0 sha256sum --) >"$out/SHA256SUMS.new"
mv "$out/SHA256SUMS.new" "$out/SHA256SUMS"

echo
echo "release: tarvelo $version ($tag) is in $out:"
(cd "$out" && ls -l --time-style=+ -- *)
echo "release: check a download with: sha256sum -c --ignore-missing SHA256SUMS"
