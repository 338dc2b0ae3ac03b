#!/usr/bin/env bash
# Runs the bundled simulator scenarios with the native pellam program and with
# the Windows build under Wine: both must print the same summary, byte for
# byte (the Windows console's CR aside), and write the same timeline and
# picture. The two warlock scenarios play an hour, the others a quarter of
# one, which keeps the test short; and a short sweep on threads gives the
# same document. And the Windows library itself, through its exports in real
# time (pellam.exe sim --library Pellam.dll): a short run gives the summary
# and the timeline of the same run in process.
#   run-wine-sim.sh WINDOWS_BUILD_DIR NATIVE_PELLAM SCENARIO_DIR   (pellam.exe in WINDOWS_BUILD_DIR/bin)
# Wine runs in a prefix of its own (wine-prefix.sh), under a time limit.
set -euo pipefail

build_dir=${1:?windows build directory}
native=${2:?native pellam program}
scenarios=${3:?scenario directory}
limit=${PELLAM_WINE_TIMEOUT:-240}

for f in "$build_dir/bin/pellam.exe" "$build_dir/Pellam.dll" "$native" "$scenarios"/{warlock,death,priest,hunter,mage,druid,stuck}.sim; do
  [[ -f $f ]] || { echo "missing $f" >&2; exit 1; }
done
scenarios=$(cd "$scenarios" && pwd)

. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
make_wine_scratch pellam-wine-sim "$limit" || exit 1
cp "$build_dir/bin/pellam.exe" "$build_dir/Pellam.dll" "$scratch/"

failed=0
# compare SCENARIO [OPTIONS...]: the two programs' outputs for one run.
compare() {
  local scenario=$1
  shift
  local expected actual status=0
  expected=$("$native" sim "$scenarios/$scenario" "$@")
  actual=$(cd "$scratch" && timeout --kill-after=10 "$limit" wine pellam.exe sim \
             "$(winepath -w "$scenarios/$scenario")" "$@" 2>"$scratch/stderr" | tr -d '\r') || status=$?
  if [[ $status == 0 && "$actual" == "$expected" ]]; then
    echo "ok      pellam.exe sim $scenario${*:+ $*}"
  else
    echo "FAILED  pellam.exe sim $scenario${*:+ $*} (exit $status)"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/  | /' || true
    sed 's/^/  ! /' "$scratch/stderr"
    failed=1
  fi
}

# same_files SCENARIO [OPTIONS...]: the timeline and the picture of one run, from both programs.
same_files() {
  local scenario=$1
  shift
  local status=0
  "$native" sim "$scenarios/$scenario" "$@" --timeline "$scratch/native.jsonl" --svg "$scratch/native.svg" >/dev/null
  (cd "$scratch" && timeout --kill-after=10 "$limit" wine pellam.exe sim "$(winepath -w "$scenarios/$scenario")" \
     "$@" --timeline wine.jsonl --svg wine.svg >/dev/null 2>"$scratch/stderr") || status=$?
  if [[ $status == 0 ]] && cmp -s "$scratch/native.jsonl" "$scratch/wine.jsonl" &&
     cmp -s "$scratch/native.svg" "$scratch/wine.svg"; then
    echo "ok      pellam.exe sim $scenario $* --timeline --svg"
  else
    echo "FAILED  pellam.exe sim $scenario $* --timeline --svg (exit $status)"
    diff "$scratch/native.jsonl" "$scratch/wine.jsonl" | head -5 | sed 's/^/  | /' || true
    cmp "$scratch/native.svg" "$scratch/wine.svg" | sed 's/^/  | /' || true
    sed 's/^/  ! /' "$scratch/stderr"
    failed=1
  fi
}

# sweep OPTIONS...: a sweep's document from both programs, its wall time aside
# (pellam.exe runs its runs on threads too); run in the scenarios' folder, so
# that both name the scenarios alike.
sweep() {
  local status=0 expected actual
  expected=$(cd "$scenarios" && "$native" sim "$@" | sed 's/,"wall_seconds":[0-9.e+-]*//')
  actual=$(cd "$scenarios" && timeout --kill-after=10 "$limit" wine "$scratch/pellam.exe" sim "$@" \
             2>"$scratch/stderr" | tr -d '\r' | sed 's/,"wall_seconds":[0-9.e+-]*//') || status=$?
  if [[ $status == 0 && -n "$expected" && "$actual" == "$expected" ]]; then
    echo "ok      pellam.exe sim (a sweep) $*"
  else
    echo "FAILED  pellam.exe sim (a sweep) $* (exit $status)"
    diff <(echo "$expected") <(echo "$actual") | head -5 | sed 's/^/  | /' || true
    sed 's/^/  ! /' "$scratch/stderr"
    failed=1
  fi
}

# library_run SCENARIO [OPTIONS...]: pellam.exe through Pellam.dll against the
# native program in process: the summary and the timeline.
library_run() {
  local scenario=$1
  shift
  local status=0 expected actual attempt
  expected=$("$native" sim "$scenarios/$scenario" "$@" --timeline "$scratch/in-process.jsonl")
  # The DLL reads the real clock: on a busy machine a call that comes late can
  # move a decision by a frame, so a run that differs is tried again; a fault
  # of the driver differs every time.
  for attempt in 1 2 3; do
    status=0
    actual=$(cd "$scratch" && timeout --kill-after=10 "$limit" wine pellam.exe sim \
               "$(winepath -w "$scenarios/$scenario")" "$@" --library Pellam.dll --timeline library.jsonl \
               2>"$scratch/stderr" | tr -d '\r') || status=$?
    if [[ $status == 0 && "$actual" == "$expected" ]] && cmp -s "$scratch/in-process.jsonl" "$scratch/library.jsonl"; then
      break
    fi
    [[ $attempt == 3 ]] || echo "note    pellam.exe sim $scenario --library: attempt $attempt differs (the real clock); again"
  done
  if [[ $status == 0 && "$actual" == "$expected" ]] && cmp -s "$scratch/in-process.jsonl" "$scratch/library.jsonl"; then
    echo "ok      pellam.exe sim $scenario $* --library Pellam.dll"
  else
    echo "FAILED  pellam.exe sim $scenario $* --library Pellam.dll (exit $status)"
    diff <(echo "$expected") <(echo "$actual") | sed 's/^/  | /' || true
    diff "$scratch/in-process.jsonl" "$scratch/library.jsonl" | head -5 | sed 's/^/  | /' || true
    sed 's/^/  ! /' "$scratch/stderr"
    failed=1
  fi
}

compare warlock.sim --json
compare death.sim
for scenario in priest.sim hunter.sim mage.sim druid.sim stuck.sim; do
  compare "$scenario" --hours 0.25
done
same_files druid.sim --hours 0.25
sweep warlock.sim death.sim --seeds 1-3 --hours 0.1 --jobs 4 --json
library_run druid.sim --hours 0.002 --json
exit "$failed"
