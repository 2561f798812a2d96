#!/usr/bin/env bash
# Builds the Debian package as Debian builds one: from the checkout's tracked files as they are
# (committed or not), in a folder of its own, with dpkg-buildpackage and the flags of dpkg-buildflags. Writes the package, its debug
# symbols (-dbgsym), the .buildinfo and the .changes into OUT, then checks them with lintian,
# pedantic, failing on any error or warning, and the program with hardening-check.
# Usage: scripts/debian-package.sh [OUT]    (OUT: default build-deb/)
# Environment: GARTENZAUN_MAINTAINER="Name <address>" names the package's maintainer instead of
# debian/control's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages git dpkg-dev debhelper cmake ninja-build qt6-base-dev qt6-base-private-dev libxcb1-dev libwayland-dev lintian devscripts

out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source=$work/gartenzaun-${version%-*}
mkdir "$source"
# The tracked files as they are: a commit of the work tree that no branch keeps.
tree=$(git stash create)
git archive "${tree:-HEAD}" | tar -x -C "$source"
if [[ -n ${GARTENZAUN_MAINTAINER:-} ]]; then
    sed -i "s/^Maintainer: .*/Maintainer: $GARTENZAUN_MAINTAINER/" "$source/debian/control"
    sed -i "0,/^ -- .*  /s// -- $GARTENZAUN_MAINTAINER  /" "$source/debian/changelog"
fi

echo "Building the Debian package gartenzaun $version"
(cd "$source" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 \
    || { tail -n 50 "$work/build.log"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
mv "$work"/*.deb "$work"/*.buildinfo "$work"/*.changes "$out/"
ls -l "$out"

# lintian's findings at every level; errors and warnings fail. (Its --show-overrides would end
# lintian 2.116 with an error of its own; the overrides are in debian/, each with its reason.)
# Its databases it leaves in the temporary folder, so it is given this one.
TMPDIR=$work lintian --pedantic --info --display-experimental --fail-on error,warning "$out"/*.changes
mkdir "$work/root"
dpkg-deb -x "$out/gartenzaun_${version}_$(dpkg --print-architecture).deb" "$work/root"
# Required: PIE, the stack protector, read-only relocations and immediate binding. Reported
# only: the checked functions, which the compiler calls wherever it knows the size of a copy's
# destination (the program's copies are the C++ library's, into memory of a size known only as it
# runs), and control-flow protection, which Debian 12's build flags leave out.
hardening-check --verbose --nofortify --nocfprotection "$work/root/usr/bin/gartenzaun"
