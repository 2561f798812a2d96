#!/usr/bin/env bash
# Installs the built program into a fresh prefix, as `cmake --install` does, and checks it there
# the way a desktop reads it.
#   files: the desktop entry and the metainfo pass their validators (the metainfo pedantic, with
#          no homepage to name), the metainfo names its developer and launches that entry, and
#          the entry's icon is in the hicolor theme at each size it is installed in.
#   start: the entry's command finds the installed program, which starts on a virtual display
#          and ends with exit code 0 when closed by its button.
# Usage: tst_install.sh BUILD_DIR APP_ID files|start [SENDCLOSE]
set -euo pipefail
build=$1 id=$2 what=$3
here=$(cd "$(dirname "$0")" && pwd)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
key() { sed -n "s/^$1=//p" "$desktop"; }
fail() { echo "$*"; exit 1; }

case $what in
files)
    [[ -f $desktop ]] || fail "no desktop entry at share/applications/$id.desktop"
    [[ -f $metainfo ]] || fail "no metainfo at share/metainfo/$id.metainfo.xml"

    # Hints (such as two main categories) are advice; errors and warnings are faults.
    report=$(desktop-file-validate "$desktop") || fail "$report"
    if grep -E ': (error|warning): ' <<<"$report"; then exit 1; fi
    # Pedantic: its hints and infos are shown, its errors and warnings are faults but for one.
    # AppStream 1.0 warns of a metainfo that names no homepage, and the program has none yet: only
    # a made-up address would silence it (0.16 does not check for one).
    status=0
    report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || status=$?
    echo "$report"
    faults=$(grep -E '^[EW]: ' <<<"$report" || true)
    homepage="W: $id:~: url-homepage-missing"
    if ((status != 0)) && [[ $faults != "$homepage" ]]; then
        fail "appstreamcli validate failed with exit code $status"
    elif [[ -n $faults && $faults != "$homepage" ]]; then
        fail "the metainfo has faults: $faults"
    fi
    grep -q "<developer id=\"${id%.*}\">" "$metainfo" || fail "the metainfo names no developer"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "the metainfo does not launch $id.desktop"

    icon=$(key Icon)
    [[ $icon == "$id" ]] || fail "Icon=$icon, expected $id"
    for size in 32 64; do
        png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
        [[ -f $png ]] || fail "no $size px icon"
        file "$png" | grep -q "PNG image data, $size x $size," || fail "$(file "$png")"
    done
    svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
    [[ -f $svg ]] || fail "no scalable icon"
    file "$svg" | grep -q "SVG" || fail "$(file "$svg")"
    ;;
start)
    sendclose=$4
    command=$(key Exec)
    command=${command%% *}
    program=$(PATH="$prefix/bin:$PATH" command -v "$command") || fail "Exec=$command not found"
    [[ $program == "$prefix/bin/gartenzaun" ]] || fail "Exec=$command runs $program"
    "$here/tst_program.sh" "$program" "$sendclose" button
    ;;
*)
    fail "unknown check: $what" ;;
esac
