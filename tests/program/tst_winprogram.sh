#!/usr/bin/env bash
# Starts the real Windows program under Wine, checks where its window stands, enciphers
# GEHEIMNACHRICHT over three rows in it as a person does, closes it the way a person does, and
# checks that the program ends with exit code 0.
# Usage: tst_winprogram.sh EMULATOR PROGRAM WINWINDOW button|titlebar
#   EMULATOR: the build's Wine runner and its arguments, as a CMake list
set -euo pipefail
# shellcheck source=tests/program/wine-session.sh
source "$(dirname "$0")/wine-session.sh"
# shellcheck source=/dev/null # made by the build from the form
source "${GARTENZAUN_PLACES:?should name the places.sh of the build}"
program=$2 helper=$3 how=$4
trap 'rm -f "$log"' EXIT
ask() { "${wine[@]}" "$helper" "$@" 2>>"$log" | tr -d '\r'; }

"${wine[@]}" "$program" 2>>"$log" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$log"' EXIT

# Outer rectangle (frame included), then the client area.
geometry=$(ask geometry)
echo "$geometry"
# shellcheck disable=SC2154 # places.sh's
[[ $geometry == "$form_x,$form_y ${outer_width}x$outer_height "* ]] \
    || fail "window not ${outer_width}x$outer_height at $form_x,$form_y, frame included"
result=$(ask encipher)
[[ $result == GENHCEIARHHMCIT ]] || fail "GEHEIMNACHRICHT over 3 rows gave '$result'"
ask "$how" >/dev/null

# It ends within ten seconds, with 0.
timeout 10 tail --pid=$pid -f /dev/null || fail "the program did not end"
trap 'rm -f "$log"' EXIT
wait $pid
