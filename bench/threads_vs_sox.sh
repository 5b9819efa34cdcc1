#!/usr/bin/env bash
# cvnsyn with its sines on helper threads beside sox's one sine: 60 s at
# 96000 Hz stereo into a 16-bit WAV, sox's `synth 60 sine 440` the reference.
#   simple, a 440 Hz sine, with the default thread count and with
#     CVN_THREADS=1, 2, 4 and 8           target at most 0.30 x sox (default)
#   fm --configuration 13 (four sines in a chain), default threads
#                                         target at most 0.75 x sox
#   peak resident memory of every cvnsyn run   at most 64 MiB
# Each figure's runs alternate with sox's (cvnsyn, sox, cvnsyn, ...), so that
# both see the same machine state; the ratio is the median of the pairs'.
#
#   bench/threads_vs_sox.sh [ROUNDS]     (default 7; CVNSYN=path to use a built program)
# Builds a Release cvnsyn in build/bench-cli unless CVNSYN is given. Exits 1
# when a target is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}

. "$top/bench/cli_common.sh"
require_tools sox /usr/bin/time

make_work

simple=(simple --rate 96000 --channels 2 --frequency 440 --length 60 --amplitude 0 --quiet)
fm=(fm --configuration 13 --rate 96000 --channels 2 --length 60 --quiet)
status=0

# figure NAME THREADS TARGET ARGS...: THREADS "" for the default count;
# TARGET "" for none.
figure() {
    local name=$1 threads=$2 target=$3
    shift 3
    : >"$work/pairs.txt"
    local round
    for ((round = 1; round <= rounds; round++)); do
        rm -f "$work/cvnsyn.wav" "$work/sox.wav"
        if [ -n "$threads" ]; then
            CVN_THREADS=$threads measure "$CVNSYN" "$@" -o "$work/cvnsyn.wav" >"$work/a.txt"
        else
            (unset CVN_THREADS; measure "$CVNSYN" "$@" -o "$work/cvnsyn.wav") >"$work/a.txt"
        fi
        rm -f "$work/cvnsyn.wav"
        measure sox -n -r 96000 -c 2 -b 16 "$work/sox.wav" synth 60 sine 440 >"$work/b.txt"
        paste -d' ' "$work/a.txt" "$work/b.txt" >>"$work/pairs.txt"
    done
    awk -v name="$name" -v target="$target" -v rounds="$rounds" '
        { a[NR] = $1; b[NR] = $3; r[NR] = $1 / $3; if ($2 > rss) rss = $2 }
        function median(v, n,    i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) {
                t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        END {
            ratio = median(r, NR)
            ok = (target == "" || ratio <= target) && rss <= 64 * 1024
            printf "  %-28s %.4f s  sox %.4f s  ratio %.3f", name, median(a, NR), median(b, NR), ratio
            if (target != "") printf " (target at most %s)", target
            printf "  peak %.1f MiB%s\n", rss / 1024, ok ? "" : "  MISSED"
            exit ok ? 0 : 1
        }' "$work/pairs.txt" || status=1
}

echo "60 s at 96000 Hz stereo beside sox's sine, $rounds alternating rounds (medians)"
figure "simple sine, default threads" "" 0.30 "${simple[@]}"
for threads in 1 2 4 8; do
    figure "simple sine, $threads threads" "$threads" "" "${simple[@]}"
done
figure "fm configuration 13, default" "" 0.75 "${fm[@]}"
exit $status
