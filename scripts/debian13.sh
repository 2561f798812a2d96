#!/usr/bin/env bash
# Runs a command on a fresh clone of this checkout in a Debian 13 (trixie) system, as on a bare
# Debian 13 machine: ./test.sh there installs what it needs, builds and runs every test.
# The system is made once per machine with debootstrap (minbase), from the mirrors this machine's
# apt already uses, and kept in $GARTENZAUN_DEBIAN13_ROOT (default /var/cache/gartenzaun/debian13),
# so that what a run installed is there for the next. Each run gets a new clone there, in
# /build/gartenzaun, of the checkout's HEAD with its uncommitted changes to tracked files; it stays
# until the next run, for what the command made.
# The command runs in a mount and process namespace of its own, on a root that is a mount point
# with its own /proc, /dev/pts, /dev/shm, /run and /tmp, as a system's tests expect: whatever it
# mounted and started ends with it, also when it fails or is stopped, and nothing stays mounted.
# Usage: scripts/debian13.sh [--reuse] COMMAND...    (as root; the first run takes a few minutes)
# --reuse brings the last run's clone up to the checkout instead of cloning anew, and keeps what is
# not tracked there (its build folders), for a developer trying a change on Debian 13.
# GARTENZAUN_DEBIAN13_CLONE names the clone's folder in /build (default gartenzaun), so that two
# developers, or two tries, can run at once.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."

root=${GARTENZAUN_DEBIAN13_ROOT:-/var/cache/gartenzaun/debian13}
fail() { echo "debian13: $*" >&2; exit 1; }

if [[ ${1:-} == --in-namespace ]]; then
    shift
    # chroot keeps the host's mount as the system's root, and unshare inside (the screen reader's
    # session has one) cannot then change its propagation: a root that is a mount point of its own
    # can.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    mount --bind "$root/dev/pts/ptmx" "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    mount -t tmpfs -o mode=0755 run "$root/run"
    mount -t tmpfs -o mode=1777 tmp "$root/tmp"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # LANG as the caller has it, or unset, as on a machine without a locale; the build's jobs and
    # cache (a folder in the Debian 13 system), the Windows tests' platform and the tests' display
    # range as the caller gives them.
    environment=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root
        TERM="${TERM:-dumb}")
    for variable in LANG CI JOBS GARTENZAUN_CACHE GARTENZAUN_WINE32 GARTENZAUN_WINE_PLATFORM \
        GARTENZAUN_TEST_DISPLAYS; do
        [[ -n ${!variable+set} ]] && environment+=("$variable=${!variable}")
    done
    # A certificate to sign the Windows packages with, and its password's file, go into the
    # system's own /tmp, which ends with the run.
    for variable in GARTENZAUN_SIGNING_CERT GARTENZAUN_SIGNING_PASSWORD_FILE; do
        if [[ -n ${!variable:-} ]]; then
            install -m 600 "${!variable}" "$root/tmp/${variable,,}"
            environment+=("$variable=/tmp/${variable,,}")
        fi
    done
    exec chroot "$root" /usr/bin/env -i "${environment[@]}" \
        /bin/sh -c 'cd "/build/$0" && exec "$@"' "$GARTENZAUN_DEBIAN13_CLONE" "$@"
fi

reuse=false
if [[ ${1:-} == --reuse ]]; then
    reuse=true
    shift
fi
(($#)) || fail "usage: $0 [--reuse] COMMAND..."
((EUID == 0)) || fail "run as root: it makes and enters a Debian 13 system"
source scripts/require-packages.sh
require_packages debootstrap git util-linux

# The mirrors this machine's apt uses, for Debian and for its security updates.
mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)\/\?$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null \
    | grep -v -- -security | head -n1 || true)
security=$(sed -n 's/^URIs: *\([^ ]*debian-security\)\/\?$/\1/p' /etc/apt/sources.list.d/debian.sources \
    2>/dev/null | head -n1 || true)
[[ -n $mirror ]] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) [a-z]* .*/\2/p' /etc/apt/sources.list \
    2>/dev/null | grep -v -- -security | head -n1 || true)
[[ -n $mirror ]] || fail "no Debian mirror in this machine's apt sources"
security=${security:-${mirror%/debian}/debian-security}

if [[ ! -e $root/.made ]]; then
    echo "Making a Debian 13 system in $root (once for this machine)"
    rm -rf "$root"
    mkdir -p "$root"
    debootstrap --variant=minbase trixie "$root" "$mirror" >"$root.log" 2>&1 \
        || fail "debootstrap failed, see $root.log: $(tail -n 5 "$root.log")"
    rm -f "$root/etc/apt/sources.list"
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: $security
Suites: trixie-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    # What this machine's apt is told about its mirrors (a snapshot's dates, say) holds there too.
    cp /etc/apt/apt.conf.d/99* "$root/etc/apt/apt.conf.d/" 2>/dev/null || true
    # A bare Debian 13 has no more than this: what the project needs, its own commands install.
    chroot "$root" apt-get update -q >>"$root.log" 2>&1 && chroot "$root" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends git >>"$root.log" 2>&1 \
        || fail "the system's first packages did not install, see $root.log"
    rm -f "$root.log"
    touch "$root/.made"
fi

name=${GARTENZAUN_DEBIAN13_CLONE:-gartenzaun}
[[ $name =~ ^[A-Za-z0-9._-]+$ ]] || fail "GARTENZAUN_DEBIAN13_CLONE must be a plain folder name"
clone=$root/build/$name
if $reuse && [[ -d $clone/.git ]]; then
    git -C "$clone" fetch -q origin +HEAD:refs/remotes/origin/checkout
    git -C "$clone" reset -q --hard refs/remotes/origin/checkout
else
    rm -rf "$clone"
    mkdir -p "$root/build"
    git clone -q --no-hardlinks "$PWD" "$clone"
fi
# The tracked files as they are, committed or not. Files the changes add (marked with git add -N)
# may be there from the last run of a reused clone.
git diff --name-only --diff-filter=A HEAD | while IFS= read -r added; do rm -f "$clone/$added"; done
git diff --binary HEAD | git -C "$clone" apply --allow-empty
echo "Running '$*' on Debian 13, in $clone"
exec unshare --mount --propagation private --pid --fork --kill-child \
    env GARTENZAUN_DEBIAN13_ROOT="$root" GARTENZAUN_DEBIAN13_CLONE="$name" "$self" --in-namespace "$@"
