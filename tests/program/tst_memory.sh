#!/usr/bin/env bash
# Starts the real program on a virtual X display with its address space limited, pastes a text of
# ten million characters from another application's clipboard (which sends it in pieces), runs it
# and copies the result, as a person would by keyboard. At every limit given the program must come through: either with the
# result whole on the clipboard and then the block tables shown, or with its message that the
# memory does not suffice, after which it still holds what it held. It must never end by a signal.
# Usage: tst_memory.sh PROGRAM LIMIT_MIB...
set -euo pipefail
program=$1
shift
length=10000000
unset QT_QPA_PLATFORM

session=$(mktemp -d)
# shellcheck source=tests/program/session.sh
source "$(dirname "$0")/session.sh"
trap 'kill "${session_pids[@]}" 2>/dev/null || true; rm -rf "$session"' EXIT
session_display 1920x1200
session_window_manager

# Ten million characters: U+FEFF, which a paste keeps as any other character, and a cycle of the
# alphabet; and their result over two rows: the characters at even places, then those at odd
# places.
{
    printf '\xef\xbb\xbf'
    head -c $((length - 1)) < <(yes ABCDEFGHIJKLMNOPQRSTUVWXYZ | tr -d '\n')
} >"$session/text"
/usr/bin/python3 -c 'import sys
text = open(sys.argv[1], encoding="utf-8").read()
open(sys.argv[2], "w", encoding="utf-8").write(text[0::2] + text[1::2])' \
    "$session/text" "$session/result"

clipboard() { timeout 60 xclip -selection clipboard -o 2>/dev/null || true; }
offer() { xclip -selection clipboard -i -quiet <"$1" >/dev/null 2>&1 & session_pids+=($!); }
keys() { xdotool key --clearmodifiers --delay 80 "$@"; }

# Waits until the program has taken the clipboard with a text as long as the file's, or says no.
copied() {
    local want
    want=$(stat -c %s "$1")
    for _ in $(seq 120); do
        [[ $(clipboard | wc -c) == "$want" ]] && return 0
        sleep 0.5
    done
    return 1
}

# The program's window once it shows. Looked for again and again rather than waited for: a window
# that another program, or this one as it starts, takes away while xdotool walks the windows ends
# xdotool's wait with an X error.
program_window() {
    local found
    for _ in $(seq 150); do
        found=$(xdotool search --onlyvisible --name "^Gartenzaun-und S.*gezahn-Chiffre$" \
            2>/dev/null | head -n1) || true
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}

failures=0
for limit in "$@"; do
    echo "address space limited to $limit MiB:"
    offer "$session/text"
    (ulimit -v $((limit * 1024)) && exec "$program") >"$session/program-$limit.log" 2>&1 &
    pid=$!
    session_pids+=("$pid")
    window=$(program_window) || session_fail "no window at $limit MiB"
    xdotool windowactivate --sync "$window"
    # From the typed text's field to the text source, the pasted text chosen, on to its field; the
    # paste; on to the run button, and the run.
    keys Tab Tab Tab Tab Tab Down Tab Tab
    keys ctrl+v
    outcome=
    for _ in $(seq 8); do
        sleep 0.5
        if xdotool search --onlyvisible --name "^Achtung$" >/dev/null 2>&1; then
            outcome=on-paste
            break
        fi
    done
    [[ -z $outcome ]] && keys Tab Return
    for _ in $(seq 240); do
        [[ -n $outcome ]] && break
        if ! kill -0 "$pid" 2>/dev/null; then
            outcome=ended
            break
        fi
        if xdotool search --onlyvisible --name "^Achtung$" >/dev/null 2>&1; then
            outcome=message
            break
        fi
        # The result has the focus after a run: all of it copied.
        keys ctrl+a ctrl+c
        if [[ $(clipboard | head -c 16) == "$(head -c 16 "$session/result")" ]]; then
            outcome=result
            break
        fi
        sleep 0.5
    done
    case $outcome in
    on-paste)
        # The field stays as it was, empty: the run that follows says so.
        keys Return
        sleep 1
        keys Tab Return
        sleep 1
        if xdotool search --onlyvisible --name "^Achtung$" >/dev/null 2>&1 && kill -0 "$pid"; then
            echo "  the message that the memory does not suffice for the paste, and the field empty"
        else
            echo "  FAIL: after the message on the paste, the field is not empty"
            failures=$((failures + 1))
        fi ;;
    result)
        if copied "$session/result" && cmp -s <(clipboard) "$session/result"; then
            echo "  the result, whole"
        else
            echo "  FAIL: the result copied is not the whole result"
            failures=$((failures + 1))
        fi
        # The block tables shown, or the message that they cannot be.
        keys alt+b
        sleep 3
        if xdotool search --onlyvisible --name "^Achtung$" >/dev/null 2>&1; then
            echo "  the message that the memory does not suffice for the tables"
            keys Return
            sleep 1
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            echo "  FAIL: the program ended with status $status as the tables were shown"
            failures=$((failures + 1))
        fi ;;
    message)
        # After the message the window is as it was: back in the pasted text's field, the text
        # is there whole.
        keys Return
        sleep 1
        keys shift+Tab ctrl+a ctrl+c
        if copied "$session/text" && cmp -s <(clipboard) "$session/text"; then
            echo "  the message that the memory does not suffice, and the pasted text kept"
        else
            echo "  FAIL: after the message, the pasted text is not kept whole"
            failures=$((failures + 1))
        fi ;;
    ended)
        status=0
        wait "$pid" || status=$?
        echo "  FAIL: the program ended with status $status (a signal above 128)"
        tail -n 5 "$session/program-$limit.log"
        failures=$((failures + 1)) ;;
    *)
        echo "  FAIL: neither the result nor the message within two minutes"
        failures=$((failures + 1)) ;;
    esac
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    fi
done
((failures == 0)) || session_fail "$failures of $# limits failed"
