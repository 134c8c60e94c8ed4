#!/usr/bin/env bash
# Builds the release program, checks its desktop entry and AppStream metadata,
# installs it into a staging tree and starts the installed program headless,
# then builds the Debian package and checks its contents and lintian's verdict.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

need_packages "${BUILD_PACKAGES[@]}" desktop-file-utils appstream lintian dpkg-dev file

build=build/package
destdir="$PWD/$build/destdir"
app_id=org.example.Tarvelo

fail() {
    echo "check-package: $*" >&2
    exit 1
}

cmake --preset release -B "$build"
cmake --build "$build"

rm -rf "$destdir"
DESTDIR="$destdir" cmake --install "$build" --prefix /usr --strip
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

echo "-- starting the installed program headless"
program="$destdir/usr/bin/tarvelo"
[ -x "$program" ] || fail "the program was not installed"
QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# The program has no way to quit by itself: it must still be running.
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    fail "the installed program exited early, with status $status"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
trap - EXIT
echo "the installed program ran for 2 s and was stopped"

echo "-- cpack -G DEB"
rm -f "$build"/tarvelo_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/tarvelo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tarvelo package: ${debs[*]}"
deb=${debs[0]}
echo "$deb"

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

echo "-- lintian"
status=0
report=$(lintian --fail-on error "$deb" 2>&1) || status=$?
[ -z "$report" ] || echo "$report"
if [ "$status" -ne 0 ] || grep -q '^E:' <<<"$report"; then
    fail "lintian reports errors"
fi
echo "lintian: no error"
