#!/usr/bin/env bash
# Builds the fuzz targets with clang and fuzzes each for its share of a time
# budget (PELLAM_FUZZ_SECONDS, default 120: the fuzzing time of all of them
# together, the intake three shares of it, every other target one), from its
# seed corpus and the project's own sample files. Targets run side by side as far as PELLAM_JOBS allows
# (default: the number of cores), which only shortens the wait. Fails on any
# finding (crash, sanitizer report, timeout, escaping exception, memory
# limit) or a failed build, and prints each target's executions.
#   tests/fuzz/run.sh [build-dir]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build-fuzz}
budget=${PELLAM_FUZZ_SECONDS:-120}
jobs=${PELLAM_JOBS:-$(nproc)}

# Shares of the budget, in parts: the intake is the widest way in. The
# library's readers come first, then the tools' (a session, a scenario, a
# walk, a path file through `pellam paths`).
targets=(intake ini strings spells paths session scenario walk pathcheck)
declare -A parts=([intake]=3 [ini]=1 [strings]=1 [spells]=1 [paths]=1 [session]=1 [scenario]=1 [walk]=1
                  [pathcheck]=1)
# The project's own files each target starts from (globs, from the top of the tree).
declare -A seed=([ini]=examples/Params.ini [strings]=examples/SavedVariables.lua
                 [spells]=examples/ManaCooldowns.txt [paths]=examples/PathFile1.txt
                 [session]='examples/*.session' [scenario]='examples/sim/*.sim'
                 [pathcheck]=examples/PathFile1.txt)
# The file readers' targets keep one engine for every input, whose memory
# the leak check would scan after each input that made it grow: no leak check.
declare -A options=([ini]=-detect_leaks=0 [strings]=-detect_leaks=0 [spells]=-detect_leaks=0 [paths]=-detect_leaks=0)
total_parts=0
for t in "${targets[@]}"; do total_parts=$((total_parts + parts[$t])); done

cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DPELLAM_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" -j "$jobs" $(printf 'pellam_%s_fuzz ' "${targets[@]}")

work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-fuzz.XXXXXX")
keep_work=0
trap '[[ $keep_work == 1 ]] || rm -rf "$work"' EXIT

# One target: new inputs go to a scratch corpus (the shipped seeds are only
# read), reproducers to its artifact folder.
fuzz() {
  local t=$1 seconds=$2
  mkdir -p "$work/$t/corpus" "$work/$t/artifacts"
  if [[ -n ${seed[$t]:-} ]]; then
    (cd "$root" && cp ${seed[$t]} "$work/$t/corpus/")
  fi
  "$build/tests/fuzz/pellam_${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    ${options[$t]:-} -print_final_stats=1 -artifact_prefix="$work/$t/artifacts/" \
    "$work/$t/corpus" "$root/tests/fuzz/corpus/$t" >"$work/$t/log" 2>&1
}

# Side by side, `jobs` at a time; the time of each is its share of the budget.
status=0
running=0
for t in "${targets[@]}"; do
  seconds=$(( budget * parts[$t] / total_parts ))
  (( seconds < 1 )) && seconds=1
  echo "fuzzing $t for ${seconds}s"
  fuzz "$t" "$seconds" &
  running=$((running + 1))
  if (( running >= jobs )); then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while (( running > 0 )); do
  wait -n || status=1
  running=$((running - 1))
done

for t in "${targets[@]}"; do
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -1)
  added=$(sed -n 's/^stat::new_units_added: *//p' "$work/$t/log" | tail -1)
  if compgen -G "$work/$t/artifacts/*" >/dev/null; then
    status=1
    echo "fuzzing $t found a problem; reproducer(s):" >&2
    ls -l "$work/$t/artifacts" >&2
    tail -n 60 "$work/$t/log" >&2
  fi
  echo "fuzzing $t: ${execs:-?} executions, ${added:-?} new inputs"
done
if [[ $status != 0 ]]; then
  keep_work=1
  echo "fuzzing failed; logs and reproducers kept in $work" >&2
  exit 1
fi
echo "fuzzing: no finding"
