#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from the build directory and checks them the
# way a Windows user meets them, on a fresh Wine prefix: the zip holds the program and every DLL
# it loads and starts from where it was unpacked with no search path; the installer shows the
# licence, installs silently with a Start-menu entry, the installed program starts from its
# folder and ends with 0, and the uninstaller removes it. The program carries its icon and version
# information and opens no console.
# Usage: tst_winpackage.sh WINE_RUN BUILD_DIR WINWINDOW
set -euo pipefail
wine_run=$1 build=$2 helper=$3
fail() { echo "$*"; exit 1; }

out=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
prefix=$out/wine
wine() { "$wine_run" "$prefix" "$@" 2>/dev/null | tr -d '\r'; }
settle() { WINEPREFIX=$prefix "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w; }

cd "$out"
cpack -G "NSIS;ZIP" --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1 \
    || fail "$(cat cpack.log)"
zips=("$out"/*.zip) installers=("$out"/*.exe)
((${#zips[@]} == 1 && ${#installers[@]} == 1)) || fail "expected one zip and one installer"
grep -q MUI_PAGE_LICENSE "$out"/_CPack_Packages/*/NSIS/project.nsi \
    || fail "the installer does not show the licence"

unzip -q "${zips[0]}" -d zip
top=$(echo zip/*)
for file in gartenzaun.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll \
    libstdc++-6.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    translations/qtbase_de.qm LICENSE.txt; do
    [[ -f $top/$file ]] || fail "the zip lacks $file"
done
program=$top/gartenzaun.exe
[[ $(x86_64-w64-mingw32-objdump -p "$program") == *"(Windows GUI)"* ]] \
    || fail "the program is not a GUI program"
resources=$(wine "$helper" resources "Z:$program")
echo "$resources"
grep -Eq '^icon .*32x32/4( |$)' <<<"$resources" || fail "no 32 x 32 16-colour icon"
grep -Eq '^icon .*(64x64|128x128|256x256)/' <<<"$resources" || fail "no larger icon"
grep -qx "FileVersion=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
    "$build/CPackConfig.cmake")" <<<"$resources" || fail "no file version"
grep -qx 'ProductName=Gartenzaun- und Sägezahn-Chiffre' <<<"$resources" || fail "no product name"
grep -q '^FileDescription=.' <<<"$resources" || fail "no description"

# Starts a program, waits for its window, closes it the way given and checks it ends with 0.
starts_and_ends() {
    "$wine_run" "$prefix" "$1" 2>/dev/null &
    local pid=$!
    wine "$helper" geometry || { kill $pid; fail "no window from $1"; }
    wine "$helper" "$2" >/dev/null
    wait $pid || fail "$1 ended with $?"
}
# Unpacked: no search path but its own folder.
(unset WINEPATH; starts_and_ends "$program" titlebar)

wine "${installers[0]}" /S
settle
installed=$prefix/drive_c/"Program Files"/Gartenzaun
[[ -f $installed/gartenzaun.exe ]] || fail "nothing installed in Program Files\\Gartenzaun"
entry=$(find "$prefix/drive_c" -path '*Start Menu*' -name 'Gartenzaun- und Sägezahn-Chiffre.lnk')
[[ -n $entry ]] || fail "no Start-menu entry"
(cd "$installed" && starts_and_ends 'C:\Program Files\Gartenzaun\gartenzaun.exe' button)

wine 'C:\Program Files\Gartenzaun\Uninstall.exe' /S
settle
[[ ! -e $installed ]] || fail "the uninstaller left $(ls "$installed")"
left=$(find "$prefix/drive_c" -path '*Start Menu*' -name 'Gartenzaun*')
[[ -z $left ]] || fail "the uninstaller left $left"
