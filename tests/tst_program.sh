#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its window, checks where it is,
# closes it the way a person does, and checks that the program ends with exit code 0.
# Usage: tst_program.sh PROGRAM SENDCLOSE button|accelerator|titlebar [SCREEN POSITION]
# SCREEN defaults to 1920x1080, where the window keeps its designed place, POSITION to 252,287.
set -euo pipefail

if [[ -z ${DISPLAY:-} || ${1:-} != --inside ]]; then
    exec xvfb-run -a -s "-screen 0 ${4:-1920x1080}x24" "$0" --inside "$@"
fi
shift
program=$1 sendclose=$2 how=$3 position=${5:-252,287}
title="Gartenzaun-und Sägezahn-Chiffre"
unset QT_QPA_PLATFORM

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Gartenzaun-und S.*gezahn-Chiffre$" | head -n1)
[[ $(xdotool getwindowname "$window") == "$title" ]] || { echo "window title differs"; exit 1; }
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q "Position: $position " <<<"$geometry" || { echo "window not at $position"; exit 1; }

case $how in
button)
    # The centre of the close button, in window coordinates.
    xdotool mousemove --window "$window" 880 276 click 1 ;;
accelerator)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    xdotool key alt+c ;;
titlebar)
    "$sendclose" "$window" ;;
*)
    echo "unknown way to close: $how"; exit 2 ;;
esac

for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
trap - EXIT
if kill -0 $pid 2>/dev/null; then
    kill $pid
    echo "the program did not end"
    exit 1
fi
wait $pid
