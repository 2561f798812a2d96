#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its window, checks where it is,
# closes it the way a person does, and checks that the program ends with exit code 0.
# "window_manager" starts it under a window manager (openbox), checks the outer frame's place and
# size, and closes it by the close button of the title bar that the window manager draws.
# Usage: tst_program.sh PROGRAM SENDCLOSE button|accelerator|titlebar|window_manager [SCREEN POSITION]
# SCREEN defaults to 1920x1200, large enough that the framed window keeps its designed place;
# POSITION to 252,287.
set -euo pipefail

if [[ -z ${DISPLAY:-} || ${1:-} != --inside ]]; then
    exec xvfb-run -a -s "-screen 0 ${4:-1920x1200}x24" "$0" --inside "$@"
fi
shift
program=$1 sendclose=$2 how=$3 position=${5:-252,287}
title="Gartenzaun-und Sägezahn-Chiffre"
unset QT_QPA_PLATFORM

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if [[ $how == window_manager ]]; then
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    # The window manager is ready once it names itself on the root window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

"$program" &
pid=$!
pids+=("$pid")

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Gartenzaun-und S.*gezahn-Chiffre$" | head -n1)
[[ $(xdotool getwindowname "$window") == "$title" ]] || { echo "window title differs"; exit 1; }

if [[ $how == window_manager ]]; then
    # The frame is the client area grown by the extents the window manager reports (left, right,
    # top, bottom); it settles once the window has fitted itself to the frame.
    frame=
    for _ in $(seq 50); do
        read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF }
            /Absolute upper-left Y/ { y = $NF } END { print x, y }')
        read -r w h < <(xwininfo -id "$window" | awk '/^ *Width/ { w = $NF }
            /^ *Height/ { h = $NF } END { print w, h }')
        extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
        if [[ -n $extents ]]; then
            read -r left right top bottom <<<"$extents"
            frame="$((w + left + right))x$((h + top + bottom)) at $((x - left)),$((y - top))"
            [[ $frame == "1049x588 at 252,287" ]] && break
        fi
        sleep 0.1
    done
    echo "outer frame: $frame"
    [[ $frame == "1049x588 at 252,287" ]] || { echo "frame not 1049x588 at 252,287"; exit 1; }
else
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry"
    grep -q "Position: $position " <<<"$geometry" || { echo "window not at $position"; exit 1; }
fi

case $how in
button)
    # The centre of the close button, in window coordinates (tst_mainwindow holds it there).
    xdotool mousemove --window "$window" 880 276 click 1 ;;
accelerator)
    # Until the window, focused, takes the key: the focus reaches it before Qt has taken it in.
    xdotool windowfocus --sync "$window"
    for _ in $(seq 20); do
        xdotool key alt+c
        for _ in $(seq 10); do
            kill -0 $pid 2>/dev/null || break 2
            sleep 0.1
        done
    done ;;
titlebar)
    "$sendclose" "$window" ;;
window_manager)
    # openbox's close button is the rightmost of the title bar, in its middle.
    xdotool mousemove $((x - left + w + left + right - 11)) $((y - top + top / 2)) click 1 ;;
*)
    echo "unknown way to close: $how"; exit 2 ;;
esac

for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
    echo "the program did not end"
    exit 1
fi
wait $pid
