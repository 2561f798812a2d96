# shellcheck shell=bash
# Sourced by the tests that start the real program on X, once they have made $session, a folder
# of their own: a display and a window manager of each test's own, so that test runs side by side
# on one machine neither share nor end each other's, and a failure that keeps the logs and says
# where.
#   session_display SCREEN   an X server (Xvfb) on a display that no other holds, of the numbers
#                            GARTENZAUN_TEST_DISPLAYS allows (displays.sh), or any
#   session_window_manager   openbox, ready, or a failure that shows what it said
#   session_fail MESSAGE...  says what failed and where the session's logs are kept, and exits
#   session_keep_logs        copies the session's logs to a folder that outlives it, and says where
# The processes started here are in session_pids, for the caller's clean-up to end.

session=${session:?make the test folder first}
session_pids=()
# shellcheck source=tests/program/displays.sh
source "$(dirname "${BASH_SOURCE[0]}")/displays.sh"

session_keep_logs() {
    local kept
    kept=$(mktemp -d "${TMPDIR:-/tmp}/gartenzaun-test-logs.XXXXXX")
    find "$session" -name '*.log' -exec cp {} "$kept/" \; 2>/dev/null || true
    echo "The session's logs are kept in $kept: $(ls "$kept" | tr '\n' ' ')"
}

session_fail() {
    echo "$*"
    session_keep_logs
    exit 1
}

# Starts Xvfb with the arguments given, which make it write its display's number to descriptor 3
# once it listens; fails if it ends first, or says nothing within 10 s.
session_xvfb() {
    local fifo=$session/display xvfb
    : >"$fifo"
    Xvfb "$@" 3>"$fifo" >"$session/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        if [[ -s $fifo ]]; then
            session_pids+=("$xvfb")
            DISPLAY=:$(head -n1 "$fifo")
            return 0
        fi
        kill -0 "$xvfb" 2>/dev/null || { wait "$xvfb" || true; return 1; }
        sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" || true
    return 1
}

session_display() {
    local server=(-screen 0 "${1}x24" -nolisten tcp) numbers number started=false
    numbers=$(test_display_numbers) || session_fail "no display for the test"
    if [[ -z $numbers ]]; then
        # Xvfb takes the first number that is free.
        session_xvfb -displayfd 3 "${server[@]}" || session_fail "Xvfb did not start"
    else
        # Xvfb refuses a number whose lock file names a running process or whose sockets another
        # server holds, also a server that started a moment before it: then the next one.
        for number in $numbers; do
            if session_xvfb ":$number" -displayfd 3 "${server[@]}"; then
                started=true
                break
            fi
        done
        $started || session_fail "Xvfb found no free display of" \
            "GARTENZAUN_TEST_DISPLAYS=$GARTENZAUN_TEST_DISPLAYS"
    fi
    export DISPLAY
    unset XAUTHORITY
    # A program that finds no session bus starts one through the display and notes it in the
    # user's home (~/.dbus): it is given one that is not there instead. A session that needs a
    # bus (a11y-session.sh) starts its own after this.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$session/no-session-bus"
    # Taken once a client gets through to it.
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && return
        sleep 0.1
    done
    session_fail "the display $DISPLAY does not answer"
}

session_window_manager() {
    # openbox keeps a log of its own in the cache folder, which is the session's, not the user's.
    XDG_CACHE_HOME=$session openbox --sm-disable >"$session/openbox.log" 2>&1 &
    local openbox=$!
    session_pids+=("$openbox")
    # The window manager is ready once it names itself on the root window; on a busy machine of
    # two cores that has taken more than ten seconds.
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        kill -0 "$openbox" 2>/dev/null || session_fail "the window manager ended on $DISPLAY"
        sleep 0.1
    done
    session_fail "the window manager did not get ready within 30 s"
}
