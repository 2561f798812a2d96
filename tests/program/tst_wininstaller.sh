#!/usr/bin/env bash
# Checks that the Windows installer and its uninstaller never leave less than there was, in the
# cases a school's PCs meet, on a fresh Wine prefix shaped like 64-bit Windows: with one of the
# program's files held open by another program, neither the uninstaller nor a reinstall removes
# anything, and the program still starts from its Start-menu entry; the program open on another
# desktop (another user's session) counts as running; a second installer started while one runs
# changes nothing; installing for the current user asks before it removes the installation for all
# users, saying what the other accounts lose, and cancelling keeps it; the quiet uninstall command
# that the entry under Settings, Apps names returns only when it is done, with an honest exit code;
# /S /D= installs into the folder given, an umlaut in it, and the uninstall leaves none of the
# folders the installer made.
# Usage: tst_wininstaller.sh WINE_RUN BUILD_DIR WINWINDOW
set -euo pipefail
wine_run=$1 build=$2 helper=$3

out=$(mktemp -d "$build/installer-test.XXXXXX")
prefix=$out/wine
trap '"$wine_run" "$prefix" --end 2>/dev/null; rm -rf "$out"' EXIT
log=$out/wine.log
fail() {
    echo "$*"
    [[ -s $log ]] && { echo "--- Wine said:"; tail -n 30 "$log"; }
    exit 1
}
wine() { "$wine_run" "$prefix" "$@" 2>>"$log" | tr -d '\r'; }
settle() { "$wine_run" "$prefix" --server -w; }
registry() { wine reg query "$1" /reg:64 2>/dev/null | grep -av '^reg: ' || true; }
start() {
    "$wine_run" "$prefix" "$@" 2>>"$log" &
    started=$!
}
wait_for() { wait "$1" && code=0 || code=$?; }
# The exit code of a program run under Wine, in $code.
run() { wine "$@" >>"$log" && code=0 || code=$?; }

cd "$out"
# With a web page, which the entry under Settings, Apps then names.
page=https://gartenzaun.example/hilfe
cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$out" -D CPACK_GARTENZAUN_URL="$page" \
    >cpack.log 2>&1 || fail "$(cat cpack.log)"
