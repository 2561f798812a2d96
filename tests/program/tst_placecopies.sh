#!/usr/bin/env bash
# The scripts that drive the installed program have no build beside them to read the form's places
# from, and keep a copy of the places they click: each copy still holds the form's places.
# Usage: tst_placecopies.sh PLACES SCRIPT...
#   PLACES: the build's places.sh. In a SCRIPT, a copy is an assignment NAME=NUMBER whose NAME is
#   one of a place's (CONTROL_x, CONTROL_centre_y, form_width and the like): every such NAME must
#   be one that PLACES holds, with its number, and every SCRIPT must hold one at least.
set -euo pipefail
places=$1
shift

declare -A place
while IFS='=' read -r name value; do
    [[ -z $name || $name == \#* ]] && continue
    place[$name]=$value
done <"$places"
((${#place[@]} > 0)) || { echo "$places holds no places"; exit 1; }

failures=0
for script in "$@"; do
    copies=0
    while IFS='=' read -r name value; do
        copies=$((copies + 1))
        if [[ -z ${place[$name]+set} ]]; then
            echo "$script: $name is no place of the form's"
            failures=$((failures + 1))
        elif [[ ${place[$name]} != "$value" ]]; then
            echo "$script: $name=$value, but the form has $name=${place[$name]}"
            failures=$((failures + 1))
        fi
    done < <(grep -oE '(^|[[:space:]])[A-Za-z][A-Za-z0-9_]*_(x|y|width|height)=[0-9-]+' "$script" \
        | sed 's/^[[:space:]]*//')
    ((copies > 0)) || { echo "$script: no copy of the form's places"; failures=$((failures + 1)); }
    echo "$script: $copies places"
done
((failures == 0))
