#!/usr/bin/env bash
# Refreshes the README's pictures of the window: builds, then grabs the window offscreen into
# docs/setup-view.png and docs/result-view.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
QT_QPA_PLATFORM=offscreen build/docs/gartenzaun-screenshots docs
