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
# With the flags Debian builds its packages with, hardening included, so that the program a
# developer runs and tests is built as the package's is. In CI (CI=true) a warning fails the build.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DGARTENZAUN_BUILD_BENCH=ON \
    -DGARTENZAUN_WERROR="$([[ ${CI:-} == true ]] && echo ON || echo OFF)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
    -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build
