#!/usr/bin/env bash
# Fails when a C++ file of the checkout differs from what clang-format-14 makes of it under
# .clang-format, or when ShellCheck warns about a shell script, and names the files. Hand-aligned
# tables stay in // clang-format off/on.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages clang-format-14 shellcheck git

mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format-14 --style=file --dry-run --Werror "${files[@]}"
echo "clang-format-14: ${#files[@]} files as formatted"

mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
shellcheck --severity=warning "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts without warnings"
