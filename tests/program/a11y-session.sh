#!/usr/bin/env bash
# Runs a command in a desktop session a blind user has, on a virtual X display: a private home, a
# D-Bus session bus, the accessibility bus with accessibility switched on, speech-dispatcher with
# espeak-ng speaking into a null sound device, the openbox window manager and, with --orca, the
# Orca screen reader, whose utterances go to $ORCA_LOG as lines with "SPEECH OUTPUT:".
# The session has a process namespace of its own: Orca there sees no other Orca of the user (a
# blind developer's own keeps running and speaking), and every process in it, what the buses
# started on their own included, ends with the command. It also has a /tmp and sockets of its
# own, with only the X display brought in: an X server started in it (weston's XWayland) takes no
# display number of the machine's. Nothing is left behind but, after a failure, the logs in the
# folder the failure names.
# Usage: a11y-session.sh [--orca] [--screen WxH] COMMAND...
set -euo pipefail

arguments=("$@")
orca=false screen=1920x1200
while [[ ${1:-} == --* ]]; do
    case $1 in
    --orca) orca=true; shift ;;
    --screen) screen=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

if [[ ${GARTENZAUN_OWN_PROCESSES:-} != yes ]]; then
    # The display stays out here, in this machine's process numbers: an X server's lock file names
    # its process by number, and a server in another namespace would take that number for a
    # process that is gone, and the display for free.
    session=$(mktemp -d)
    source "$(dirname "$0")/session.sh"
    trap 'kill "${session_pids[@]}" 2>/dev/null || true; wait; rm -rf "$session"' EXIT
    session_display "$screen"
    namespace=(unshare --pid --fork --mount-proc --kill-child --net)
    ((EUID == 0)) || namespace+=(--user --map-root-user)
    if ! "${namespace[@]}" true 2>/dev/null; then
        echo "a11y-session.sh: this machine gives the test no process and mount namespace of its" \
            "own ('${namespace[*]}' fails): in a chroot, make its root a mount point" \
            "(mount --bind ROOT ROOT) or run the tests through scripts/debian13.sh; as a user," \
            "allow unprivileged user namespaces (sysctl kernel.unprivileged_userns_clone=1)" >&2
        exit 1
    fi
    status=0
    GARTENZAUN_OWN_PROCESSES=yes GARTENZAUN_SESSION=$session "${namespace[@]}" "$0" \
        "${arguments[@]}" || status=$?
    # The logs are kept from out here, where /tmp is the machine's.
    ((status == 0)) || session_keep_logs
    exit "$status"
fi

session=$GARTENZAUN_SESSION
source "$(dirname "$0")/session.sh"
session_keep_logs() { :; }

# weston's XWayland takes the lowest display number whose lock file (in /tmp) and sockets (one of
# them abstract, in the network namespace) are free, counting from 0, and has no option to be
# given one: here it counts in a /tmp and a network namespace of the session's own, with neither
# the machine's displays nor their lock files, which it would take for stale (their processes are
# not in this namespace) and remove. The session's folder comes along, and the X display's socket,
# which clients reach by its path.
socket=/tmp/.X11-unix/X${DISPLAY#:}
touch "$session/x11-socket"
mount --bind "$socket" "$session/x11-socket"
exec {folder}<"$session" {machine}</tmp
mount -t tmpfs -o mode=1777 tmp /tmp
mkdir -p "$session"
mount --no-canonicalize --rbind "/proc/self/fd/$folder" "$session"
# So does what the command names in the machine's /tmp: a checkout there, with its build.
for path in "$0" "$@"; do
    [[ $path == /tmp/?* ]] || continue
    top=${path#/tmp/}
    top=${top%%/*}
    [[ -e /tmp/$top || ! -e /proc/self/fd/$machine/$top ]] && continue
    if [[ -d /proc/self/fd/$machine/$top ]]; then mkdir "/tmp/$top"; else touch "/tmp/$top"; fi
    mount --no-canonicalize --rbind "/proc/self/fd/$machine/$top" "/tmp/$top"
done
exec {folder}<&- {machine}<&-
mkdir -m 1777 /tmp/.X11-unix
touch "$socket"
mount --bind "$session/x11-socket" "$socket"
# The display brought in is taken: its lock file names this namespace's first process, which
# lives as long as the session, so that XWayland counts on past its number.
printf '%10d\n' "$$" >"/tmp/.X${DISPLAY#:}-lock"
cleanup() {
    # Orca ignores SIGTERM while it runs its loop. The rest of the namespace ends with it; the
    # display and the session's folder are the caller's, outside.
    ((${#session_pids[@]})) && kill -KILL "${session_pids[@]}" 2>/dev/null || true
    [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
}
trap 'cleanup 2>/dev/null' EXIT

export HOME=$session/home XDG_RUNTIME_DIR=$session/run XDG_CONFIG_HOME=$session/config
export XDG_DATA_HOME=$session/data XDG_CACHE_HOME=$session/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM SESSION_MANAGER
export GTK_MODULES=gail:atk-bridge NO_AT_BRIDGE=0 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export LANG=${LANG:-C.UTF-8}

# Sound goes nowhere.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
# speech-dispatcher speaks with espeak-ng through ALSA.
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
sed -i -e 's/^#* *DefaultModule .*/DefaultModule espeak-ng/' \
    -e 's/^#* *AudioOutputMethod .*/AudioOutputMethod "alsa"/' \
    -e 's/^#* *AddModule "espeak-ng" .*/AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"/' \
    "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
grep -q '^DefaultModule espeak-ng' "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" \
    || echo "DefaultModule espeak-ng" >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$session/at-spi.log" 2>&1 &
session_pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" >"$session/speechd.log" 2>&1 &
session_pids+=($!)

session_window_manager

if $orca; then
    export ORCA_LOG=$session/orca.log
    mkdir -p "$session/orca"
    # Orca writes its debug output unbuffered only to a terminal: script gives it one. It is
    # the only Orca this namespace has, so it neither needs --replace nor ends any other.
    script -qfc "orca -u '$session/orca' --debug-file=/dev/tty" "$ORCA_LOG" \
        </dev/null >/dev/null 2>&1 &
    session_pids+=($!)
    for _ in $(seq 300); do
        grep -q 'SPEECH OUTPUT' "$ORCA_LOG" 2>/dev/null && break
        sleep 0.1
    done
    grep -q 'SPEECH OUTPUT' "$ORCA_LOG" || session_fail "Orca did not speak: $(tail -20 "$ORCA_LOG")"
fi

"$@" || session_fail "$* failed, with $?"
