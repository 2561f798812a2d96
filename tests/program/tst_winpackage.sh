#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from the build directory and checks them the
# way a Windows user meets them, on a fresh Wine prefix shaped like 64-bit Windows (both Program
# Files folders): the zip holds the program and every DLL it loads and starts from where it was
# unpacked with no search path; the program carries its icon in every size Windows asks for, its
# version information and its manifest, and opens no console. The installer speaks German, tells
# who made it, installs silently for all users into Program Files (the 64-bit one) and for the
# current user into the user's own programs folder, each with a Start-menu entry and a complete
# entry under Settings, Apps; the installed program starts and ends with 0, and the uninstaller
# removes everything the installer made. Both packages ship the same program and the licences of
# everything beside it; every PE file has the protections Windows and MinGW give and names no
# folder of the build machine. An installation is never lost: a reinstall that the user cancels
# leaves the earlier one, and while the program runs neither the installer nor the uninstaller
# touches its files; their texts name no button, whose captions come in the system's language.
# Usage: tst_winpackage.sh WINE_RUN BUILD_DIR WINWINDOW
set -euo pipefail
wine_run=$1 build=$2 helper=$3

out=$(mktemp -d "$build/package-test.XXXXXX")
prefix=$out/wine
# Whatever of Wine's still runs in the prefix (a failed step's installer) ends with the test.
trap '"$wine_run" "$prefix" --end 2>/dev/null; rm -rf "$out"' EXIT
log=$out/wine.log
# What Wine says goes to a log, shown when the test fails.
fail() {
    echo "$*"
    [[ -s $log ]] && { echo "--- Wine said:"; tail -n 30 "$log"; }
    exit 1
}
wine() { "$wine_run" "$prefix" "$@" 2>>"$log" | tr -d '\r'; }
settle() { "$wine_run" "$prefix" --server -w; }
# A key's values in the 64-bit view, which 64-bit Windows' own tools and a 64-bit installer
# use, or nothing where there is no such key (reg says so on its output).
registry() { wine reg query "$1" /reg:64 2>/dev/null | grep -av '^reg: ' || true; }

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
# The buttons of message boxes come in the system's language: no text may name one.
texts=$(grep -A2 -E '^\s*(MessageBox|FileErrorText)' "$script")
for caption in OK Abbrechen Wiederholen Ignorieren Ja Nein Cancel Retry Ignore Yes No; do
    ! grep -qw "$caption" <<<"$texts" || fail "an installer text names the button $caption: $texts"
done

