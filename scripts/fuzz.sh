#!/usr/bin/env bash
# Builds the libFuzzer target for Transpose with clang in build-fuzz/ and fuzzes it for a bounded
# time (FUZZ_SECONDS, 60 by default). Any crash, broken law or sanitizer report fails the run; the
# input that caused it is left in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages cmake ninja-build clang libclang-rt-14-dev

# Configured on every run, so that a changed option reaches an existing build. The compiler is
# fixed when the folder is first configured. In CI (CI=true) a warning fails the build.
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGARTENZAUN_WERROR="$([[ ${CI:-} == true ]] && echo ON || echo OFF)" \
    -DGARTENZAUN_BUILD_UI=OFF -DGARTENZAUN_BUILD_TESTS=OFF -DGARTENZAUN_BUILD_FUZZ=ON
cmake --build build-fuzz

# Texts up to 5,000 characters span several chunks of the kernels for every row count.
mkdir -p build-fuzz/corpus
build-fuzz/fuzz/fuzz_transpose -max_total_time="${FUZZ_SECONDS:-60}" -max_len=20001 \
    -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus
