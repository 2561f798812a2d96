#!/usr/bin/env bash
# Builds the Debian package as Debian builds it (scripts/debian-package.sh: dpkg-buildpackage,
# lintian without an error or a warning, hardening-check) from the checkout's sources into a fresh
# folder, and checks what installing it gives a user: exactly the program, its manual pages, its
# desktop entry, its icons, its metainfo, its changelog and its copyright file; dependencies that
# bring the libraries the program links, the fonts the window and Qt's own texts show and Qt's
# German texts, and a recommendation of Qt's Wayland platform; and its debug symbols beside it.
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
for package in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation2 fonts-lato \
    fonts-dejavu-core qt6-translations-l10n; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] || fail "Recommends lacks qt6-wayland"
[[ $(dpkg-deb -f "$deb" Package) == gartenzaun ]] || fail "package not named gartenzaun"
[[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] \
    || fail "package for another architecture"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"
