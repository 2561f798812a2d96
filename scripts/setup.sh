#!/usr/bin/env bash
# Installs the Debian packages a build needs, configures once and builds what changed.
# Usage: scripts/setup.sh run|test
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh

packages=(cmake g++ ninja-build qt6-base-dev fonts-liberation2 fonts-lato qt6-translations-l10n libgtest-dev libbenchmark-dev)
case ${1:-run} in
run) ;;
test) packages+=(xvfb xauth xdotool libx11-dev desktop-file-utils appstream dpkg-dev file time) ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
require_packages "${packages[@]}"

if [[ ! -f build/CMakeCache.txt ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARTENZAUN_BUILD_BENCH=ON
fi
cmake --build build
