#!/usr/bin/env bash
# Builds the Debian source package and, from it, the binary package, as Debian builds them: the
# upstream tarball gartenzaun_VERSION.orig.tar.xz by git archive, of the tag vVERSION where there
# is one and otherwise of the checkout's tracked files as they are (committed or not), without
# debian/; the source package (dpkg-buildpackage -S) of that tarball and the checkout's debian/;
# then the binary package from the unpacked .dsc (dpkg-source -x, dpkg-buildpackage -b), as a
# user without root and without a network when run as root, with the flags of dpkg-buildflags and
# the build's own display-free tests. Writes the tarballs, the .dsc, the packages with their
# debug symbols (-dbgsym), the .buildinfo and .changes files into OUT, then checks the binary
# .changes, the .dsc and the source .changes with lintian, pedantic, failing on any error or
# warning, and the program with hardening-check.
# Usage: scripts/debian-package.sh [OUT]    (OUT: default build-deb/)
# Environment: GARTENZAUN_MAINTAINER="Name <address>" names the package's maintainer instead of
# debian/control's.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages "${build_packages[@]}" "${package_packages[@]}"

out=$(realpath -m "${1:-build-deb}")
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
source=$work/gartenzaun-$upstream
orig=$work/gartenzaun_$upstream.orig.tar.xz

# The tracked files as they are: a commit of the work tree that no branch keeps, dated as the
# release is, so that the same files give the same tarball.
export GIT_AUTHOR_NAME=gartenzaun GIT_AUTHOR_EMAIL=packages@gartenzaun.invalid
export GIT_COMMITTER_NAME=gartenzaun GIT_COMMITTER_EMAIL=packages@gartenzaun.invalid
GIT_AUTHOR_DATE="@$(dpkg-parsechangelog -S Timestamp)"
export GIT_AUTHOR_DATE GIT_COMMITTER_DATE=$GIT_AUTHOR_DATE
tree=$(git stash create)
tree=${tree:-HEAD}
if release=$(git rev-parse -q --verify "refs/tags/v$upstream^{commit}"); then
    echo "The upstream tarball of gartenzaun $upstream is the tag v$upstream's"
else
    release=$tree
    echo "The upstream tarball of gartenzaun $upstream is the checkout's: there is no tag v$upstream"
fi
git archive --prefix="gartenzaun-$upstream/" "$release" -- . ':(exclude)debian' | xz -T1 >"$orig"
tar -xf "$orig" -C "$work"
git archive "$tree" debian | tar -x -C "$source"

if [[ -n ${GARTENZAUN_MAINTAINER:-} ]]; then
    sed -i "s/^Maintainer: .*/Maintainer: $GARTENZAUN_MAINTAINER/" "$source/debian/control"
    sed -i "0,/^ -- .*  /s// -- $GARTENZAUN_MAINTAINER  /" "$source/debian/changelog"
fi
# An override of a tag this Debian's lintian does not know is an error to it: Debian 12's lintian
# runs no AppStream validator and knows no tag for what that finds. Such an override goes, with
# the comment above it that gives its reason.
overrides=$source/debian/gartenzaun.lintian-overrides
unknown=
while read -r tag; do
    lintian-explain-tags "$tag" >/dev/null 2>&1 || unknown+=" $tag"
done < <(awk '!/^#/ && NF { print $1 }' "$overrides")
if [[ -n $unknown ]]; then
    awk -v RS= -v unknown="$unknown " '
        { tag = ""; n = split($0, lines, "\n")
          for (i = 1; i <= n; i++)
              if (lines[i] !~ /^#/) { split(lines[i], words, " "); tag = words[1] } }
        index(unknown, " " tag " ") == 0 { printf "%s%s", gap, $0; gap = "\n\n" }
        END { print "" }' "$overrides" >"$work/overrides"
    mv "$work/overrides" "$overrides"
fi
# The newest policy that this Debian's lintian knows: Debian 12's knows 4.6.2 and warns of a newer
# one, Debian 13's knows 4.7.2; debian/control names the oldest of them.
policy=$(perl -MJSON::PP -0777 -ne 'print decode_json($_)->{releases}[0]{version}' \
    /usr/share/lintian/data/debian-policy/releases.json | cut -d. -f1-3)
sed -i "s/^Standards-Version: .*/Standards-Version: $policy/" "$source/debian/control"

echo "Building the Debian source package gartenzaun $version"
(cd "$source" && dpkg-buildpackage -us -uc -S) >"$work/source.log" 2>&1 \
    || { tail -n 50 "$work/source.log"; exit 1; }

echo "Building the Debian package gartenzaun $version from gartenzaun_$version.dsc"
mkdir "$work/binary"
dpkg-source -x "$work/gartenzaun_$version.dsc" "$work/binary/gartenzaun-$upstream" \
    >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log"; exit 1; }
build=(dpkg-buildpackage -us -uc -b)
if ((EUID == 0)); then
    # As Debian's build machines build it: as a user of no rights, with no home, and without a
    # network where this machine lets a new network namespace be made.
    chown -R nobody:nogroup "$work/binary"
    build=(setpriv --reuid=nobody --regid=nogroup --clear-groups
        env HOME=/nonexistent USER=nobody LOGNAME=nobody "${build[@]}")
    if unshare --net true 2>/dev/null; then
        build=(unshare --net "${build[@]}")
    else
        echo "(with this machine's network: it makes no network namespace)"
    fi
fi
(cd "$work/binary/gartenzaun-$upstream" && "${build[@]}") >"$work/build.log" 2>&1 \
    || { tail -n 80 "$work/build.log"; exit 1; }
grep -E '^[0-9]+% tests passed' "$work/build.log" || echo "The build ran no tests"
rm -rf "$out"
mkdir -p "$out"
mv "$work"/*.orig.tar.xz "$work"/*.debian.tar.xz "$work"/*.dsc "$work"/*.buildinfo \
    "$work"/*.changes "$work/binary"/*.deb "$work/binary"/*.buildinfo "$work/binary"/*.changes "$out/"
chown "$(id -u):$(id -g)" "$out"/*
ls -l "$out"

# lintian's findings at every level; errors and warnings fail. (Its --show-overrides would end
# lintian 2.116 with an error of its own; the overrides are in debian/, each with its reason.)
# Its databases it leaves in the temporary folder, so it is given this one.
arch=$(dpkg --print-architecture)
TMPDIR=$work lintian --pedantic --display-info --info --display-experimental \
    --fail-on error,warning "$out/gartenzaun_${version}_$arch.changes" \
    "$out/gartenzaun_$version.dsc" "$out/gartenzaun_${version}_source.changes"
mkdir "$work/root"
dpkg-deb -x "$out/gartenzaun_${version}_$arch.deb" "$work/root"
# Required: PIE, the stack protector, read-only relocations and immediate binding. Reported
# only: the checked functions, which the compiler calls wherever it knows the size of a copy's
# destination (the program's copies are the C++ library's, into memory of a size known only as it
# runs); control-flow protection, which Debian 12's build flags leave out and which no program
# linked on Debian 13 is marked with, since its C start-up files (Scrt1.o, crti.o) are not; and
# branch protection, which Debian 13's hardening-check asks for and only AArch64 has.
checks=(--nofortify --nocfprotection)
options=$(hardening-check --help 2>&1 || true)
[[ $arch != arm64 && $options == *--nobranchprotection* ]] && checks+=(--nobranchprotection)
hardening-check --verbose "${checks[@]}" "$work/root/usr/bin/gartenzaun"
