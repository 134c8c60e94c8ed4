# Sourced by check-windows.sh and build-windows.sh: what the Windows build
# needs, Qt built for Windows from the Debian source package of the release
# we run on, GoogleTest for the tests, and the program cross-built against
# both. Qt and GoogleTest are built once per machine into a cache outside the
# checkout, keyed by their source version and the flags; a new machine builds
# them afresh.

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

# The cache is the user's, outside any checkout: every worktree of the
# program on one machine shares one Qt.
WINDOWS_CACHE=${TARVELO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarvelo/windows}
# Parallel jobs for the builds here and for ctest; a shared machine sets fewer.
WINDOWS_JOBS=${TARVELO_WINDOWS_JOBS:-$(nproc)}
WINDOWS_TOOLCHAIN=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/mingw-w64-x86_64.cmake
WINDOWS_TRIPLET=x86_64-w64-mingw32

# Qt for a Widgets program, shared (see the README on why), and nothing the
# program does not use. Debian's tarball drops the bundled wintab and sqlite,
# hence no tablet events and no sql. Freetype stays: the offscreen plugin,
# which the headless tests use, needs it. (Direct2D and DirectWrite 3 by
# release: see windows_qt_flags.)
WINDOWS_QT_FLAGS=(
    -release -shared
    -xplatform win32-g++ -device-option CROSS_COMPILE=${WINDOWS_TRIPLET}-
    -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-feature-vulkan
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
    -no-feature-jpeg -no-feature-gif
    -no-feature-tabletevent
    -qt-freetype -qt-harfbuzz -qt-zlib -qt-pcre -qt-libpng
)

# apt-get source needs a deb-src entry beside the deb one; Debian's images
# ship only the latter. Adds a .sources file with the same archives, once.
ensure_deb_src() {
    if grep -qsE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources ||
        grep -qsE '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
        return 0
    fi
    local file
    # Debian's own archive, not a third party's that has no sources.
    file=$(grep -lE '^URIs:.*debian' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
    if [ -n "$file" ]; then
        sed -E 's/^Types:.*/Types: deb-src/' "$file" |
            as_root tee /etc/apt/sources.list.d/tarvelo-deb-src.sources >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            as_root tee /etc/apt/sources.list.d/tarvelo-deb-src.list >/dev/null
    else
        echo "windows: no apt source to add deb-src beside" >&2
        return 1
    fi
    apt_get update -qq
}

# The host's Qt: its moc, rcc and uic build the Windows Qt and the program,
# so the Windows Qt is built from the very same Debian source version.
windows_qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}

# Qt 6.4 does not link with Direct2D unless DirectWrite 3 goes too; Qt 6.8
# does not compile its DirectWrite font loader without Direct2D, so there
# both stay.
windows_qt_flags() {
    if dpkg --compare-versions "$(windows_qt_version)" lt 6.5; then
        WINDOWS_QT_FLAGS+=(-no-feature-direct2d -no-feature-directwrite3)
    fi
}

# The folder of the build machine's Liberation Sans, which the Windows
# program carries inside: fonts-liberation2's on Debian 12, fonts-liberation's
# on 13.
liberation_dir() {
    local dir
    for dir in /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation; do
        if [ -f "$dir/LiberationSans-Regular.ttf" ]; then
            echo "$dir"
            return 0
        fi
    done
    echo "windows: no Liberation Sans in /usr/share/fonts/truetype" >&2
    return 1
}

flags_hash() {
    { printf '%s\n' "$@"; cat "$WINDOWS_TOOLCHAIN"; ${WINDOWS_TRIPLET}-g++-posix --version | head -1; } |
        sha256sum | cut -c1-12
}

