#!/bin/sh
# Builds the benchmarks (Release) into build-bench and runs every one of them;
# each program prints its ratios after its table.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DPELLAM_BENCH=ON -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" $(cd "$here/bench" && for f in *.cpp; do printf 'pellam_bench_%s ' "${f%.cpp}"; done)
status=0
for program in "$build"/bench/pellam_bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@" || status=1
done
exit $status
