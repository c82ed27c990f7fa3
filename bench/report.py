#!/usr/bin/env python3
"""Prints the table of bench/README.md from the JSON output of the benchmark programs:
the median of each benchmark, its counters, the literal/grid ratio per track and the
repaint targets."""

import json
import sys

TRACKS = ("typical", "crossings", "longest")


def medians(paths):
    rows = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            name = b.get("run_name", b["name"]).replace("/real_time", "")
            # With repetitions only the median row counts; a single run has no aggregates.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            if b.get("run_type") == "iteration" and name in rows:
                continue
            rows[name] = b
    return rows


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def rate(b):
    for key in ("samples/s", "pixels/s"):
        if key in b:
            return "%.3g %s" % (b[key], key)
    return ""


def main(paths):
    rows = medians(paths)
    print("| benchmark | median | rate | samples | allocations per iteration |")
    print("|---|---:|---:|---:|---:|")
    for name, b in rows.items():
        samples = "%d" % b["samples"] if "samples" in b else ""
        allocs = "%.0f" % b["allocs/iter"] if "allocs/iter" in b else ""
        print("| %s | %.3f ms | %s | %s | %s |" % (name, ms(b), rate(b), samples, allocs))

    print()
    print("| track | literal scan | grid | literal / grid |")
    print("|---|---:|---:|---:|")
    for t in TRACKS:
        lit, grid = rows.get("BM_TunnelLiteral/" + t), rows.get("BM_TunnelGrid/" + t)
        if lit and grid:
            print("| %s | %.3f ms | %.3f ms | %.1f |" % (t, ms(lit), ms(grid), ms(lit) / ms(grid)))

    print()
    checks = []
    lit, grid = rows.get("BM_TunnelLiteral/longest"), rows.get("BM_TunnelGrid/longest")
    if lit and grid:
        checks.append(("grid at least 50 x faster than the literal scan, longest track", ms(lit) / ms(grid) >= 50))
    lit, grid = rows.get("BM_TunnelLiteral/typical"), rows.get("BM_TunnelGrid/typical")
    if lit and grid:
        checks.append(("grid not slower than the literal scan, typical track", ms(grid) <= ms(lit)))
    for t, limit in (("longest", 4.0), ("typical", 0.5)):
        b = rows.get("BM_Repaint/front_" + t)
        if b:
            checks.append(("full repaint of the %s track within %g ms" % (t, limit), ms(b) <= limit))
    for text, ok in checks:
        print("- %s: %s" % (text, "met" if ok else "MISSED"))


if __name__ == "__main__":
    main(sys.argv[1:])
