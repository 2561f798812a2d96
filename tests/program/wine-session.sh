# shellcheck shell=bash
# Sourced by the tests that start the real Windows program under Wine, with the build's Wine
# runner and its prefix (CMake's emulator, a list) as their first argument:
#   wine                     that runner and prefix, as an array
#   log                      a file for what Wine says, shown when the test fails; the test's
#                            clean-up removes it
#   fail MESSAGE...          says what failed and what Wine said last, and exits

# shellcheck disable=SC2034 # for the test that sources this
IFS=";" read -r -a wine <<<"$1"
log=$(mktemp)
fail() {
    echo "$*"
    echo "--- Wine said:"
    tail -n 30 "$log"
    exit 1
}
