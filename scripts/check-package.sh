#!/usr/bin/env bash
# Builds the program as a distribution does (a plain configure, no preset,
# no tests, with Debian's hardening flags), checks its desktop entry and
# AppStream metadata, installs it into a staging tree and starts the installed
# program headless, then builds the Debian package and checks its contents,
# its hardening and lintian's verdict, pedantic tags included.
#
# The package's times are SOURCE_DATE_EPOCH: when it is not set, the commit's
# in a git checkout, the one that a source archive of scripts/release.sh
# records (source-date-epoch), else the changelog's. So the same commit gives
# the same package, from a checkout or its source archive;
# scripts/check-release.sh proves it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" desktop-file-utils appstream lintian dpkg-dev file devscripts binutils \
    xvfb xdotool dbus-daemon

build=build/package
destdir="$PWD/$build/destdir"
app_id=org.example.Tarvelo

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# As dpkg-buildpackage does: the modes of what the build writes, the
# package's members among them, do not depend on the caller's umask.
umask 022
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # A checkout of this tree, not one of a repository that holds it.
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    elif [ -f source-date-epoch ]; then
        SOURCE_DATE_EPOCH=$(head -n 1 source-date-epoch)
        [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || fail "source-date-epoch holds no time: $SOURCE_DATE_EPOCH"
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
    fi
fi
export SOURCE_DATE_EPOCH
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC'))"

echo "-- a packager's plain configure, with Debian's flags and without tests"
# Flags from the environment, as debhelper passes them; a fresh cache, so
# that they and nothing left from an older configure decide.
while IFS='=' read -r name value; do
    export "$name=$value"
done < <(scripts/debian-build-flags.sh)
echo "CXXFLAGS=$CXXFLAGS"
echo "LDFLAGS=$LDFLAGS"
rm -f "$build/CMakeCache.txt"
# A distribution builds without GoogleTest installed: here it is hidden from
# find_package (which then fails any REQUIRED search of it), and the configure
# must not have looked for it by other means either. (CMake would warn that
# nothing read the switch that hides it, which is the point.)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON --no-warn-unused-cli
if grep -iE '^gtest' "$build/CMakeCache.txt"; then
    fail "the configure with BUILD_TESTING=OFF looked for GoogleTest"
fi
cmake --build "$build"

rm -rf "$destdir"
DESTDIR="$destdir" cmake --install "$build" --strip
share="$destdir/usr/share"

echo "-- desktop-file-validate"
desktop_file="$share/applications/$app_id.desktop"
[ -f "$desktop_file" ] || fail "the desktop entry was not installed"
# It exits 0 on warnings, so its words decide.
report=$(desktop-file-validate "$desktop_file" 2>&1) || true
[ -z "$report" ] || echo "$report"
if grep -qE '(error|warning):' <<<"$report"; then
    fail "desktop-file-validate found faults in $app_id.desktop"
fi

echo "-- appstreamcli validate --no-net"
metainfo="$share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "the AppStream metainfo was not installed"
status=0
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || status=$?
echo "$report"
if [ "$status" -ne 0 ] || grep -qE '^[EW]:' <<<"$report"; then
    fail "appstreamcli found errors or warnings in $app_id.metainfo.xml"
fi

echo "-- the release records name this version"
version=$(project_version)
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
[ "$(sed -n '1s/^tarvelo (\([^)]*\)).*/\1/p' packaging/changelog)" = "$version" ] ||
    fail "the changelog's newest entry is not $version"
zcat "$share/man/man1/tarvelo.1.gz" | head -n 1 | grep -qF "\"tarvelo $version\"" ||
    fail "the manual page does not name version $version"

echo "-- installed icons"
for size in 48 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon installed"
    file -b "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done
[ -f "$share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon installed"

echo "-- starting the installed program on a display of its own"
program="$destdir/usr/bin/tarvelo"
[ -x "$program" ] || fail "the program was not installed"
# Started once its main window is on the display, however long a loaded
# machine takes to get there; then it is ended. A session bus of its own,
# as a desktop has: without one, the accessibility bridge would have libdbus
# start a bus through dbus-launch, which outlives the check.
TARVELO_PROGRAM=$program TARVELO_TITLE="тарвело $version" TARVELO_OUT=$PWD/$build/installed-program.log \
    dbus-run-session -- scripts/with-display.sh bash -c '
    "$TARVELO_PROGRAM" >"$TARVELO_OUT" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        if xdotool search --name "^$TARVELO_TITLE\$" >/dev/null 2>&1; then
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            exit 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            echo "the installed program ended, with status $status, before its window showed; it wrote:"
            cat "$TARVELO_OUT"
            exit 1
        fi
        sleep 0.1
    done
    echo "no window named \"$TARVELO_TITLE\" within 60 s; the display had:"
    xdotool search --name "." getwindowname %@ 2>&1 | head -n 20
    echo "the program wrote:"
    cat "$TARVELO_OUT"
    kill "$pid"
    exit 1' || fail "the installed program did not start"
echo "the installed program showed its main window and was ended"

echo "-- cpack -G DEB"
rm -f "$build"/tarvelo_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/tarvelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tarvelo package: ${debs[*]}"
deb=${debs[0]}
echo "$deb"

# README's install command, as apt would carry it out: the package and every
# package it depends on can be installed here.
echo "-- apt-get install --simulate ./build/package/tarvelo_*.deb"
apt-get install --simulate ./build/package/tarvelo_*.deb >"$build/apt-simulate.log" 2>&1 || {
    tail -n 20 "$build/apt-simulate.log"
    fail "apt cannot install the package"
}
grep -q '^Inst tarvelo ' "$build/apt-simulate.log" || fail "apt would not install the package: $(tail -n 3 "$build/apt-simulate.log")"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = tarvelo ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$(project_version)" ] || fail "the package's version is $(field Version)"
depends=$(field Depends)
echo "Depends: $depends"
for needed in fonts-liberation2 xdg-utils libqt6widgets6 libc6; do
    grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed"
done

echo "-- dpkg-deb -c against the installed tree"
# One line per entry: its type (d, f or l) and its path.
packaged=$(dpkg-deb -c "$deb" | awk '{
    type = substr($1, 1, 1); if (type == "-") type = "f"
    path = $6; sub(/^\.\//, "", path); sub(/\/$/, "", path)
    if (path != "") print type, path
}' | LC_ALL=C sort)
installed=$(cd "$destdir" && find . -mindepth 1 -printf '%y %P\n' | LC_ALL=C sort)
if ! diff <(echo "$installed") <(echo "$packaged"); then
    fail "the package's files (>) differ from the installed ones (<)"
fi
echo "the package holds exactly the $(wc -l <<<"$installed") installed entries"

echo "-- every compile had Debian's hardening flags"
arch=$(dpkg --print-architecture)
commands=$(grep '"command":' "$build/compile_commands.json")
wanted=(-fstack-protector-strong -D_FORTIFY_SOURCE= -fstack-clash-protection -ffile-prefix-map=)
case $arch in
amd64 | i386) wanted+=(-fcf-protection) ;;
arm64) wanted+=(-mbranch-protection=) ;;
esac
for flag in "${wanted[@]}"; do
    missing=$(grep -vcF -- " $flag" <<<"$commands" || true)
    [ "$missing" -eq 0 ] || fail "$missing of the build's compiles lack $flag"
done
# Nor does a later flag take one back (fortify needs the optimizer).
for flag in -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=0 -fno-stack-protector -fno-stack-clash-protection \
    -fcf-protection=none -mbranch-protection=none -O0; do
    undone=$(grep -cE -- " $flag( |\")" <<<"$commands" || true)
    [ "$undone" -eq 0 ] || fail "$undone of the build's compiles undo the hardening with $flag"
done
echo "all $(wc -l <<<"$commands") compiles have them: ${wanted[*]}"

echo "-- hardening-check on every program in the package"
unpacked="$PWD/$build/unpacked"
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
# Some rows can say "no" of a program built right, and each is accepted only
# with its cause shown: fortify finds no call whose size the compiler knows
# (the flags' check above shows _FORTIFY_SOURCE on every compile, and a copy
# whose size is known comes out fortified); stack-clash probes are made for
# large frames only, and Debian 12's hardening-check does not recognise
# gcc 12's probes at all (the flag is on every compile); the
# control-flow mark needs every linked object to carry it, and where the C
# start files do not (Debian 12's), an empty program linked with the same
# compiler and flags has none either, so the program's own code must have its
# landing instructions; and Debian 13's hardening-check asks for x86's mark
# and arm64's alike, of which a program carries only its own architecture's.
# Two small programs, compiled and linked as the build's are, show what the
# toolchain makes of those flags.
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
release_flags=$(sed -n 's/^CMAKE_CXX_FLAGS_RELEASE:[A-Z]*=//p' "$build/CMakeCache.txt")
probe=$(mktemp -d)
probe_build() {
    # shellcheck disable=SC2086 # the flags are words, as the build passes them
    "$compiler" $CXXFLAGS $release_flags "$probe/$1.cpp" $LDFLAGS -o "$probe/$1"
}
echo 'int main() { return 0; }' >"$probe/empty.cpp"
probe_build empty
toolchain_marks=yes
readelf -n "$probe/empty" | grep -q 'x86 feature: IBT, SHSTK' || toolchain_marks=""
# A copy of unknown length into a buffer of known size is fortified.
cat >"$probe/fortified.cpp" <<'EOF'
#include <cstring>
char buffer[8];
int main(int argc, char** argv)
{
    std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc) * 4);
    return buffer[0];
}
EOF
probe_build fortified
readelf --dyn-syms --wide "$probe/fortified" | grep -q ' __memcpy_chk' ||
    fail "a copy into a buffer of known size, built with the build's flags, calls no __memcpy_chk: fortify is off"
