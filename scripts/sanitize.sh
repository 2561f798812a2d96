#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and
# runs every test there. Any sanitizer report ends its test with an error, and so fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages "${build_packages[@]}" "${test_packages[@]}"

sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
# Configured on every run, so that a changed option reaches an existing build. In CI (CI=true) a
# warning fails the build.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGARTENZAUN_WERROR="$([[ ${CI:-} == true ]] && echo ON || echo OFF)" \
    -DGARTENZAUN_BUILD_UI=ON -DGARTENZAUN_BUILD_TESTS=ON \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"
cmake --build build-asan

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$(nproc)"
