#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's emulator for the cross build.
# Usage: wine-run.sh WINEPREFIX PROGRAM.exe [ARG...]
#        wine-run.sh WINEPREFIX --server ARG...   (the prefix's Wine server: -w waits for it to end)
#        wine-run.sh WINEPREFIX --end
# The prefix is made on first use, with a virtual desktop that gives windows frames and focus as a
# Windows desktop does, large enough for the window at twice the density. QT_* variables reach
# the program (Wine drops them unless they are passed as WINEQT_*); GARTENZAUN_WINE_PLATFORM,
# when set, chooses the Qt platform plugin instead of the test's own choice.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here is .NET or HTML, and Wine would ask to download them. No menu
# builder: it would put the prefix's Start menu into the host's desktop menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine names the files it makes on the host in the character set of the locale's LC_CTYPE. The C
# locale's (a system or CI without a locale) is ASCII: there Wine cannot make a file whose name
# Windows writes with an umlaut, the installer's Start-menu folder among them. Its UTF-8 twin
# names them all and is the same locale for Windows programs (Wine makes US English of either).
if [[ $(locale charmap 2>/dev/null) == ANSI_X3.4-1968 ]]; then
    if [[ -n ${LC_ALL:-} ]]; then
        export LC_ALL=C.UTF-8
    else
        export LC_CTYPE=C.UTF-8
    fi
fi
# The 64-bit loader, also where Wine's 32-bit part is installed: `wine` then runs the 32-bit
# loader, whose tools (reg.exe among them) see the 32-bit registry view and folders. Debian puts
# the 64-bit one in Wine's library folder, not on the PATH.
# (No pipe into head: under pipefail a writer that head leaves behind ends the script at random.)
wine=$(type -P /usr/lib/wine/wine64 || type -P wine64 || type -P wine || true)
wineserver=$(type -P /usr/lib/wine/wineserver || type -P wineserver || true)
[[ -n $wine && -n $wineserver ]] || { echo "wine-run.sh: no Wine found" >&2; exit 1; }

if [[ ${1:-} == --server ]]; then
    shift
    exec "$wineserver" "$@"
fi

# --end ends what still runs in the prefix, its Wine server last, and takes away the folder the
# server kept its socket in, which Wine leaves behind: $TMPDIR/wine-*/server-DEVICE-INODE, named
# after the prefix's folder.
if [[ ${1:-} == --end ]]; then
    [[ -d $WINEPREFIX ]] || exit 0
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
    server=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
    for folder in "${TMPDIR:-/tmp}"/wine-*/"$server"; do
        [[ -d $folder ]] || continue
        rm -rf "$folder"
        rmdir "$(dirname "$folder")" 2>/dev/null || true
    done
    exit 0
fi

if [[ ! -f $WINEPREFIX/.ready ]]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/.ready ]]; then
            # Ready only once every step has worked: a broken prefix is made anew next time.
            log=$WINEPREFIX.init.log
            if ! { "$wine" wineboot --init &&
                "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f /reg:64 &&
                "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2880x1800 /f /reg:64 &&
                "$wineserver" -w; } >"$log" 2>&1; then
                echo "Wine could not make the prefix $WINEPREFIX:" >&2
                tail -n 20 "$log" >&2
                exit 1
            fi
            touch "$WINEPREFIX/.ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

if [[ -n ${GARTENZAUN_WINE_PLATFORM:-} ]]; then
    export QT_QPA_PLATFORM=$GARTENZAUN_WINE_PLATFORM
fi
# Without a console Qt would log to the debugger only.
export QT_FORCE_STDERR_LOGGING=1
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
exec "$wine" "$@"