rm -r "$probe"
landing=endbr64
[ "$arch" != i386 ] || landing=endbr32
programs=0
while IFS= read -r -d '' path; do
    file -b "$path" | grep -q '^ELF' || continue
    programs=$((programs + 1))
    report=$(hardening-check --verbose "$path" 2>&1) || true
    echo "$report"
    name=${path#"$unpacked"}
    while IFS= read -r row; do
        # --verbose's detail lines (a tab, then a function's name) are no verdict.
        [[ $row != $'\t'* ]] || continue
        case $row in
        *"Fortify Source functions: no, only unprotected functions found!")
            echo "$name: no call whose size the compiler knows; every compile has the flag, and a copy whose size it knows is fortified" ;;
        *"Control flow integrity: no, not found!")
            if [ "$arch" != amd64 ] && [ "$arch" != i386 ]; then
                echo "$name: no x86 control-flow mark, as none is made on $arch"
                continue
            fi
            [ -z "$toolchain_marks" ] ||
                fail "$name lacks the control-flow mark that an empty program built the same way has"
            landings=$(objdump -d --no-show-raw-insn "$path" | grep -c $'\t'"$landing" || true)
            [ "$landings" -gt 100 ] || fail "$name has $landings $landing instructions: not built with -fcf-protection"
            echo "$name: $landings $landing landings; an empty program linked the same way has no control-flow mark either, as the C start files have none" ;;
        *"Branch Protection: no, not found!")
            [ "$arch" != arm64 ] || fail "$name: ${row# }"
            echo "$name: no arm64 branch protection, as none is made on $arch" ;;
        *"Stack clash protection: unknown"*)
            echo "$name: no stack-clash probe that hardening-check knows; probes are made for frames of a page or more, and every compile has the flag" ;;
        *": no"*) fail "$name: ${row# }" ;;
        esac
    done <<<"$report"
done < <(find "$unpacked" -type f -print0 | LC_ALL=C sort -z)
[ "$programs" -gt 0 ] || fail "the package holds no program"
if grep -rlaF "$PWD" "$unpacked"; then
    fail "the files above hold this build's path, $PWD"
fi
# Debian's programs carry no run path: the libraries are the system's, where
# the loader looks by itself.
if readelf -d --wide "$unpacked/usr/bin/tarvelo" | grep -E '\((RPATH|RUNPATH)\)'; then
    fail "the program has a run path"
fi
for section in .comment .note; do
    if readelf -S --wide "$unpacked/usr/bin/tarvelo" | grep -qE " \\$section +"; then
        fail "the program still has its $section section"
    fi
done

echo "-- lintian -I --pedantic"
status=0
report=$(lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" 2>&1) || status=$?
# lintian's own note when run as root (in a container, say) is not a tag.
report=$(grep -v '^running with root privileges' <<<"$report" || true)
[ -z "$report" ] || echo "$report"
if [ "$status" -ne 0 ] || grep -qE '^[EWIPX]:' <<<"$report"; then
    fail "lintian reports tags (override a tag only with its reason, in packaging/lintian-overrides)"
fi
echo "lintian -I --pedantic: nothing to report"
