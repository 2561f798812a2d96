#!/usr/bin/env bash
# Runs the built program as a user runs it from a terminal, with no display named to it unless a
# case names one: --help and --version answer on standard output, in German where the locale's
# messages are German and in English otherwise, in UTF-8 whatever the locale's character set, and
# with nothing on standard error; where no display answers, the program says so in one line on
# standard error and ends with exit code 1, where Qt would abort it (134) with a core dump.
# Needs no display, nor anything beyond the build.
# Usage: tst_commandline.sh PROGRAM VERSION
set -euo pipefail
program=$1 version=$2
export LC_ALL=C

work=$(mktemp -d)
lock=
trap 'rm -rf "$work" ${lock:+"$lock"}' EXIT
# A runtime folder with no compositor's socket in it, so that Wayland's default name finds none,
# whatever runs in the user's own.
mkdir -m 700 "$work/runtime"
# A display number no X server holds: neither its sockets nor its lock are there. One of those
# GARTENZAUN_TEST_DISPLAYS allows, or else well above the numbers the tests' own servers take,
# which count up from 0. A lock file as an X server writes it, naming this test's process, keeps
# it so while the test runs: a server started meanwhile takes the number for held.
# shellcheck source=tests/program/displays.sh
source "$(dirname "$0")/displays.sh"
numbers=$(test_display_numbers) || exit 1
for number in ${numbers:-$(seq 1999 2999)}; do
    [[ -e /tmp/.X11-unix/X$number ]] && continue
    grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix && continue
    if (set -o noclobber && printf '%10d\n' $$ >"/tmp/.X$number-lock") 2>/dev/null; then
        lock=/tmp/.X$number-lock
        break
    fi
done
[[ -n $lock ]] || { echo "FAIL: no display number is free to name one that is absent"; exit 1; }
absent=:$number
# A regression that aborts again leaves no core behind.
ulimit -c 0

failures=0
fail() {
    echo "FAIL: $name: $*"
    echo "  standard output:"; sed 's/^/    /' "$work/out"
    echo "  standard error:"; sed 's/^/    /' "$work/err"
    failures=$((failures + 1))
}
trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }

# One case a line: its name | the environment beyond none at all (no display, no locale) |
# the arguments | the exit code | what standard output holds, extended regular expressions
# separated by ";", each matching a line of it, or "-" for nothing | the one line of standard
# error, an extended regular expression, or "-" for nothing.
while IFS='|' read -r name environment arguments code output error; do
    name=$(trim "$name") code=$(trim "$code") output=$(trim "$output") error=$(trim "$error")
    failed_before=$failures status=0
    # shellcheck disable=SC2086 # the environment and the arguments are lists of words
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM -u LC_ALL \
        -u LC_MESSAGES -u LANG -u LANGUAGE XDG_RUNTIME_DIR="$work/runtime" $environment \
        timeout 60 "$program" $arguments >"$work/out" 2>"$work/err" || status=$?

    if [[ $status != "$code" ]]; then
        case $status in
        134 | 139) fail "exit code $status (aborted or crashed), expected $code" ;;
        *) fail "exit code $status, expected $code" ;;
        esac
        continue
    fi
    iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1 || fail "standard output is not UTF-8"
    iconv -f UTF-8 -t UTF-8 "$work/err" >/dev/null 2>&1 || fail "standard error is not UTF-8"
    if [[ $output == - ]]; then
        if [[ -s $work/out ]]; then fail "standard output is not empty"; fi
    else
        IFS=';' read -ra patterns <<<"$output"
        for pattern in "${patterns[@]}"; do
            grep -Eq -- "$pattern" "$work/out" || fail "no line of standard output matches: $pattern"
        done
    fi
    if [[ $error == - ]]; then
        if [[ -s $work/err ]]; then fail "standard error is not empty"; fi
    else
        [[ $(wc -l <"$work/err") == 1 ]] || fail "standard error is not one line"
        grep -Eq -- "$error" "$work/err" || fail "standard error does not match: $error"
    fi
    ((failures > failed_before)) || echo "ok: $name"
