# Sourced by run.sh and test.sh: installs the Debian packages that are missing.

# as_root COMMAND...: runs it as root, through sudo unless this already is root.
as_root() {
    if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi
}

# apt_get ARGUMENT...: apt-get as root. Another apt (a desktop's updater, a
# second stage) may hold the lock for a while: wait for it rather than fail.
apt_get() {
    as_root apt-get -o DPkg::Lock::Timeout=300 "$@"
}

# need_packages PACKAGE... : apt-get install what is not installed yet, after
# one apt-get update; nothing at all when everything is there.
need_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    apt_get update -qq
    DEBIAN_FRONTEND=noninteractive apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# The version that the top CMakeLists.txt gives the project.
project_version() {
    sed -n 's/^project(tarvelo VERSION \([0-9.]*\) .*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

# What building the program needs; dpkg-dev gives the release build
# Debian's hardening flags (dpkg-buildflags).
BUILD_PACKAGES=(
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev libgl-dev qt6-translations-l10n
    fonts-liberation2 xdg-utils
)

# What building and running the tests needs besides: the desktop theme that
# one window test runs under, the font that it supplies, and its stock colour
# schemes, which another reads; an X server, a window manager, a session bus
# and input tools for the window tests that need a window system
# (tests/support/under_openbox.sh) and for the program test, which runs the
# real program as a user does.
TEST_PACKAGES=(
    googletest libgtest-dev
    qt6ct fonts-dejavu-core
    python3 xvfb openbox wmctrl xdotool dbus-daemon
)

# What the windows stage and scripts/build-windows.sh need besides: the
# cross compiler, the host Qt's tools, dpkg-dev for apt-get source, wine on
# an X server of its own, the installer's and the archive's makers, and
# qt6ct's stock colour schemes, which a window test reads.
WINDOWS_PACKAGES=(
    cmake ninja-build dpkg-dev
    g++-mingw-w64-x86-64-posix mingw-w64-tools
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
    googletest
    wine wine64 xvfb xauth
    nsis zip unzip imagemagick procps
    fonts-liberation2 qt6ct
)