unzip -q "${zips[0]}" -d zip
top=$(echo zip/*)
# The program, what it loads, and the licences of all of it.
shipped=(gartenzaun.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libgcc_s_seh-1.dll libstdc++-6.dll
    libwinpthread-1.dll libssp-0.dll platforms/qwindows.dll styles/qmodernwindowsstyle.dll
    translations/qtbase_de.qm LICENSE.txt licenses/README.txt licenses/Qt/SOURCE.txt
    licenses/Qt/copyright.txt licenses/Qt/THIRD-PARTY-NOTICES.txt
    licenses/Qt/LICENSES/LGPL-3.0-only.txt licenses/Qt/LICENSES/GPL-3.0-only.txt
    licenses/gcc-mingw-w64-x86-64-posix-runtime/copyright.txt
    licenses/mingw-w64-x86-64-dev/copyright.txt licenses/qt6-translations-l10n/copyright.txt
    licenses/common-licenses/GPL-3.txt)
for file in "${shipped[@]}"; do
    [[ -f $top/$file ]] || fail "the zip lacks $file"
done
[[ -n $(echo "$top"/licenses/Qt/source/*.dsc) && -n $(echo "$top"/licenses/Qt/source/*.debian.tar.*) ]] \
    || fail "the zip lacks the description of Qt's source and Debian's changes to it"
for part in "(zlib)" PCRE2 LibPNG "Freetype 2" TinyCBOR HarfBuzz; do
    grep -qF "$part" "$top/licenses/Qt/THIRD-PARTY-NOTICES.txt" || fail "no notice for $part"
done
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' \
    "$top/licenses/gcc-mingw-w64-x86-64-posix-runtime/copyright.txt" \
    || fail "the GCC runtime's licence lacks its exception"
# The DLLs are the Qt that SOURCE.txt names, built from Debian's source, whose files it names with
# their hashes; the German texts name their source too.
qt_source=$(tr -d '\r' <"$top/licenses/Qt/SOURCE.txt")
qt_version=$(sed -n '1s/^Qt \([0-9.]*\),.*/\1/p' <<<"$qt_source")
qt_dll=$(wine "$helper" resources "Z:$top/Qt6Core.dll")
grep -qx "FileVersion=$qt_version.0" <<<"$qt_dll" \
    || fail "Qt6Core.dll is not the Qt $qt_version that SOURCE.txt names: $(grep Version <<<"$qt_dll")"
grep -q "^Source: Debian [0-9]*'s source package qt6-base, version $qt_version+" <<<"$qt_source" \
    || fail "SOURCE.txt names no Debian source of Qt $qt_version"
[[ $(grep -cE '^  qt6-base_.* sha256 [0-9a-f]{64}$' <<<"$qt_source") == 3 ]] \
    || fail "SOURCE.txt does not name the source's three files with their hashes"
tr -s ' \r\n' ' ' <"$top/licenses/README.txt" | grep -q "source package qt6-translations, version " \
    || fail "licenses/README.txt names no source of Qt's German texts"
# Qt's corresponding source lies beside the packages, as the licences' README says: the very files
# SOURCE.txt names, and the source of Qt's German texts.
archives=("$out"/*-qt-source.tar)
[[ -f ${archives[0]} ]] || fail "no archive of Qt's source beside the packages: $(ls "$out")"
grep -qF "$(basename "${archives[0]}")" "$top/licenses/README.txt" \
    || fail "licenses/README.txt does not name $(basename "${archives[0]}")"
mkdir qt-source
tar -xf "${archives[0]}" -C qt-source
while read -r file hash; do
    [[ $(sha256sum "qt-source/$file" 2>/dev/null | cut -d' ' -f1) == "$hash" ]] \
        || fail "the source archive lacks $file as SOURCE.txt names it"
done < <(sed -n 's/^  \(qt6-base_[^ ]*\)  sha256 \([0-9a-f]*\)$/\1 \2/p' <<<"$qt_source")
translations=(qt-source/qt6-translations_*.dsc qt-source/qt6-translations_*.orig*.tar.*)
[[ -f ${translations[0]} && -f ${translations[1]} ]] \
    || fail "the source archive lacks the source of Qt's German texts: $(ls qt-source)"
# The README speaks German, as the program does, with the English beside it.
grep -q '^gartenzaun.exe ist das Programm selbst' "$top/licenses/README.txt" &&
    grep -q '^gartenzaun.exe is the program itself' "$top/licenses/README.txt" \
    || fail "licenses/README.txt is not German with the English beside it"
program=$top/gartenzaun.exe
[[ $(x86_64-w64-mingw32-objdump -p "$program") == *"(Windows GUI)"* ]] \
    || fail "the program is not a GUI program"
cmp -s "$program" "$build/bin/gartenzaun.exe" || fail "the zip's program is not the one built"

# Every PE file: relocatable at a random address, also above 4 GB, never running data; stripped;
# naming none of the build machine's folders. What this build compiled (the program, Qt) has the
# stack protector; it is compiled with the checked functions of libssp, which the compiler calls
# wherever it knows the size of the destination (in Qt's DLLs, at least).
grep -q '^CMAKE_CXX_FLAGS:STRING=.*-fstack-protector-strong -D_FORTIFY_SOURCE=2' \
    "$build/CMakeCache.txt" || fail "the program is not compiled with the protections"
checked=0
while IFS= read -r -d '' file; do
    name=${file#"$top"/}
    headers=$(x86_64-w64-mingw32-objdump -p "$file")
    for flag in DYNAMIC_BASE NX_COMPAT HIGH_ENTROPY_VA; do
        grep -qw "$flag" <<<"$headers" || fail "$name lacks $flag"
    done
    [[ $(x86_64-w64-mingw32-objdump -t "$file") != *"[  0]"* ]] || fail "$name has a symbol table"
    ! grep -aqE "$HOME/|${build%/*}/" "$file" || fail "$name names the build machine's folders"
    case $name in
    gartenzaun.exe | Qt6*.dll | platforms/* | styles/*)
        grep -q '__stack_chk_fail' <<<"$headers" || fail "$name has no stack protector"
        ! grep -qE '__[a-z]+_chk$' <<<"$headers" || checked=$((checked + 1))
        ;;
    esac
done < <(find "$top" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
((checked > 0)) || fail "no file calls a checked function"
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
# Both files' properties name the holder and the year of the copyright, as the licence does.
source_dir=$(sed -n 's/^gartenzaun_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
copyright="LegalCopyright=$(sed -n 's/^Copyright (c) /Copyright © /p' "$source_dir/LICENSE") (MIT-Lizenz)"
grep -qxF "$copyright" <<<"$resources" || fail "the program's properties lack $copyright"
manifest=$(grep '^manifest ' <<<"$resources") || fail "no manifest"
for part in 'level="asInvoker"' '<dpiAwareness[^>]*>PerMonitorV2<' \
    '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'; do
    grep -Eq "$part" <<<"$manifest" || fail "the manifest lacks $part"
done
# Only what runs: Qt 6.8 needs Windows 10 (version 1809 or later).
[[ $(grep -o '<supportedOS' <<<"$manifest" | wc -l) == 1 ]] \
    || fail "the manifest claims Windows versions before 10: $manifest"
# The installer, too, says what it is and who made it.
about=$(wine "$helper" resources "Z:$installer")
for line in "ProductName=Gartenzaun- und Sägezahn-Chiffre" "FileVersion=$version" \
    "CompanyName=Gartenzaun-Entwickler" "$copyright"; do
    grep -qx "$line" <<<"$about" || fail "the installer's version information lacks $line"
done

# Starts a program, waits for its window, closes it the way given and checks it ends with 0.
starts_and_ends() {
    "$wine_run" "$prefix" "$1" 2>>"$log" &
    local pid=$!
    if ! wine "$helper" geometry; then
        kill -0 $pid 2>/dev/null && state="still runs" || state="has ended"
        kill $pid 2>/dev/null
        fail "no window from $1, which $state"
    fi
    local said
    said=$(wine "$helper" "$2") || fail "could not close $1 by $2: $said"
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
    cmp -s "$folder/gartenzaun.exe" "$build/bin/gartenzaun.exe" \
        || fail "the installed program is not the one built"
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

# Runs a program under Wine in the background; its id in $started.
start() {
    "$wine_run" "$prefix" "$@" 2>>"$log" &
    started=$!
}
# The exit code of a program started in the background, in $code (a wait in the test's own
# shell: a subshell has no children to wait for).
wait_for() { wait "$1" && code=0 || code=$?; }

# On a Windows older than the program's Qt allows, the installer says so and installs nothing.
for windows in win81 win7; do
    wine winecfg /v $windows
    code=$(wine "$installer" /S >/dev/null && echo 0 || echo $?)
    settle
    [[ $code != 0 ]] || fail "the installer reported success on $windows"
    [[ -z $(find "$drive" -iname 'gartenzaun*') ]] || fail "the installer installed on $windows"
done
wine winecfg /v win10

# For all users, by /S alone as by /AllUsers: the 64-bit Program Files folder.
wine "$installer" /S
settle
[[ ! -e "$drive/Program Files (x86)/Gartenzaun" ]] \
    || fail "installed into Program Files (x86), the folder of 32-bit programs"
all_users='C:\Program Files\Gartenzaun'
check_installed HKLM "$drive/Program Files/Gartenzaun" "$all_users"

# A reinstall that the user cancels after being told of the earlier installation leaves that one
# as it was. Wine speaks English here, as an English Windows does: the question's buttons are
# English, and its German text names none of them.
LANG=en_US.UTF-8 start "$installer"
question=$(wine "$helper" dialog 6) || fail "no question about the earlier installation"
echo "$question"
grep -q '^text .*ist bereits installiert' <<<"$question" || fail "not told of the earlier installation"
grep -q '^button 6 &Yes$' <<<"$question" || fail "the question's buttons are not the system's"
wine "$helper" dialog 2 >/dev/null || fail "no Cancel on the installer's first page"
wine "$helper" dialog 6 >/dev/null || fail "no question whether to cancel"
wait_for $started
[[ $code == 1 ]] || fail "a cancelled installer ended with $code, not 1"
check_installed HKLM "$drive/Program Files/Gartenzaun" "$all_users"

# While the program runs, the uninstaller asks to close it; told no, it changes nothing and ends
# with an error. Silently the installer and the uninstaller change nothing either.
start "$all_users\\gartenzaun.exe"
program_pid=$started
wine "$helper" geometry >/dev/null || fail "the installed program shows no window"
start "$helper" uninstall "$all_users" /AllUsers
uninstaller=$started
wine "$helper" dialog 1 >/dev/null || fail "no uninstall button"
asked=$(wine "$helper" dialog 2) || fail "the uninstaller did not ask to close the program"
echo "$asked"
grep -q '^text .*noch geöffnet' <<<"$asked" || fail "the uninstaller's question: $asked"
wait_for $uninstaller
[[ $code != 0 ]] || fail "the uninstaller reported success while the program ran"
code=$(wine "$helper" uninstall "$all_users" /S /AllUsers >/dev/null && echo 0 || echo $?)
[[ $code != 0 ]] || fail "the silent uninstaller reported success while the program ran"
code=$(wine "$installer" /S >/dev/null && echo 0 || echo $?)
[[ $code != 0 ]] || fail "the silent installer reported success while the program ran"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while it was being installed over"
wine "$helper" titlebar >/dev/null
wait_for $program_pid
[[ $code == 0 ]] || fail "the program ended with $code"
check_installed HKLM "$drive/Program Files/Gartenzaun" "$all_users"

# For the current user only: the user's own programs folder, the user's registry. It replaces
# the installation for all users, which it finds too.
programs=$(echo "$drive"/users/*/AppData/Local)/Programs
[[ ! -e $programs ]] || fail "the prefix already has $programs"
wine "$installer" /S /CurrentUser
settle
[[ ! -e "$drive/Program Files/Gartenzaun" ]] || fail "the installation for all users was kept"
[[ -z $(registry "HKLM\\$uninstall_key") ]] || fail "an install for one user kept or wrote HKLM"
folder=$programs/Gartenzaun
user=${folder#"$drive"/users/}
user=${user%%/*}
windows_folder="C:\\users\\$user\\AppData\\Local\\Programs\\Gartenzaun"
check_installed HKCU "$folder" "$windows_folder"
wine "$windows_folder\\Uninstall.exe" /S /CurrentUser
check_removed "$folder"
# The programs folder was the installer's: it goes with the installation.
[[ ! -e $programs ]] || fail "the uninstaller left $programs, which the installer made"

# Unsigned where no certificate is given; signed where one is, here a test certificate made for
# the test: the program in both packages, the installer and the uninstaller it writes.
for file in "$installer" "$program"; do
    ! osslsigncode verify -in "$file" >/dev/null 2>&1 || fail "$(basename "$file") is signed"
done
mkdir signing
echo "Testkennwort" >signing/password
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Gartenzaun-Testzertifikat" \
    -addext extendedKeyUsage=codeSigning -keyout signing/key.pem -out signing/cert.pem 2>>"$log"
openssl pkcs12 -export -inkey signing/key.pem -in signing/cert.pem \
    -passout file:signing/password -out signing/test.p12
GARTENZAUN_SIGNING_CERT=$out/signing/test.p12 GARTENZAUN_SIGNING_PASSWORD_FILE=$out/signing/password \
    cpack -G "NSIS;ZIP" --config "$build/CPackConfig.cmake" -B "$out/signed" >cpack.log 2>&1 \
    || fail "$(cat cpack.log)"
verify() {
    osslsigncode verify -CAfile signing/cert.pem -in "$1" >signing/verify.log 2>&1 \
        || fail "$2 is not signed by the certificate given: $(cat signing/verify.log)"
}
signed_installer=$(echo "$out"/signed/*.exe)
verify "$signed_installer" "the installer"
unzip -q "$(echo "$out"/signed/*.zip)" -d signed/zip
verify "$(echo signed/zip/*/gartenzaun.exe)" "the zip's program"
wine "$signed_installer" /S /CurrentUser
settle
verify "$folder/gartenzaun.exe" "the installed program"
verify "$folder/Uninstall.exe" "the uninstaller"
wine "$windows_folder\\Uninstall.exe" /S /CurrentUser
check_removed "$folder"
