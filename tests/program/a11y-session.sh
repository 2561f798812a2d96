#!/usr/bin/env bash
# Runs a command in a desktop session a blind user has, on a virtual X display: a private home, a
# D-Bus session bus, the accessibility bus with accessibility switched on, speech-dispatcher with
# espeak-ng speaking into a null sound device, the openbox window manager and, with --orca, the
# Orca screen reader, whose utterances go to $ORCA_LOG as lines with "SPEECH OUTPUT:".
# Nothing is left behind: the session's folder and every process in it end with the command.
# Usage: a11y-session.sh [--orca] [--screen WxH] COMMAND...
set -euo pipefail

orca=false screen=1920x1200
while [[ ${1:-} == --* ]]; do
    case $1 in
    --orca) orca=true; shift ;;
    --screen) screen=$2; shift 2 ;;
    --inside) break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
if [[ ${1:-} != --inside ]]; then
    args=()
    $orca && args+=(--orca)
    exec xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "${args[@]}" --inside "$@"
fi
shift

session=$(mktemp -d)
pids=()
cleanup() {
    # Orca ignores SIGTERM while it runs its loop.
    ((${#pids[@]})) && kill -KILL "${pids[@]}" 2>/dev/null || true
    # What the buses and Orca started on their own names the session's folder.
    pkill -KILL -f "$session" 2>/dev/null || true
    [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$session"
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
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null

speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" >"$session/speechd.log" 2>&1 &
pids+=($!)

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

if $orca; then
    export ORCA_LOG=$session/orca.log
    mkdir -p "$session/orca"
    # Orca writes its debug output unbuffered only to a terminal: script gives it one.
    script -qfc "orca -u '$session/orca' --replace --debug-file=/dev/tty" "$ORCA_LOG" \
        </dev/null >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 300); do
        grep -q 'SPEECH OUTPUT' "$ORCA_LOG" 2>/dev/null && break
        sleep 0.1
    done
    grep -q 'SPEECH OUTPUT' "$ORCA_LOG" || { echo "Orca did not speak"; tail -20 "$ORCA_LOG"; exit 1; }
fi

"$@"
