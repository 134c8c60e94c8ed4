#!/usr/bin/env bash
# The program as a Windows user gets it, into OUTDIR (default
# build/windows/dist):
#
#   tarvelo-VERSION-setup.exe        the installer (per user, no administrator
#                                    rights, Start-menu and uninstall entries)
#   tarvelo-VERSION-windows-x64.zip  the same folder to unpack and run anywhere
#   tarvelo-VERSION-windows-files.txt  every file in both and where it came from
#   commit                           the commit that they were built from
#
#   scripts/build-windows.sh [OUTDIR]
#
# Qt is linked as DLLs beside the program, built from Debian's own source
# package (scripts/windows.sh), so that a user can put another build of Qt in
# their place as the LGPL asks; the notice in the folder says where the
# sources are.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows.sh

out=${1:-build/windows/dist}
need_packages "${WINDOWS_PACKAGES[@]}"
ensure_windows_qt

version=$(project_version)
build=build/windows-release
configure_windows "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --parallel "$WINDOWS_JOBS"

# The program's folder, as installed.
stage=$build/stage/tarvelo
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/licenses"
cp "$build/tarvelo.exe" "$stage/"
for module in Core Gui Widgets; do
    cp "$WINDOWS_QT/bin/Qt6$module.dll" "$stage/"
done
cp "$WINDOWS_QT/plugins/platforms/qwindows.dll" "$stage/platforms/"
# The native look of the controls (Qt 6.8 adds a second style).
cp "$WINDOWS_QT"/plugins/styles/*.dll "$stage/styles/"
while IFS= read -r dll; do cp "$dll" "$stage/"; done < <(mingw_runtime_dlls)
${WINDOWS_TRIPLET}-strip --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll "$stage/tarvelo.exe"

# Licences: Qt's (the LGPL and the GPL it builds on) and the notices of what
# Qt bundles, the runtime of the compiler, the font inside the program.
cp "$WINDOWS_QT"/licenses/*.txt "$stage/licenses/"
cp "$WINDOWS_QT/licenses/debian-copyright" "$stage/licenses/qt6-base-copyright.txt"
font_package=$(dpkg -S "$(liberation_dir)/LiberationSans-Regular.ttf" | cut -d: -f1)
cp "/usr/share/doc/$font_package/copyright" "$stage/licenses/$font_package-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-mingw-w64-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/mingw-w64-copyright.txt"

qt_source=$WINDOWS_QT_SOURCE_VERSION
mingw_version=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
windows_text() {
    # UTF-8 with its mark and CR LF, as Notepad and the installer read it.
    printf '\xef\xbb\xbf'
    sed 's/$/\r/'
}
windows_text >"$stage/NOTICE.txt" <<EOF
тарвело $version для Windows

Программа распространяется вместе с библиотеками Qt 6 (Qt6Core.dll, Qt6Gui.dll,
Qt6Widgets.dll и модули в папках platforms и styles) по лицензии GNU LGPL
версии 3 (licenses/LGPL-3.0-only.txt, licenses/GPL-3.0-only.txt). Библиотеки
лежат отдельными файлами: их можно заменить своей сборкой Qt $( echo "$qt_source" | cut -d. -f1,2) той же
версии, и программа будет работать с ней.

Исходный код Qt: пакет исходного кода Debian qt6-base версии $qt_source
(apt-get source qt6-base=$qt_source;
https://snapshot.debian.org/package/qt6-base/$qt_source/),
собранный для Windows без изменений сценарием scripts/windows.sh из исходного
кода программы. Исходный код программы: архив tarvelo-$version.tar.gz
рядом с этим выпуском.

This program ships with the Qt 6 libraries under the GNU LGPL version 3. They
are separate DLLs; you may replace them with your own build of Qt of the same
version. Qt's source: the Debian source package qt6-base $qt_source, built
unchanged by scripts/windows.sh of this program's source. The compiler's
runtime (libstdc++, libgcc, winpthreads; mingw-w64 $mingw_version) is under
the GCC Runtime Library Exception and the licences in licenses/. The
Liberation Sans font inside the program is under the SIL Open Font License.
EOF

# The same files, times and order give the same archive.
stamp=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
find "$build/stage" -exec touch -h -d "@$stamp" {} +

mkdir -p "$out"
out=$(cd "$out" && pwd)
zip_name=tarvelo-$version-windows-x64.zip
setup_name=tarvelo-$version-setup.exe
rm -f "$out/$zip_name" "$out/$setup_name"
(cd "$build/stage" && find tarvelo | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$out/$zip_name")

# What the installer writes, and removes again: one line each per file.
install_list=$PWD/$build/install-files.nsh
uninstall_list=$PWD/$build/uninstall-files.nsh
: >"$install_list"
: >"$uninstall_list"
while IFS= read -r dir; do
    printf 'SetOutPath "$INSTDIR%s"\n' "$(printf '%s' "${dir#.}" | tr / '\\')" >>"$install_list"
    while IFS= read -r file; do
        relative=$(printf '%s' "${file#./}" | tr / '\\')
        printf 'File "%s"\n' "$(realpath "$stage/$file")" >>"$install_list"
        printf 'Delete "$INSTDIR\\%s"\n' "$relative" >>"$uninstall_list"
    done < <(cd "$stage" && find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)
done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
while IFS= read -r dir; do
    printf 'RMDir "$INSTDIR\\%s"\n' "$(printf '%s' "${dir#./}" | tr / '\\')" >>"$uninstall_list"
done < <(cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r)
printf 'SetOutPath "$INSTDIR"\n' >>"$install_list"

# The installer names what this build names: its settings as configured.
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DPUBLISHER="$(build_setting "$build" AUTHOR)" \
    -DSITE="$(build_setting "$build" SITE_ADDRESS)" \
    -DDOWNLOAD_PAGE="$(build_setting "$build" DOWNLOAD_HOST)/index.html" \
    -DCONTACT="$(build_setting "$build" EMAIL)" \
    -DICON="$PWD/$build/app/tarvelo.ico" \
    -DNOTICE="$PWD/$stage/NOTICE.txt" \
    -DINSTALL_LIST="$install_list" -DUNINSTALL_LIST="$uninstall_list" \
    -DOUTFILE="$out/$setup_name" \
    packaging/windows/tarvelo.nsi

{
    echo "$setup_name and $zip_name: the folder tarvelo, file by file"
    echo
    (cd "$build/stage" && find tarvelo -type f | LC_ALL=C sort) | while IFS= read -r file; do
        case $file in
        tarvelo/tarvelo.exe) origin="this program, built with mingw-w64 $mingw_version" ;;
        tarvelo/Qt6*.dll | tarvelo/platforms/* | tarvelo/styles/*) origin="qt6-base $qt_source (Debian source), built for Windows" ;;
        tarvelo/lib*.dll) origin="mingw-w64 runtime, g++-mingw-w64-x86-64-posix $mingw_version" ;;
        *) origin="text" ;;
        esac
        printf '  %-44s %s  %s\n' "$file" "$(sha256sum "$build/stage/$file" | cut -c1-16)" "$origin"
    done
} >"$out/tarvelo-$version-windows-files.txt"
# Which commit the files are of, for release.sh, which refuses another's; a
# tree with changes is no commit's.
if commit=$(git rev-parse HEAD 2>/dev/null); then
    git diff --quiet HEAD 2>/dev/null || commit+="-modified"
    echo "$commit" >"$out/commit"
else
    rm -f "$out/commit"
fi
echo "windows: $out/$setup_name and $out/$zip_name"
