#!/usr/bin/env bash
# Builds the Debian package from the build directory into a fresh folder and checks what
# installing it gives a user: exactly the program, its desktop entry, its icons, its metainfo and
# its licence, and dependencies that bring the libraries the program links, the fonts the window
# shows and Qt's German texts, and a recommendation of Qt's Wayland platform.
# Usage: tst_package.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
fail() { echo "$*"; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1 || fail "$(cat cpack.log)"
debs=("$out"/*.deb)
((${#debs[@]} == 1)) || fail "expected one package, got: ${debs[*]}"
deb=${debs[0]}

expected=$(
    cat <<LIST
-rwxr-xr-x ./usr/bin/gartenzaun
-rw-r--r-- ./usr/share/applications/$id.desktop
-rw-r--r-- ./usr/share/doc/gartenzaun/copyright
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/$id.png
-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/$id.png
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
    qt6-translations-l10n; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] || fail "Recommends lacks qt6-wayland"
[[ $(dpkg-deb -f "$deb" Package) == gartenzaun ]] || fail "package not named gartenzaun"
[[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] \
    || fail "package for another architecture"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"