# Sets WINDOWS_QT to the prefix of Qt built for Windows, building it first
# when the cache lacks it.
ensure_windows_qt() {
    local version key
    version=$(windows_qt_version)
    windows_qt_flags
    key=$(flags_hash "${WINDOWS_QT_FLAGS[@]}")
    WINDOWS_QT=$WINDOWS_CACHE/qt-${version//[:+~]/_}-$key
    WINDOWS_QT_SOURCE_VERSION=$version
    if [ -f "$WINDOWS_QT/.complete" ]; then
        return 0
    fi
    ensure_deb_src
    local work=$WINDOWS_CACHE/work-$key
    rm -rf "$work" "$WINDOWS_QT"
    mkdir -p "$work"
    echo "windows: building Qt $version for Windows into $WINDOWS_QT"
    (
        cd "$work"
        apt-get source -qq "qt6-base=$version" >/dev/null
        mkdir build
        cd build
        ../qt6-base-*/configure -prefix "$WINDOWS_QT" "${WINDOWS_QT_FLAGS[@]}" -- \
            -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
            { tail -40 configure.log; exit 1; }
        cmake --build . --parallel "$WINDOWS_JOBS" >build.log 2>&1 || { grep -m5 -B2 -A10 'FAILED\|error:' build.log; exit 1; }
        cmake --install . >/dev/null
        # The licence texts that ship with the program, from the same source.
        mkdir -p "$WINDOWS_QT/licenses"
        cp ../qt6-base-*/LICENSES/*.txt "$WINDOWS_QT/licenses/" 2>/dev/null || true
        cp ../qt6-base-*/debian/copyright "$WINDOWS_QT/licenses/debian-copyright"
        echo "qt6-base $version" >"$WINDOWS_QT/.complete"
    )
    rm -rf "$work"
}

# Sets WINDOWS_GTEST to GoogleTest built for Windows from Debian's googletest.
ensure_windows_gtest() {
    local version key
    version=$(dpkg-query -W -f='${Version}' googletest)
    key=$(flags_hash googletest)
    WINDOWS_GTEST=$WINDOWS_CACHE/googletest-${version//[:+~]/_}-$key
    if [ -f "$WINDOWS_GTEST/.complete" ]; then
        return 0
    fi
    local work=$WINDOWS_CACHE/work-googletest
    rm -rf "$work" "$WINDOWS_GTEST"
    mkdir -p "$WINDOWS_CACHE"
    cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$WINDOWS_GTEST" \
        -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$work" --parallel "$WINDOWS_JOBS" >/dev/null
    cmake --install "$work" >/dev/null
    echo "googletest $version" >"$WINDOWS_GTEST/.complete"
    rm -rf "$work"
}

# configure_windows BUILD_DIR [CMAKE_ARG...]: the program (and its tests,
# unless told otherwise) for Windows, warnings are errors.
configure_windows() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
        -DCMAKE_PREFIX_PATH="$WINDOWS_QT;${WINDOWS_GTEST:-}" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Werror" \
        "$@" >/dev/null
}

# build_setting BUILD_DIR NAME: the build-time setting TARVELO_NAME as that
# build was configured (the installer writes it, the stage checks it).
build_setting() {
    sed -n "s/^TARVELO_$2:STRING=//p" "$1/CMakeCache.txt"
}

# The Windows form of a path on the host: wine sees the host's root as Z:.
windows_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# The mingw runtime DLLs that Qt and the program link against.
mingw_runtime_dlls() {
    local dll
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        ${WINDOWS_TRIPLET}-g++-posix -print-file-name=$dll
    done
}

# start_wine DIR: a wine prefix in DIR, an X server for it and a wineserver
# kept running for every program the caller starts (ctest starts hundreds:
# a new wineserver each time would make them four times slower). The caller
# traps EXIT with stop_wine.
start_wine() {
    export WINEPREFIX
    WINEPREFIX=$(realpath -m "$1")
    export WINEDEBUG=-all
    # No Mono or Gecko install prompts: nothing here needs them. Nothing
    # reaches the host's desktop either: no web page opens in its browser
    # (winebrowser), no shortcut becomes a menu entry there (winemenubuilder).
    export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe,winemenubuilder.exe=d"
    # Every DLL the programs load: Qt's and the mingw runtime.
    local dirs=("$WINDOWS_QT/bin") dll
    while IFS= read -r dll; do dirs+=("$(dirname "$dll")"); done < <(mingw_runtime_dlls)
    local winepath="" dir
    for dir in "${dirs[@]}"; do winepath+="$(windows_path "$dir");"; done
    export WINEPATH=${winepath%;}
    # The X server picks its display itself (-displayfd): the first whose
    # socket it can take. A number chosen by looking in /tmp may already be
    # another's, in a chroot beside this one, whose abstract sockets are
    # shared. -noreset: it does not reset as its last client leaves, which
    # would refuse the next one meanwhile.
    local display_file=$WINEPREFIX.display
    rm -f "$display_file"
    mkdir -p "$(dirname "$WINEPREFIX")"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" \
        >"$WINEPREFIX.xvfb.log" 2>&1 &
    WINE_XVFB_PID=$!
    local i
    for i in $(seq 300); do
        [ -s "$display_file" ] && break
        kill -0 "$WINE_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$display_file" ]; then
        echo "windows: Xvfb gave no display number within 30 s (running: $(kill -0 "$WINE_XVFB_PID" 2>/dev/null && echo yes || echo no)); its output:" >&2
        cat "$WINEPREFIX.xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$(head -n 1 "$display_file")
    mkdir -p "$WINEPREFIX"
    # The wineserver first, to stay; then the prefix made (or brought up to
    # date), which starts wine's own services. They stay as long as the
    # server and keep whatever descriptors their first program had: started
    # here, that is nothing but /dev/null, and no build step or test that
    # starts later waits for them to close its output. -u, not -i: wine
    # already initialises the prefix for the first program it starts, and a
    # second initialisation starts a second service manager beside the
    # first, which then refuse each other's service starts ("database
    # locked").
    wineserver -p
    wineboot -u </dev/null >/dev/null 2>&1
    # The RPC service, which COM needs (Qt's windows platform starts OLE in
    # every program), started once here: otherwise the first programs of a
    # parallel run each try to start it, and one that gives up has no COM
    # and may hang as it ends.
    wine net start RpcSs </dev/null >/dev/null 2>&1 || true
    if ! wine sc query RpcSs </dev/null 2>/dev/null | grep -q 'STATE.*RUNNING'; then
        echo "windows: wine's RPC service does not run; its state: $(wine sc query RpcSs </dev/null 2>&1 | tr -d '\r' | grep STATE); this prefix's service managers: $(wine_pids services.exe | xargs -r echo)" >&2
        return 1
    fi
    # Likewise the desktop process, which the first program with a window
    # starts and which ends when the last one has gone: a window kept open
    # keeps it for the whole run.
    wine notepad.exe </dev/null >/dev/null 2>&1 &
    for i in $(seq 600); do
        [ -n "$(wine_pids 'explorer.exe /desktop')" ] && break
        sleep 0.1
    done
    if [ -z "$(wine_pids 'explorer.exe /desktop')" ]; then
        echo "windows: wine's desktop process did not start within 60 s; this prefix's processes: $(wine_pids . | xargs -r ps -o pid=,args= -p)" >&2
        return 1
    fi
}

# wine_pids PATTERN: the host's process ids of this prefix's wine processes
# whose command line matches PATTERN. pgrep alone would name any wine on the
# machine, in chroots beside this one too, where the prefix's path may be
# the same: a process is ours by its prefix and its display both.
wine_pids() {
    local pid environment
    for pid in $(pgrep -f -- "$1"); do
        [ "$pid" != "$$" ] || continue
        environment=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null) || continue
        grep -qxF -e "WINEPREFIX=$WINEPREFIX" <<<"$environment" &&
            grep -qxF -e "DISPLAY=$DISPLAY" <<<"$environment" &&
            echo "$pid"
    done
    return 0
}

stop_wine() {
    wineserver -k 2>/dev/null || true
    if [ -n "${WINE_XVFB_PID:-}" ]; then
        kill "$WINE_XVFB_PID" 2>/dev/null || true
        wait "$WINE_XVFB_PID" 2>/dev/null || true
        WINE_XVFB_PID=
    fi
}
