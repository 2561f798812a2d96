#!/usr/bin/env bash
# Measures the window's text fields with long texts (bench/bench_fields.cpp) in two builds of the
# same benchmark source: the checkout as it is, in build/, and a base commit, in a git worktree
# in a temporary folder with the checkout's bench/ copied in (removed afterwards). The base
# defaults to the last commit whose fields are plain line edits. The two are run in turn for each
# figure (base, checkout, and where a step is short once more), and it prints for every figure the median
# and the least of the rounds of the base build ("today"), of the checkout's ("this") and of the
# floor (a plain QLineEdit, measured beside the field in both), and the ratios this/today and
# this/floor, then the peak memory of a run of 10,000,000 characters in both builds against the
# target of half of today's.
# Usage: scripts/bench-fields.sh [BASE]   (default 0ab5a69; the CPU and memory figures need Linux)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/require-packages.sh
require_packages "${build_packages[@]}"

base=${1:-0ab5a69}
base_commit=$(git rev-parse --verify "$base^{commit}")
root=$PWD
tmp=$(mktemp -d)
cleanup() {
    git -C "$root" worktree remove --force "$tmp/base" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Configured as scripts/setup.sh configures build/, so that both builds are built alike and
# build/ keeps its configuration.
configure() {
    DEB_BUILD_MAINT_OPTIONS=hardening=+all cmake -S "$1" -B "$2" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DGARTENZAUN_BUILD_BENCH=ON \
        -DGARTENZAUN_WERROR="$([[ ${CI:-} == true ]] && echo ON || echo OFF)" \
        -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
        -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        -DCMAKE_SHARED_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
    cmake --build "$2" --target bench_fields >/dev/null
}

echo "Building bench_fields in build/ and at ${base_commit:0:7}"
configure "$root" "$root/build"
git worktree add -q --detach "$tmp/base" "$base_commit"
rm -rf "$tmp/base/bench"
cp -r "$root/bench" "$tmp/base/bench"
configure "$tmp/base" "$tmp/build"

if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    XDG_RUNTIME_DIR=$tmp/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
export QT_QPA_PLATFORM=offscreen
declare -A programs=([today]="$tmp/build/bench/bench_fields" [this]="$root/build/bench/bench_fields")

# Every round of both builds, as "BUILD FIGURE LENGTH field|floor VALUE".
rounds=$tmp/rounds
: >"$rounds"
# One part of the benchmark at one length in both builds in turn, PASSES times over.
measure() {
    local passes=$1 build
    shift
    for ((pass = 0; pass < passes; pass++)); do
        for build in today this; do
            "${programs[$build]}" --raw "$@" | sed "s/^/$build /" >>"$rounds"
        done
    done
}
# Twice over where a step is short; at 10,000,000 characters, where a step of today's build takes
# seconds, once, with three rounds.
start=$SECONDS
for length in 100000 1000000; do
    echo "Typing at $length characters"
    measure 2 --only key --length "$length" 8
done
echo "Idle time at 1000000 characters"
measure 2 --only idle --length 1000000 2
echo "Typing at 10000000 characters"
measure 1 --only key --length 10000000 3
echo "Idle time at 10000000 characters"
measure 1 --only idle --length 10000000 3
echo "Idle time in the result after a run of 10000000 characters"
measure 1 --only result --length 10000000 3
echo "Runs at 10000000 characters"
measure 1 --only run --length 10000000 3
echo "Measured in $((SECONDS - start)) s"
echo

awk -v base="${base_commit:0:7}" '
function sorted(list, n, values,    i, j, v) {
    n = split(list, values, " ")
    for (i = 2; i <= n; i++) {
        v = values[i]
        for (j = i - 1; j > 0 && values[j] > v; j--)
            values[j + 1] = values[j]
        values[j + 1] = v
    }
    return n
}
function median(list,    n, values) {
    n = sorted(list, 0, values)
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
function least(list,    n, values) {
    n = sorted(list, 0, values)
    return values[1]
}
{
    key = $2 " " $3
    who = $4 == "floor" ? "floor" : $1
    rounds[key, who] = rounds[key, who] " " $5
    seen[key] = 1
}
BEGIN {
    name["key"] = "typed letter painted"; unit["key"] = "ms"; scale["key"] = 1; target["key"] = 16
    name["idle"] = "idle CPU, focused field"; unit["idle"] = "%"; scale["idle"] = 100
    target["idle"] = 0.02
    name["idle-result"] = "idle CPU, result after run"; unit["idle-result"] = "%"
    scale["idle-result"] = 100; target["idle-result"] = 0.02
    name["run-ms"] = "run, tables hidden"; unit["run-ms"] = "ms"; scale["run-ms"] = 1
    target["run-ms"] = 150
    name["run-mib"] = "run peak memory, tables hidden"; unit["run-mib"] = "MiB"
    scale["run-mib"] = 1
    name["run-shown-ms"] = "run, tables shown"; unit["run-shown-ms"] = "ms"
    scale["run-shown-ms"] = 1
    name["run-shown-mib"] = "run peak memory, tables shown"; unit["run-shown-mib"] = "MiB"
    scale["run-shown-mib"] = 1
}
function cell(list, s) {
    return list == "" ? sprintf("%21s", "-") \
                      : sprintf("%9.2f (%9.2f)", median(list) * s, least(list) * s)
}
END {
    printf "Median (least) of the rounds; today = %s, this = the checkout, floor = a plain QLineEdit\n", base
    printf "%-31s %9s %4s %21s %21s %21s %9s %9s  %s\n", "figure", "length", "unit", "today", \
        "this", "floor", "this/tod", "this/flr", "target (this)"
    figures = "key idle idle-result run-ms run-mib run-shown-ms run-shown-mib"
    nf = split(figures, figure, " ")
    nl = split("100000 1000000 10000000", lengths, " ")
    for (i = 1; i <= nf; i++) for (l = 1; l <= nl; l++) {
        f = figure[i]; key = f " " lengths[l]
        if (!(key in seen))
            continue
        split(key, part, " ")
        today = rounds[key, "today"]; this = rounds[key, "this"]; floor = rounds[key, "floor"]
        verdict = ""
        strict = f == "idle" || f == "idle-result"
        if (f in target)
            verdict = sprintf("%s %g: %s", strict ? "<" : "<=", target[f] * scale[f], \
                median(this) < target[f] || (!strict && median(this) == target[f]) ? "holds" : "misses")
        printf "%-31s %9d %4s %21s %21s %21s %9s %9s  %s\n", name[f], part[2], unit[f], \
            cell(today, scale[f]), cell(this, scale[f]), cell(floor, scale[f]), \
            today == "" || median(today) == 0 ? "-" : sprintf("%.3f", median(this) / median(today)), \
            floor == "" || median(floor) == 0 ? "-" : sprintf("%.3f", median(this) / median(floor)), \
            verdict
        for (b = 1; b <= 2; b++) {
            build = b == 1 ? "today" : "this"
            if (rounds[key, build] != "")
                runs[f, build] = median(rounds[key, build])
        }
    }
    print ""
    for (b = 1; b <= 2; b++) {
        build = b == 1 ? "today" : "this"
        if (runs["run-shown-ms", build] > 0 && runs["run-shown-mib", build] > 0)
            printf "%s: the run with the block tables hidden against shown: time %.3f, peak memory %.3f\n", \
                build == "today" ? "Today" : "This", runs["run-ms", build] / runs["run-shown-ms", build], \
                runs["run-mib", build] / runs["run-shown-mib", build]
    }
    memoryToday = runs["run-mib", "today"]; memoryThis = runs["run-mib", "this"]
    if (memoryToday > 0)
        printf "Peak memory of a run of 10000000 characters: today %.1f MiB, this %.1f MiB, ratio %.3f (target <= 0.5: %s)\n", \
            memoryToday, memoryThis, memoryThis / memoryToday, \
            memoryThis <= 0.5 * memoryToday ? "holds" : "misses"
}' "$rounds"
