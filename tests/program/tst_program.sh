#!/usr/bin/env bash
# Starts the real program on a virtual X display, waits for its window, checks where it is,
# checks that it loaded no image-format plugin, closes it the way a person does, and checks that
# the program ends with exit code 0.
# "window_manager" starts it under a window manager (openbox), checks the outer frame's place and
# size, and closes it by the close button of the title bar that the window manager draws.
# Usage: tst_program.sh PROGRAM SENDCLOSE button|accelerator|titlebar|window_manager [SCREEN POSITION]
# SCREEN defaults to 1920x1200, large enough that the framed window keeps its designed place;
# POSITION to that place. The places come from the build's places.sh, named by GARTENZAUN_PLACES.
set -euo pipefail
# shellcheck source=/dev/null # made by the build from the form
source "${GARTENZAUN_PLACES:?should name the places.sh of the build}"
# shellcheck disable=SC2154 # places.sh's
designed="${outer_width}x${outer_height} at $form_x,$form_y"

program=$1 sendclose=$2 how=$3 position=${5:-$form_x,$form_y}
title="Gartenzaun-und Sägezahn-Chiffre"
unset QT_QPA_PLATFORM

session=$(mktemp -d)
source "$(dirname "$0")/session.sh"
trap 'kill "${session_pids[@]}" 2>/dev/null || true; rm -rf "$session"' EXIT
session_display "${4:-1920x1200}"
[[ $how == window_manager ]] && session_window_manager

"$program" >"$session/program.log" 2>&1 &
pid=$!
session_pids+=("$pid")

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Gartenzaun-und S.*gezahn-Chiffre$" | head -n1) \
    || session_fail "no window"
[[ $(xdotool getwindowname "$window") == "$title" ]] || session_fail "window title differs"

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
            [[ $frame == "$designed" ]] && break
        fi
        sleep 0.1
    done
    echo "outer frame: $frame"
    [[ $frame == "$designed" ]] || session_fail "frame not $designed"
else
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry"
    grep -q "Position: $position " <<<"$geometry" || session_fail "window not at $position"
fi

# The program reads its own images with their format named: left to guess it, Qt's image reader
# loads every image-format plugin installed to ask each.
plugins=$(grep -o 'imageformats/[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ' || true)
[[ -z $plugins ]] || session_fail "image-format plugins loaded at start-up: $plugins"

case $how in
button)
    # The centre of the close button, in window coordinates.
    # shellcheck disable=SC2154 # places.sh's
    xdotool mousemove --window "$window" "$BitBtn2_centre_x" "$BitBtn2_centre_y" click 1 ;;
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
kill -0 $pid 2>/dev/null && session_fail "the program did not end"
wait $pid
