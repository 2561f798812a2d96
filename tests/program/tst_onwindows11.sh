#!/usr/bin/env bash
# Runs a test program of the Windows build under Wine on Qt's windows platform, in a prefix of its
# own in which Wine reports Windows 11, where Qt would choose its own Windows 11 style.
# Usage: tst_onwindows11.sh EMULATOR PROGRAM [ARG...]
#   EMULATOR: the build's Wine runner and its prefix, as a CMake list
set -euo pipefail
# shellcheck source=tests/program/wine-session.sh
source "$(dirname "$0")/wine-session.sh"
program=$2
shift 2
trap 'rm -f "$log"' EXIT
wine[1]+=-windows-11
export GARTENZAUN_WINE_PLATFORM=windows

"${wine[@]}" reg add 'HKCU\Software\Wine' /v Version /d win11 /f /reg:64 >>"$log" 2>&1 \
    || fail "could not have Wine report Windows 11"
# The version holds from the next start of the prefix's Wine, whose server then stays for the
# test, as for a density.
"${wine[@]}" --server -w
"${wine[@]}" --server -p
trap '"${wine[@]}" --end 2>/dev/null || true; rm -f "$log"' EXIT
# Windows 11 is Windows 10.0 from build 22000 on.
version=$("${wine[@]}" cmd /c ver 2>>"$log" | tr -d '\r' | grep -o '10\.0\.[0-9]*' || true)
build=${version##*.}
[[ $build =~ ^[0-9]+$ ]] && ((build >= 22000)) || fail "Wine reports ${version:-no version}, not Windows 11"
echo "Windows $version"
"${wine[@]}" "$program" "$@"
