#!/usr/bin/env python3
"""Reads bench_generators --benchmark_format=json from stdin and prints, for
each render, its frames per second beside its bare loop's and the ratio of
their costs (bare rate / render rate). With repetitions the best run of each
counts, which is the least disturbed by whatever else the machine runs."""
import json
import sys

rates = {}
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("run_type") == "aggregate" or "items_per_second" not in b:
        continue
    rates[b["run_name"]] = max(rates.get(b["run_name"], 0.0), b["items_per_second"])

print(f"{'render':46} {'Mframes/s':>10} {'bare':>10} {'ratio':>6}")
for name, rate in rates.items():
    base, _, kind = name.rpartition("/")
    bare = rates.get(base + "/bare")
    if kind == "bare" or not bare:
        continue
    print(f"{name:46} {rate / 1e6:10.1f} {bare / 1e6:10.1f} {bare / rate:6.2f}")
