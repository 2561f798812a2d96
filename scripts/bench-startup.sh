#!/usr/bin/env bash
# Times the window's start-up against a one-label Qt window: each started in turn, alternating,
# from process start to exit (the programs end on their first paint), under Xvfb and offscreen.
# Prints the medians of wall time and of peak memory (max RSS) and their ratios, and beside them the
# instructions one start of each executes (counted by callgrind, which the machine's load does not
# move) and their ratio.
# Usage: scripts/bench-startup.sh [BUILD_DIR] [RUNS]   (defaults: the checkout's build, 15)
set -euo pipefail

if [[ ${1:-} != --inside ]]; then
    source "$(dirname "$0")/require-packages.sh"
    require_packages xvfb xauth time valgrind
    build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
    runs=${2:-15}
    for program in bench_startup bench_startup_minimal; do
        [[ -x $build/bench/$program ]] || {
            echo "$build/bench/$program is missing: build with -DGARTENZAUN_BUILD_BENCH=ON" >&2
            exit 1
        }
    done
    if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
        trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    fi
    # With no session bus, libdbus would start one through the X display and note its address in
    # ~/.dbus: the programs are given one that is not there.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/no-session-bus"
    echo "Start-up, $runs runs each, medians"
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside Xvfb "$build" "$runs"
    QT_QPA_PLATFORM=offscreen "$0" --inside offscreen "$build" "$runs"
    exit 0
fi
platform=$2 build=$3 runs=$4

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

rss=$(mktemp)
trap 'rm -f "$rss"' EXIT
# One start of a program: wall time in microseconds and max RSS in KiB, on one line.
measure() {
    local start end
    start=${EPOCHREALTIME//[!0-9]/}
    /usr/bin/time -f %M -o "$rss" "$1" 2>/dev/null || {
        echo "$1 failed" >&2
        exit 1
    }
    end=${EPOCHREALTIME//[!0-9]/}
    echo "$((end - start)) $(tail -n1 "$rss")"
}

window=$build/bench/bench_startup minimal=$build/bench/bench_startup_minimal
# Warm the caches (fonts, pages) before anything counts.
measure "$window" >/dev/null
measure "$minimal" >/dev/null
window_runs=() minimal_runs=()
for ((i = 0; i < runs; i++)); do
    window_runs+=("$(measure "$window")")
    minimal_runs+=("$(measure "$minimal")")
done

column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | median; }
# The instructions of one start, from start to exit.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        awk '/Collected :/ { print $NF }'
}
window_instructions=$(instructions "$window") minimal_instructions=$(instructions "$minimal")
window_time=$(column 1 "${window_runs[@]}") minimal_time=$(column 1 "${minimal_runs[@]}")
window_rss=$(column 2 "${window_runs[@]}") minimal_rss=$(column 2 "${minimal_runs[@]}")
awk -v p="$platform" -v wt="$window_time" -v mt="$minimal_time" -v wr="$window_rss" \
    -v mr="$minimal_rss" -v wi="$window_instructions" -v mi="$minimal_instructions" 'BEGIN {
    printf "%-9s  time: window %.1f ms, one label %.1f ms, ratio %.3f\n", p, wt / 1000, mt / 1000, wt / mt
    printf "%-9s  peak memory: window %.1f MiB, one label %.1f MiB, ratio %.3f\n", p, wr / 1024, mr / 1024, wr / mr
    printf "%-9s  instructions: window %.1f M, one label %.1f M, ratio %.3f\n", p, wi / 1e6, mi / 1e6, wi / mi
}'
