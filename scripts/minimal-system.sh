#!/usr/bin/env bash
# Installs the Debian package into a minimal Debian system (debootstrap's minbase of SUITE, from
# the mirror the machine's own apt sources name) with its Depends alone, starts the program there
# from its menu entry on a virtual display of this machine, reads its window's title and the
# result of a run as a person gets them, closes it, purges the package with what it brought, and
# checks that the system then holds exactly the files it held before.
# Usage: scripts/minimal-system.sh PACKAGE.deb [SUITE]    (as root; takes a few minutes)
# SUITE: bookworm (Debian 12, the default) or trixie (Debian 13).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages debootstrap xvfb x11-utils xdotool xclip

deb=$(realpath "$1")
suite=${2:-bookworm}
fail() { echo "$*"; exit 1; }
# Where a person clicks into the text field and the result field: their centres in the window's
# client area, as debian/tests/window has them. The .deb comes without its build, so this is a
# copy, which the program's build holds to the form (tests/program/tst_placecopies.sh).
Edit1_centre_x=380 Edit1_centre_y=47 Edit6_centre_x=380 Edit6_centre_y=263
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
[[ -n $mirror ]] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) [a-z]* .*/\2/p' /etc/apt/sources.list | head -n1)
[[ -n $mirror ]] || fail "no Debian mirror in the apt sources"

work=$(mktemp -d)
root=$work/root
mounted=()
# The display comes from the program tests' helpers, which keep their logs in $session.
session=$work
source tests/program/session.sh
cleanup() {
    kill "${session_pids[@]}" 2>/dev/null || true
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "Making a minimal Debian system ($suite)"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || fail "debootstrap failed: $(tail -n 20 "$work/debootstrap.log")"
for dir in proc sys dev; do
    mount --bind "/$dir" "$root/$dir"
    mounted+=("$root/$dir")
done
# What the system holds, but for what apt and dpkg keep of their own work.
files() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
        -o -path ./var/cache -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
        -o -path ./run \) -prune -o -print | sort)
}
before=$(files)

cp "$deb" "$root/tmp/"
echo "Installing $(basename "$deb") with its Depends alone"
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 \
    || fail "the package did not install: $(tail -n 20 "$work/install.log")"

# The program in the minimal system draws on a display of this machine.
session_display 1920x1200
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mounted+=("$root/tmp/.X11-unix")
# As the desktop's menu starts it: the command its entry names.
entry=$(in_root sh -c 'grep -l "^Exec=" /usr/share/applications/*.desktop' | head -n1)
[[ -n $entry ]] || fail "the package put no menu entry in /usr/share/applications"
command=$(sed -n 's/^Exec=//p' "$root$entry" | head -n1)
command=${command%% %*}
echo "menu entry: $entry, Exec=$command"
# shellcheck disable=SC2086 # the entry's command line, split as a desktop splits it
in_root env DISPLAY="$DISPLAY" $command >"$work/program.log" 2>&1 &
program=$!
session_pids+=("$program")
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Gartenzaun-und S.*gezahn-Chiffre$" | head -n1) \
    || fail "no window: $(cat "$work/program.log")"
title=$(xdotool getwindowname "$window")
echo "window: $title"
[[ $title == "Gartenzaun-und Sägezahn-Chiffre" ]] || fail "the window's title differs"

# GEHEIMNACHRICHT typed, enciphered over the two rows it starts with, the result copied.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" "$Edit1_centre_x" "$Edit1_centre_y" click 1
xdotool type --delay 20 GEHEIMNACHRICHT
xdotool key Tab space
result=
for _ in $(seq 50); do
    xdotool mousemove --window "$window" "$Edit6_centre_x" "$Edit6_centre_y" click 1 \
        key ctrl+a ctrl+c
    result=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [[ -n $result ]] && break
    sleep 0.2
done
echo "result: $result"
[[ $result == GHINCRCEEMAHIH ]] || fail "GEHEIMNACHRICHT over two rows gave '$result'"
# Alt+C until the program ends: the first may come before the window has taken the focus.
for _ in $(seq 20); do
    xdotool key alt+c
    timeout 1 tail --pid="$program" -f /dev/null && break
done
kill -0 "$program" 2>/dev/null && fail "the program did not end by Alt+C"
wait "$program" || fail "the program ended with $?"

in_root apt-get purge -y --autoremove gartenzaun >"$work/purge.log" 2>&1 \
    || fail "the package did not purge: $(tail -n 20 "$work/purge.log")"
left=$(diff <(echo "$before") <(files) || true)
[[ -z $left ]] || fail "the system differs after the package went: $left"
echo "The package installed, ran and went, leaving nothing."
