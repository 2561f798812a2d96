#!/usr/bin/env bash
# Signs a Windows program file in place with the code-signing certificate that
# GARTENZAUN_SIGNING_CERT names (a PKCS#12 file; GARTENZAUN_SIGNING_PASSWORD_FILE, if set, a file
# holding its password, so that the password shows on no command line). CPack runs it for the
# program in the packages, and NSIS for the installer and its uninstaller.
# Usage: sign.sh FILE
set -euo pipefail
file=$1
password=()
if [[ -n ${GARTENZAUN_SIGNING_PASSWORD_FILE:-} ]]; then
    password=(-readpass "$GARTENZAUN_SIGNING_PASSWORD_FILE")
fi
osslsigncode sign -pkcs12 "$GARTENZAUN_SIGNING_CERT" "${password[@]}" -h sha256 \
    -n "Gartenzaun- und Sägezahn-Chiffre" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"
