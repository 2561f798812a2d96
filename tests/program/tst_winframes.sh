#!/usr/bin/env bash
# Starts the real Windows program under Wine at a screen density of its own (120 dpi is Windows'
# 125 %, 168 dpi its 175 %), in a prefix of its own, and reads from the screen's pixels that every
# group frame of the window keeps its bottom line.
# Usage: tst_winframes.sh EMULATOR PROGRAM WINWINDOW DPI
#   EMULATOR: the build's Wine runner and its prefix, as a CMake list
set -euo pipefail
# shellcheck source=tests/program/wine-session.sh
source "$(dirname "$0")/wine-session.sh"
program=$2 helper=$3 dpi=$4
trap 'rm -f "$log"' EXIT
# A prefix of the density's own.
wine[1]+=-$dpi-dpi

"${wine[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    /reg:64 >>"$log" 2>&1 || fail "could not set the density"
# The density holds from the next start of the prefix's Wine, whose server then stays for the
# test: a program that starts while a server stops can wait for it for good.
"${wine[@]}" --server -w
"${wine[@]}" --server -p
trap '"${wine[@]}" --end 2>/dev/null || true; rm -f "$log"' EXIT

"${wine[@]}" "$program" 2>>"$log" &
pid=$!
frames=$("${wine[@]}" "$helper" frames 2>>"$log" | tr -d '\r') \
    || fail "the frames helper failed with $?, saying: ${frames:-nothing}"
echo "$frames"
grep -qx "scale $(awk -v dpi="$dpi" 'BEGIN { printf "%.2f", dpi / 96 }')" <<<"$frames" \
    || fail "the screen is not at $dpi dpi"
"${wine[@]}" "$helper" titlebar >/dev/null 2>>"$log"
timeout 10 tail --pid=$pid -f /dev/null || fail "the program did not end"
