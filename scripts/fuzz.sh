#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs one.
#
#   scripts/fuzz.sh                       # build only
#   scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
#
# TARGET is open_track or points. New inputs go to build-fuzz/corpus/TARGET, crashes to
# build-fuzz/artifacts/TARGET; the seed corpus in fuzz/corpus/TARGET is only read. Copy a
# crash into the seed corpus once it is fixed: the normal test suite replays that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}

scripts/deps.sh
# Only fuzzing needs clang and its sanitizer runtimes; the normal build and CI do not.
if [ "$(dpkg-query -W -f='${Status}\n' clang libclang-rt-14-dev 2>/dev/null | grep -c "install ok installed")" != 2 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

# The coverage ignore list changes the objects without changing their sources or flags.
export CCACHE_EXTRAFILES=$PWD/fuzz/coverage-ignore.txt
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_FUZZ=ON -DVANTREL_SANITIZE=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "${JOBS:-2}" --target fuzz_open_track fuzz_points

[ $# -eq 0 ] && exit 0
target=$1
seconds=${2:-60}
shift $(( $# >= 2 ? 2 : 1 ))
mkdir -p "$BUILD_DIR/corpus/$target" "$BUILD_DIR/artifacts/$target"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
exec "$BUILD_DIR/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=60 -rss_limit_mb=4096 \
  -artifact_prefix="$BUILD_DIR/artifacts/$target/" "$@" "$BUILD_DIR/corpus/$target" "fuzz/corpus/$target"
