#!/usr/bin/env bash
# Runs a test program on an X display of its own (Xvfb), on Qt's X11 platform with the key
# bindings an X11 desktop gives, where the widget tests otherwise run on the offscreen platform.
# Usage: on-x11.sh COMMAND...
set -euo pipefail

session=$(mktemp -d)
# shellcheck source=tests/program/session.sh
source "$(dirname "$0")/session.sh"
trap 'kill "${session_pids[@]}" 2>/dev/null || true; wait; rm -rf "$session"' EXIT
session_display 1280x1024
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$session
"$@" || session_fail "$* failed, with $?"
