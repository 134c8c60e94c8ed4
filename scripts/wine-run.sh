#!/usr/bin/env bash
# Runs a Windows program under wine, as ctest's emulator: wine hands a
# Windows program no variable whose name begins with QT_, so each one that a
# test sets (the platform plugin, the scale factor) goes as WINEQT_..., which
# wine passes under the QT_ name.
set -euo pipefail
while IFS= read -r name; do
    case $name in
    QT_*) export "WINE$name=${!name}" ;;
    esac
done < <(compgen -e)
# A program that ends badly may have printed nothing (wine's own messages
# are off): its status, said here, is then all there is to go on.
status=0
wine "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "wine-run: $1 ended with status $status" >&2
fi
exit "$status"