installer=$(echo "$out"/*.exe)
[[ -f $installer ]] || fail "no installer"
# The installer's manifest names only the Windows it installs on: 10 and 11, which share an ID.
manifest=$(wine "$helper" resources "Z:$installer" | grep '^manifest ') || fail "the installer has no manifest"
[[ $(grep -o '<supportedOS' <<<"$manifest" | wc -l) == 1 &&
    $manifest == *'<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>'* ]] \
    || fail "the installer's manifest claims other Windows versions than 10 and 11: $manifest"
# The uninstaller's list of what it removes is made from what the installer packs.
files=$(echo "$out"/_CPack_Packages/*/NSIS/*.files.nsh)
for file in gartenzaun.exe Qt6Core.dll 'platforms\qwindows.dll' 'licenses\README.txt'; do
    grep -qF "!insertmacro \${CALL} \"$file\"" "$files" || fail "the uninstaller's list lacks $file"
done

drive=$prefix/drive_c
wine wineboot --init >/dev/null
[[ -d "$drive/Program Files (x86)" ]] || mkdir "$drive/Program Files (x86)"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Gartenzaun'
start_menu() { find "$drive" -path '*Start Menu*' -name "$1" | head -n1; }
all_users='C:\Program Files\Gartenzaun'
folder="$drive/Program Files/Gartenzaun"
# Every file and folder of the installation, its Start-menu entries and its entry under Settings,
# Apps, as a list to compare.
state() {
    (cd "$drive" && find 'Program Files/Gartenzaun' -printf '%p %s\n' | sort)
    find "$drive" -path '*Start Menu*' -name 'Gartenzaun*' | sort
    registry "HKLM\\$uninstall_key" | tr -s ' \t' ' ' | sort
}
# The state as two reads in a row give it: Wine's server now and then drops a client ("recvmsg:
# Connection reset by peer"), whose reg then reads nothing.
read_state() {
    local first second tries
    first=$(state)
    for ((tries = 0; tries < 5; ++tries)); do
        second=$(state)
        [[ $second == "$first" ]] && break
        first=$second
    done
    echo "$first"
}
# Fails with what changed, where the installation is not as it was before.
unchanged() {
    local now
    now=$(read_state)
    [[ $now == "$before" ]] || fail "$1: $(diff <(echo "$before") <(echo "$now"))"
}
# The program starts from its Start-menu entry, as a user starts it, and closes.
starts_from_start_menu() {
    local entry
    entry=$(start_menu 'Gartenzaun- und Sägezahn-Chiffre.lnk')
    [[ -n $entry ]] || fail "no Start-menu entry"
    wine start /unix "$entry"
    wine "$helper" geometry >/dev/null || fail "the Start-menu entry started no program"
    wine "$helper" titlebar >/dev/null
    settle
}

# Temp as it is before any installer ran, to compare with at the end.
temp() { find "$drive/users" -ipath '*/Temp/*' | sort; }
temp_before=$(temp)

run "$installer" /S
settle
[[ $code == 0 && -f $folder/gartenzaun.exe ]] || fail "the installer ended with $code, installed $(ls "$folder")"
for value in "HelpLink REG_SZ $page" "URLInfoAbout REG_SZ $page"; do
    registry "HKLM\\$uninstall_key" | tr -s ' \t' ' ' | grep -qF "$value" \
        || fail "the entry under Settings, Apps lacks $value"
done
before=$(read_state)

# A second installer, started while the first one runs, says so and changes nothing.
start "$installer"
first=$started
wine "$helper" dialog 6 >/dev/null || fail "no question about the earlier installation"
run "$installer" /S
[[ $code != 0 ]] || fail "a second installer ran beside the first"
unchanged "a second installer changed the installation"
wine "$helper" dialog 2 >/dev/null || fail "no Cancel on the installer's first page"
wine "$helper" dialog 6 >/dev/null || fail "no question whether to cancel"
wait_for $first
[[ $code == 1 ]] || fail "the cancelled installer ended with $code"

# Installing for the current user asks before it removes the installation for all users, and says
# that every other account loses it; told no, and then cancelled, the installer leaves it.
start "$installer" /CurrentUser
first=$started
wine "$helper" dialog 6 >/dev/null || fail "no question about the earlier installation"
for page in welcome licence mode folder; do
    wine "$helper" dialog 1 >/dev/null || fail "no next button on the $page page"
    sleep 1
done
asked=$(wine "$helper" dialog 7) || fail "not asked before the installation for all users goes"
echo "$asked"
grep -qi '^text .*für alle Benutzer.*alle anderen Benutzer.*nicht mehr' <<<"$asked" \
    || fail "the question does not say what the other accounts lose: $asked"
wine "$helper" dialog 2 >/dev/null || fail "no Cancel on the folder page"
wine "$helper" dialog 6 >/dev/null || fail "no question whether to cancel"
wait_for $first
[[ $code == 1 ]] || fail "the cancelled installer ended with $code"
settle
unchanged "changing the mode and cancelling changed the installation"
[[ -z $(registry "HKCU\\$uninstall_key") && -z $(find "$drive/users" -path '*Programs/Gartenzaun') ]] \
    || fail "changing the mode and cancelling installed for the current user"

# With one DLL held open by another program, the uninstaller and a reinstall remove nothing.
"$wine_run" "$prefix" "$helper" hold "$all_users\\Qt6Widgets.dll" >"$out/hold.log" 2>>"$log" &
holder=$!
for ((tries = 0; tries < 600; ++tries)); do
    grep -q held "$out/hold.log" && break
    kill -0 $holder 2>/dev/null || fail "could not hold the DLL: $(cat "$out/hold.log")"
    sleep 0.1
done
run "$helper" uninstall "$all_users" /S /AllUsers
[[ $code != 0 ]] || fail "the uninstaller reported success with a file held open"
unchanged "the uninstaller removed part of the installation"
run "$installer" /S
[[ $code != 0 ]] || fail "a reinstall reported success with a file held open"
unchanged "a reinstall removed part of the installation"
wine "$helper" release
wait $holder
starts_from_start_menu

# The program open on another desktop, as in another user's session, counts as running.
start explorer /desktop=Schule,800x600 "$all_users\\gartenzaun.exe"
wine "$helper" running || fail "the program on another desktop does not say that it runs"
run "$installer" /S
[[ $code != 0 ]] || fail "the installer ran over the program open on another desktop"
run "$helper" uninstall "$all_users" /S /AllUsers
[[ $code != 0 ]] || fail "the uninstaller ran while the program was open on another desktop"
unchanged "the program open on another desktop lost files"
"$wine_run" "$prefix" --end
wait $started || true

# The quiet uninstall command: while the program runs it ends with an error and removes nothing;
# once it is closed it ends with 0, with nothing left.
start "$all_users\\gartenzaun.exe"
program=$started
wine "$helper" geometry >/dev/null || fail "the installed program shows no window"
run "$helper" quiet-uninstall
[[ $code != 0 ]] || fail "the quiet uninstall reported success while the program ran"
unchanged "the quiet uninstall removed files while the program ran"
wine "$helper" titlebar >/dev/null
wait $program || fail "the program ended with $?"
run "$helper" quiet-uninstall
[[ $code == 0 ]] || fail "the quiet uninstall ended with $code"
[[ ! -e $folder ]] || fail "the quiet uninstall left $(ls -A "$folder")"
[[ -z $(registry "HKLM\\$uninstall_key") && -z $(start_menu 'Gartenzaun*') ]] \
    || fail "the quiet uninstall left its entries"

# /S /D= with an umlaut: there, and the uninstall takes the folders the installer made with it.
chosen='C:\Schule\Gärten\Gartenzaun'
run "$installer" /S "/D=$chosen"
settle
[[ $code == 0 && -f $drive/Schule/Gärten/Gartenzaun/gartenzaun.exe ]] \
    || fail "/D= did not install into $chosen (exit code $code): $(find "$drive/Program Files" -maxdepth 1)"
[[ ! -e $folder ]] || fail "/D= installed into Program Files as well"
run "$helper" quiet-uninstall
[[ $code == 0 ]] || fail "the quiet uninstall of $chosen ended with $code"
[[ ! -e $drive/Schule ]] || fail "the uninstall left $(find "$drive/Schule")"
[[ -z $(registry "HKLM\\$uninstall_key") && -z $(start_menu 'Gartenzaun*') ]] \
    || fail "the uninstall of $chosen left its entries"

# For the current user, installed twice over and uninstalled as its Start-menu entry does: the
# reinstall keeps the programs folder the first one made as the installation's, and the uninstall
# takes it with it; none of the installers and uninstallers leaves anything in Temp.
programs=$(echo "$drive"/users/*/AppData/Local)/Programs
[[ ! -e $programs ]] || fail "the prefix already has $programs"
for ((time = 1; time <= 2; ++time)); do
    run "$installer" /S /CurrentUser
    [[ $code == 0 ]] || fail "installing for the current user, time $time, ended with $code"
done
user=${programs#"$drive"/users/}
user=${user%%/*}
run "C:\\users\\$user\\AppData\\Local\\Programs\\Gartenzaun\\Uninstall.exe" /S /CurrentUser
settle
[[ $code == 0 && ! -e $programs/Gartenzaun ]] || fail "the uninstaller ended with $code"
[[ ! -e $programs ]] || fail "the uninstall after a reinstall left $programs, which the installer made"
[[ $(temp) == "$temp_before" ]] || fail "left in Temp: $(comm -13 <(echo "$temp_before") <(temp))"
