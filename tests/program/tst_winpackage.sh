#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from the build directory and checks them the
# way a Windows user meets them, on a fresh Wine prefix shaped like 64-bit Windows (both Program
# Files folders): the zip holds the program and every DLL it loads and starts from where it was
# unpacked with no search path; the program carries its icon in every size Windows asks for, its
# version information and its manifest, and opens no console. The installer speaks German, tells
# who made it, installs silently for all users into Program Files (the 64-bit one) and for the
# current user into the user's own programs folder, each with a Start-menu entry and a complete
# entry under Settings, Apps; the installed program starts and ends with 0, and the uninstaller
# removes everything the installer made.
# Usage: tst_winpackage.sh WINE_RUN BUILD_DIR WINWINDOW
set -euo pipefail
wine_run=$1 build=$2 helper=$3

out=$(mktemp -d "$build/package-test.XXXXXX")
prefix=$out/wine
trap 'settle 2>/dev/null; rm -rf "$out"' EXIT
log=$out/wine.log
# What Wine says goes to a log, shown when the test fails.
fail() {
    echo "$*"
    [[ -s $log ]] && { echo "--- Wine said:"; tail -n 30 "$log"; }
    exit 1
}
wine() { "$wine_run" "$prefix" "$@" 2>>"$log" | tr -d '\r'; }
settle() { WINEPREFIX=$prefix "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w; }
# A key's values, or nothing where there is no such key (reg says so on its output).
registry() { wine reg query "$1" 2>/dev/null | grep -av '^reg: ' || true; }

cd "$out"
cpack -G "NSIS;ZIP" --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1 \
    || fail "$(cat cpack.log)"
zips=("$out"/*.zip) installers=("$out"/*.exe)
((${#zips[@]} == 1 && ${#installers[@]} == 1)) || fail "expected one zip and one installer"
installer=${installers[0]}
script=$(echo "$out"/_CPack_Packages/*/NSIS/project.nsi)
grep -q '^!insertmacro MUI_PAGE_LICENSE' "$script" || fail "the installer does not show the licence"
[[ $(grep -c '^!insertmacro MUI_LANGUAGE' "$script") == 1 ]] &&
    grep -q '^!insertmacro MUI_LANGUAGE "German"' "$script" || fail "the installer is not German only"
grep -q '^!define MUI_FINISHPAGE_RUN_TEXT "Gartenzaun starten"' "$script" \
    || fail "the finish page does not offer to start the program"
grep -q '^BrandingText " "' "$script" || fail "the installer names its maker's tool"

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
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
resources=$(wine "$helper" resources "Z:$program")
echo "$resources" | cut -c1-200
grep -Eq '^icon .*32x32/4( |$)' <<<"$resources" || fail "no 32 x 32 16-colour icon"
for size in 16 48 64 128 256; do
    grep -Eq "^icon .* ${size}x${size}/" <<<"$resources" || fail "no $size x $size icon"
done
grep -qx "FileVersion=$version" <<<"$resources" || fail "no file version"
grep -qx 'ProductName=Gartenzaun- und Sägezahn-Chiffre' <<<"$resources" || fail "no product name"
grep -q '^FileDescription=.' <<<"$resources" || fail "no description"
manifest=$(grep '^manifest ' <<<"$resources") || fail "no manifest"
for part in 'level="asInvoker"' '<dpiAwareness[^>]*>PerMonitorV2<' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'; do
    grep -Eq "$part" <<<"$manifest" || fail "the manifest lacks $part"
done
# The installer, too, says what it is and who made it.
about=$(wine "$helper" resources "Z:$installer")
for line in "ProductName=Gartenzaun- und Sägezahn-Chiffre" "FileVersion=$version" \
    "CompanyName=Gartenzaun-Entwickler"; do
    grep -qx "$line" <<<"$about" || fail "the installer's version information lacks $line"
done

# Starts a program, waits for its window, closes it the way given and checks it ends with 0.
starts_and_ends() {
    "$wine_run" "$prefix" "$1" 2>>"$log" &
    local pid=$!
    wine "$helper" geometry || { kill $pid; fail "no window from $1"; }
    wine "$helper" "$2" >/dev/null
    wait $pid || fail "$1 ended with $?"
}
# Unpacked: no search path but its own folder.
(unset WINEPATH; starts_and_ends "$program" titlebar)

drive=$prefix/drive_c
# 64-bit Windows has both Program Files folders; a Wine without its 32-bit part may make only one.
[[ -d "$drive/Program Files (x86)" ]] || mkdir "$drive/Program Files (x86)"
[[ -d "$drive/Program Files" ]] || fail "the prefix has no Program Files: $(ls "$drive")"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Gartenzaun'
start_menu() { find "$drive" -path '*Start Menu*' -name "$1" | head -n1; }

# Checks an installation for all users (HKLM) or the current user (HKCU) in a folder.
check_installed() {
    local root=$1 folder=$2 windows_folder=$3
    [[ -f $folder/gartenzaun.exe ]] || fail "nothing installed in $windows_folder"
    local entry
    entry=$(registry "$root\\$uninstall_key")
    # reg prints in the console's code page: the name up to its umlaut.
    for value in "DisplayName REG_SZ Gartenzaun- und S" \
        "InstallLocation REG_SZ $windows_folder" "NoModify REG_DWORD 0x1" \
        "NoRepair REG_DWORD 0x1" "EstimatedSize REG_DWORD 0x"; do
        grep -aqF "$value" <<<"$(tr -s ' \t' ' ' <<<"$entry")" \
            || fail "the entry under Settings, Apps ($root) lacks $value: $entry"
    done
    [[ -n $(start_menu 'Gartenzaun- und Sägezahn-Chiffre.lnk') ]] || fail "no Start-menu entry"
    [[ -n $(start_menu 'Gartenzaun- und Sägezahn-Chiffre deinstallieren.lnk') ]] \
        || fail "no Start-menu entry for the uninstaller"
    (cd "$folder" && starts_and_ends "$windows_folder\\gartenzaun.exe" button)
}

# Checks that the uninstaller left nothing of an installation behind.
check_removed() {
    local folder=$1
    settle
    [[ ! -e $folder ]] || fail "the uninstaller left $(ls "$folder")"
    [[ -z $(find "$drive" -path '*Start Menu*' -name 'Gartenzaun*') ]] \
        || fail "the uninstaller left Start-menu entries"
    for key in "HKLM\\$uninstall_key" "HKCU\\$uninstall_key" 'HKLM\Software\Gartenzaun' \
        'HKCU\Software\Gartenzaun' 'HKLM\Software\Gartenzaun-Entwickler'; do
        [[ -z $(registry "$key") ]] || fail "the uninstaller left $key"
    done
}

# For all users, by /S alone as by /AllUsers: the 64-bit Program Files folder.
wine "$installer" /S
settle
[[ ! -e "$drive/Program Files (x86)/Gartenzaun" ]] \
    || fail "installed into Program Files (x86), the folder of 32-bit programs"
check_installed HKLM "$drive/Program Files/Gartenzaun" 'C:\Program Files\Gartenzaun'
wine 'C:\Program Files\Gartenzaun\Uninstall.exe' /S /AllUsers
check_removed "$drive/Program Files/Gartenzaun"

# For the current user only: the user's own programs folder, the user's registry.
wine "$installer" /S /CurrentUser
settle
folder=$(echo "$drive"/users/*/AppData/Local/Programs/Gartenzaun)
user=${folder#"$drive"/users/}
user=${user%%/*}
windows_folder="C:\\users\\$user\\AppData\\Local\\Programs\\Gartenzaun"
[[ -z $(registry "HKLM\\$uninstall_key") ]] || fail "an install for one user wrote HKLM"
check_installed HKCU "$folder" "$windows_folder"
wine "$windows_folder\\Uninstall.exe" /S /CurrentUser
check_removed "$folder"
