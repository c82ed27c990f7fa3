#!/usr/bin/env python3
"""Prints the tables of bench/README.md from the JSON output of the benchmark programs:
the median of each benchmark, its counters, the literal/grid ratio per track, the drag
step against the literal step per view, and the targets."""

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


def cpu_ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale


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

    # The drag step against the same step done literally, per view, by processor time: the
    # step is one thread's work and the machine is shared.
    views = (("", "Front"), ("_top", "Top"), ("_3d", "3D"))
    drag = [(t, v, name) for t in ("typical", "longest") for v, name in views
            if rows.get("BM_DragStep/" + t + v) and rows.get("BM_DragStepLiteral/" + t + v)]
    if drag:
        print()
        print("| track | view | drag step | literal step | literal / drag |")
        print("|---|---|---:|---:|---:|")
        for t, v, name in drag:
            fast, lit = rows["BM_DragStep/" + t + v], rows["BM_DragStepLiteral/" + t + v]
            print("| %s | %s | %.3f ms | %.3f ms | %.1f |" % (t, name, cpu_ms(fast), cpu_ms(lit), cpu_ms(lit) / cpu_ms(fast)))

    print()
    checks = []
    for t, v, name in drag:
        if t == "longest":
            fast, lit = rows["BM_DragStep/" + t + v], rows["BM_DragStepLiteral/" + t + v]
            checks.append(("drag step at least 30 x faster than the literal step, longest track, %s view" % name,
                           cpu_ms(lit) / cpu_ms(fast) >= 30))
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
