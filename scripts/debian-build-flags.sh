#!/usr/bin/env bash
# Prints the flags that Debian builds a package's programs with, hardened in
# full, as two lines: CXXFLAGS=... (the preprocessor's flags included, as
# debhelper passes them to CMake) and LDFLAGS=...
#
#   scripts/debian-build-flags.sh [SOURCE_DIR]
#
# -ffile-prefix-map maps SOURCE_DIR (this checkout by default) to ".", so
# that no build path ends up in the program; the build tree must lie inside it.
set -euo pipefail
source_dir=${1:-"$(dirname "$0")/.."}
cd "$source_dir"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
unset DEB_CXXFLAGS_MAINT_APPEND DEB_LDFLAGS_MAINT_APPEND
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# dpkg 1.22 (Debian 13) adds stack-clash and control-flow protection to the
# full hardening; Debian 12's dpkg 1.21 knows neither, but its gcc does.
has() {
    [[ " $cxxflags " == *" $1"[\ =]* ]]
}
has -fstack-clash-protection || cxxflags+=" -fstack-clash-protection"
case $(dpkg-architecture -qDEB_HOST_ARCH 2>/dev/null) in
amd64 | i386) has -fcf-protection || cxxflags+=" -fcf-protection" ;;
arm64) has -mbranch-protection || cxxflags+=" -mbranch-protection=standard" ;;
esac

echo "CXXFLAGS=$cxxflags"
echo "LDFLAGS=$ldflags"
