#!/usr/bin/env python3
"""Reads bench_fm --benchmark_format=json and prints, for each configuration,
its time beside the sum of its passes' times (target: at most 1.2) and
configuration 13's time beside the Simple sine's (target: at most 4.5), also
with deep modulation (FmDeep), from
the best repetition of each and from the medians.

  bench_fm --benchmark_repetitions=5 --benchmark_format=json > run.json
  fm_ratios.py < run.json
"""
import json
import statistics
import sys


def main():
    runs = {}
    for b in json.load(sys.stdin)["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        runs.setdefault(b["run_name"], []).append(b["real_time"])
    pick = {"best": min, "median": statistics.median}
    sine = {k: f(runs["Simple/sine"]) for k, f in pick.items()}
    print("Simple sine: best %.1f ms, median %.1f ms" % (sine["best"], sine["median"]))
    print("%-4s %9s %9s %6s %6s" % ("cfg", "all ms", "passes", "best", "median"))
    worst = 0.0
    for c in range(1, 14):
        base = "Fm/%d/" % c
        passes = [n for n in runs if n.startswith(base + "pass")]
        row = {}
        for k, f in pick.items():
            row[k] = (f(runs[base + "all"]), sum(f(runs[n]) for n in passes))
        best = row["best"][0] / row["best"][1]
        median = row["median"][0] / row["median"][1]
        worst = max(worst, best)
        print("%-4d %9.1f %9.1f %6.3f %6.3f" % (c, row["best"][0], row["best"][1], best, median))
        if c == 13:
            c13 = {k: row[k][0] / sine[k] for k in pick}
    print("worst configuration / passes (best): %.3f  (target <= 1.2)" % worst)
    print("configuration 13 / Simple sine: best %.2f, median %.2f  (target <= 4.5)"
          % (c13["best"], c13["median"]))
    if "FmDeep/13/all" in runs:
        passes = [n for n in runs if n.startswith("FmDeep/13/pass")]
        for k, f in pick.items():
            whole = f(runs["FmDeep/13/all"])
            print("deep modulation, configuration 13 (%s): %.1f ms, / passes %.3f, / sine %.2f"
                  % (k, whole, whole / sum(f(runs[n]) for n in passes), whole / sine[k]))


if __name__ == "__main__":
    main()
