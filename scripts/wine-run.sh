#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: CTest's emulator for the cross build.
# Usage: wine-run.sh WINEPREFIX PROGRAM.exe [ARG...]
# The prefix is made on first use, with a virtual desktop that gives windows frames and focus as a
# Windows desktop does, large enough for the window at twice the density. QT_* variables reach
# the program (Wine drops them unless they are passed as WINEQT_*); GARTENZAUN_WINE_PLATFORM,
# when set, chooses the Qt platform plugin instead of the test's own choice.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here is .NET or HTML, and Wine would ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

if [[ ! -f $WINEPREFIX/.ready ]]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [[ ! -f $WINEPREFIX/.ready ]]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            "$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
            "$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2880x1800 /f \
                >/dev/null 2>&1
            "${wine%64}server" -w 2>/dev/null || wineserver -w 2>/dev/null || true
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
