#!/usr/bin/env bash
# Runs the benchmark programs, five repetitions each, and prints the tables of README.md.
# Run it on a quiet machine from the top of the repository; extra arguments go to both
# programs (for example --benchmark_filter=longest).
# The drag steps are long on the longest track (the literal one takes a quarter of a second).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_out_format=json)
outputs=("$out/track.json")
"$BUILD_DIR/bench/track_bench" "${args[@]}" --benchmark_out="$out/track.json" "$@" >&2
if [[ -x "$BUILD_DIR/bench/repaint_bench" ]]; then
  "$BUILD_DIR/bench/repaint_bench" "${args[@]}" --benchmark_out="$out/repaint.json" "$@" >&2
  outputs+=("$out/repaint.json")
fi
if [[ -x "$BUILD_DIR/bench/drag_bench" ]]; then
  "$BUILD_DIR/bench/drag_bench" "${args[@]}" --benchmark_out="$out/drag.json" "$@" >&2
  outputs+=("$out/drag.json")
fi
python3 bench/report.py "${outputs[@]}"