done <<EOF
help, C locale               | LANG=C                                | --help | 0 | ^Usage: gartenzaun \[OPTION\]$;^  -h, --help  ;^      --version  ;done in the window | -
help, no locale at all       |                                       | -h     | 0 | ^Usage: gartenzaun ;block;transposition | -
help, German                 | LANG=de_DE.UTF-8                      | --help | 0 | ^Aufruf: gartenzaun \[OPTION\]$;über zwei bis fünf$;^  -h, --help  ;geschieht im Fenster | -
help, German in Latin-1      | LANG=de_AT.ISO-8859-1                 | -h     | 0 | ^Öffnet ein Fenster;Sägezahn-Chiffre | -
help, German, plain de       | LANG=de                               | -h     | 0 | ^Aufruf: | -
LC_MESSAGES before LANG      | LANG=en_GB.UTF-8 LC_MESSAGES=de_CH.UTF-8 | -h  | 0 | ^Aufruf: | -
LC_ALL before LC_MESSAGES    | LC_ALL=C.UTF-8 LC_MESSAGES=de_DE.UTF-8 | -h    | 0 | ^Usage: | -
an empty LC_ALL is unset     | LC_ALL= LANG=de_DE.UTF-8              | -h     | 0 | ^Aufruf: | -
a locale only beginning de   | LANG=dei_XX.UTF-8                     | -h     | 0 | ^Usage: | -
help after Qt's options      | LANG=C                                | -style fusion --help | 0 | ^Usage: | -
version, English             | LANG=en_US.UTF-8                      | --version | 0 | ^gartenzaun \(Gartenzaun- und Sägezahn-Chiffre\) $version$;^Licence: MIT, | -
version, German              | LC_ALL=de_DE.UTF-8                    | --version | 0 | ^gartenzaun \(Gartenzaun- und Sägezahn-Chiffre\) $version$;^Lizenz: MIT, | -
the first of them answers    | LANG=C                                | --version --help | 0 | ^Licence: | -
no display, English          | LANG=C                                |        | 1 | - | ^gartenzaun: found no display; DISPLAY or WAYLAND_DISPLAY must name one\.$
no display, German           | LANG=de_DE.UTF-8                      |        | 1 | - | ^gartenzaun: Keine Anzeige gefunden; DISPLAY oder WAYLAND_DISPLAY muss eine nennen\.$
no display, other arguments  | LANG=C                                | --frobnicate -style fusion | 1 | - | ^gartenzaun: found no display;
no X server at DISPLAY       | LANG=C DISPLAY=$absent                |        | 1 | - | ^gartenzaun: found no display at DISPLAY=$absent; DISPLAY or WAYLAND_DISPLAY must name a running one\.$
no X server at -display      | LANG=C                                | -display $absent | 1 | - | ^gartenzaun: found no display at -display $absent;
no compositor, German        | LANG=de_DE.UTF-8 WAYLAND_DISPLAY=gartenzaun-absent | | 1 | - | ^gartenzaun: Keine Anzeige unter WAYLAND_DISPLAY=gartenzaun-absent gefunden; .* laufende nennen\.$
neither X nor Wayland        | LANG=C DISPLAY=$absent WAYLAND_DISPLAY=gartenzaun-absent | | 1 | - | at DISPLAY=$absent or WAYLAND_DISPLAY=gartenzaun-absent;
a compositor's socket path   | LANG=C WAYLAND_DISPLAY=$work/runtime/none | | 1 | - | at WAYLAND_DISPLAY=$work/runtime/none;
EOF

# An answer that cannot be written is a failure, not an exit code 0.
name="help to a full disk"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LANG=C "$program" --help >/dev/full 2>"$work/err" || status=$?
: >"$work/out"
if [[ $status != 1 ]]; then
    fail "exit code $status, expected 1"
elif ! grep -q "write error" "$work/err"; then
    fail "no write error reported"
else
    echo "ok: $name"
fi

((failures == 0)) || { echo "$failures failed"; exit 1; }
