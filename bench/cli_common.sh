# Sourced by the cvnsyn benchmarks (bash, set -euo pipefail, $top the tree).

# CVNSYN as given, else a Release cvnsyn built in build/bench-cli.
if [ -z "${CVNSYN:-}" ]; then
    build="$top/build/bench-cli"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCVN_TESTS=OFF \
              -DCVN_BENCHMARKS=OFF >/dev/null
    fi
    cmake --build "$build" --target cvnsyn -j "$(nproc)" >/dev/null
    CVNSYN="$build/cli/cvnsyn"
fi

# Exits 2 naming the first of the given tools that is not installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
    done
}

# $work: a new folder for the benchmark's files (mktemp -d with the arguments
# given), removed when the benchmark exits.
make_work() {
    work=$(mktemp -d "$@")
    trap 'rm -rf "$work"' EXIT
}

# Runs the command under /usr/bin/time -v (for the peak memory); prints
# "seconds kilobytes", the wall time to the microsecond from bash's clock.
# Needs $work, the benchmark's folder.
measure() {
    local start=$EPOCHREALTIME
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>"$work/stderr.txt" || {
        cat "$work/stderr.txt" >&2
        exit 2
    }
    local end=$EPOCHREALTIME
    awk -F': ' -v start="$start" -v end="$end" '
        /Maximum resident set size/ { rss = $2 }
        END { printf "%.4f %d\n", end - start, rss }' "$work/time.txt"
}

# The median of the numbers on standard input (sort -g: ratios may come in
# exponent form).
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
