#!/usr/bin/env python3
"""Reads bench_generators --benchmark_format=json and prints, for each render,
its frames per second beside its bare loop's and the ratio of their costs
(bare rate / render rate), once from the best run of each (the least
disturbed by whatever else the machine runs) and once from the medians.

  ratios.py < run.json            one run
  ratios.py before.json after.json  the ratios of two runs side by side

Run with repetitions, interleaved so that a disturbance falls on a render and
its bare loop alike:
  bench_generators --benchmark_repetitions=9 \\
      --benchmark_enable_random_interleaving=true --benchmark_format=json
"""
import json
import statistics
import sys


def load(stream):
    """{run name: [items per second of each repetition]} in registration order."""
    runs = {}
    order = {}
    for b in json.load(stream)["benchmarks"]:
        if b.get("run_type") == "aggregate" or "items_per_second" not in b:
            continue
        runs.setdefault(b["run_name"], []).append(b["items_per_second"])
        order.setdefault(b["run_name"], b.get("family_index", len(order)))
    return {name: runs[name] for name in sorted(runs, key=lambda n: order[n])}


def ratios(rates):
    """{render: (best rate, bare best rate, best ratio, median ratio)}."""
    table = {}
    for name, runs in rates.items():
        base, _, kind = name.rpartition("/")
        bare = rates.get(base + "/bare")
        if kind == "bare" or not bare:
            continue
        table[name] = (max(runs), max(bare), max(bare) / max(runs),
                       statistics.median(bare) / statistics.median(runs))
    return table


if len(sys.argv) == 3:
    with open(sys.argv[1]) as f:
        before = ratios(load(f))
    with open(sys.argv[2]) as f:
        after = ratios(load(f))
    print(f"{'render':46} {'before best':>11} {'median':>6} {'after best':>10} {'median':>6}")
    for name, (_, _, best, median) in after.items():
        old = before.get(name)
        old_text = f"{old[2]:11.2f} {old[3]:6.2f}" if old else f"{'':11} {'':6}"
        print(f"{name:46} {old_text} {best:10.2f} {median:6.2f}")
else:
    print(f"{'render':46} {'Mframes/s':>10} {'bare':>10} {'best':>6} {'median':>6}")
    for name, (rate, bare, best, median) in ratios(load(sys.stdin)).items():
        print(f"{name:46} {rate / 1e6:10.1f} {bare / 1e6:10.1f} {best:6.2f} {median:6.2f}")
