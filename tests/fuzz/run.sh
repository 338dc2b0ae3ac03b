#!/usr/bin/env bash
# Builds the intake fuzz target with clang and runs it for a bounded time
# (PELLAM_FUZZ_SECONDS, default 60) from the seed corpus. Fails on any finding
# (crash, sanitizer report, timeout, escaping exception) or a failed build.
#   tests/fuzz/run.sh [build-dir]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build-fuzz}
seconds=${PELLAM_FUZZ_SECONDS:-60}

cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DPELLAM_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" pellam_intake_fuzz

# New inputs go to a scratch corpus; the shipped seeds are only read.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pellam-fuzz-corpus.XXXXXX")
artifacts=$(mktemp -d "${TMPDIR:-/tmp}/pellam-fuzz-artifacts.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
"$build/tests/fuzz/pellam_intake_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch" "$root/tests/fuzz/corpus" || status=$?
if [[ $status != 0 ]] || compgen -G "$artifacts/*" >/dev/null; then
  echo "fuzzing found a problem; reproducer(s) in $artifacts:" >&2
  ls -l "$artifacts" >&2
  exit 1
fi
rm -rf "$artifacts"
echo "fuzzing: no finding in ${seconds}s"
