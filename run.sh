#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh run
if [[ -x build/app/gartenzaun ]]; then
    exec build/app/gartenzaun
fi
echo "Built the cipher library and its tests; the window is not part of this build yet."
