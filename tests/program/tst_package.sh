#!/usr/bin/env bash
# Builds the Debian packages as Debian builds them (scripts/debian-package.sh: the source package,
# the binary package from it, lintian without an error or a warning, hardening-check) from the
# checkout's sources into a fresh folder, and checks the source package: an upstream tarball of
# exactly the sources outside debian/, debian/ in a tarball of its own, a .dsc that names the
# package's own test, and a build from it that ran the build's tests and passed them. Then what
# installing the package gives a user: exactly the program, its manual pages, its desktop entry,
# its icons, its metainfo, its changelog and its copyright file; dependencies that bring the
# libraries the program links, at the very Qt whose private interface it uses, the fonts the
# window and Qt's own texts show and Qt's German texts, and a recommendation of Qt's Wayland
# platform; and its debug symbols beside it.
# Usage: tst_package.sh SOURCE_DIR APP_ID
set -euo pipefail
source_dir=$1 id=$2
fail() { echo "$*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/deb
"$source_dir/scripts/debian-package.sh" "$out" >"$work/package.log" 2>&1 \
    || fail "$(tail -n 60 "$work/package.log")"
grep -E '^(E|W|O): |^ [A-Z].*: ' "$work/package.log" || true
arch=$(dpkg --print-architecture)
version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
deb=$out/gartenzaun_${version}_$arch.deb
[[ -f $deb ]] || fail "no package: $(ls "$out")"
[[ -f $out/gartenzaun-dbgsym_${version}_$arch.deb ]] || fail "no debug symbols' package"
[[ $version == *-* ]] || fail "the version $version has no Debian revision"

upstream=${version%-*}
for file in "gartenzaun_$upstream.orig.tar.xz" "gartenzaun_$version.debian.tar.xz" \
    "gartenzaun_$version.dsc" "gartenzaun_${version}_source.changes" \
    "gartenzaun_${version}_$arch.changes"; do
    [[ -f $out/$file ]] || fail "no $file: $(ls "$out")"
done
# The upstream tarball holds what the tag of the release holds, or else the checkout's tracked
# files that are there, but for debian/: each in the folder gartenzaun-VERSION.
if git -C "$source_dir" rev-parse -q --verify "refs/tags/v$upstream^{commit}" >/dev/null; then
    tracked=$(git -C "$source_dir" ls-tree -r --name-only "v$upstream")
else
    tracked=$(cd "$source_dir" && git ls-files | while read -r file; do
        [[ -e $file || -L $file ]] && echo "$file"; done)
fi
tracked=$(grep -v '^debian/' <<<"$tracked" | sed "s|^|gartenzaun-$upstream/|" | sort)
packed=$(tar -tJf "$out/gartenzaun_$upstream.orig.tar.xz" | grep -v '/$' | sort)
[[ $packed == "$tracked" ]] || fail "$(printf 'the upstream tarball differs from the sources:\n%s' \
    "$(diff <(echo "$tracked") <(echo "$packed"))")"
debian=$(tar -tJf "$out/gartenzaun_$version.debian.tar.xz")
for file in debian/control debian/rules debian/tests/control debian/tests/window; do
    grep -qx "$file" <<<"$debian" || fail "the Debian tarball lacks $file"
done
grep -qx 'Testsuite: autopkgtest' "$out/gartenzaun_$version.dsc" \
    || fail "the .dsc names no autopkgtest"
grep -Eq '^100% tests passed, 0 tests failed out of [1-9]' "$work/package.log" \
    || fail "the package build did not run and pass the build's tests"

expected=$(
    cat <<LIST
-rwxr-xr-x ./usr/bin/gartenzaun
-rw-r--r-- ./usr/share/applications/$id.desktop
-rw-r--r-- ./usr/share/doc/gartenzaun/changelog.Debian.gz
-rw-r--r-- ./usr/share/doc/gartenzaun/copyright
-rw-r--r-- ./usr/share/icons/hicolor/128x128/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/$id.png
-rw-r--r-- ./usr/share/lintian/overrides/gartenzaun
-rw-r--r-- ./usr/share/man/de/man1/gartenzaun.1.gz
-rw-r--r-- ./usr/share/man/man1/gartenzaun.1.gz
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- ./usr/share/metainfo/$id.metainfo.xml
LIST
)
expected=$(sort -k2 <<<"$expected")
# Files only (directories are implied), owned by root, as mode and path.
listing=$(dpkg-deb -c "$deb")
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[[ $owners == root/root ]] || fail "files not owned by root: $owners"
files=$(awk '$1 !~ /^d/ {print $1, $6}' <<<"$listing" | sort -k2)
[[ $files == "$expected" ]] || fail "$(printf 'package holds:\n%s\nexpected:\n%s' "$files" "$expected")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# A library's package may carry its ABI's name (Debian 13's libqt6core6t64).
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation2 fonts-lato \
    fonts-dejavu-core qt6-translations-l10n; do
    grep -Eq "(^|, )$package(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
# The Qt the program was built with, as Qt's symbols give it: qt6-base-abi on Debian 12,
# qt6-base-private-abi on 13.
qt=$(dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' 'libqt6core6*' \
    | awk '$1 == "ii" { sub(/[+~-].*/, "", $2); print $2 }')
grep -Eq "(^|, )qt6-base(-private)?-abi \(= $qt\)" <<<"$depends" \
    || fail "Depends does not hold Qt at $qt"
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] || fail "Recommends lacks qt6-wayland"
[[ $(dpkg-deb -f "$deb" Package) == gartenzaun ]] || fail "package not named gartenzaun"
[[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] \
    || fail "package for another architecture"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"
