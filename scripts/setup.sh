#!/usr/bin/env bash
# Installs the Debian packages a build needs, configures and builds what changed.
# Usage: scripts/setup.sh run|test
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh

packages=("${build_packages[@]}")
case ${1:-run} in
run) ;;
test) packages+=("${test_packages[@]}" time) ;;
*) echo "usage: $0 run|test" >&2; exit 2 ;;
esac
require_packages "${packages[@]}"

# Configured on every run, so that a changed option reaches an existing build; unchanged, it is
# quick.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARTENZAUN_BUILD_BENCH=ON
cmake --build build
