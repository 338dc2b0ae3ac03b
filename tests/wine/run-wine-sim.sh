#!/usr/bin/env bash
# Runs the bundled simulator scenarios with the native pellam program and with
# the Windows build under Wine: both must print the same summary, byte for
# byte (the Windows console's CR aside).
#   run-wine-sim.sh WINDOWS_BUILD_DIR NATIVE_PELLAM SCENARIO_DIR   (pellam.exe in WINDOWS_BUILD_DIR/bin)
# Wine runs in a prefix of its own (wine-prefix.sh), under a time limit.
set -euo pipefail

build_dir=${1:?windows build directory}
native=${2:?native pellam program}
scenarios=${3:?scenario directory}
limit=${PELLAM_WINE_TIMEOUT:-240}

for f in "$build_dir/bin/pellam.exe" "$native" "$scenarios/warlock.sim" "$scenarios/death.sim"; do
  [[ -f $f ]] || { echo "missing $f" >&2; exit 1; }
done
scenarios=$(cd "$scenarios" && pwd)

. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
make_wine_scratch pellam-wine-sim "$limit" || exit 1
cp "$build_dir/bin/pellam.exe" "$scratch/"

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

compare warlock.sim --json
compare death.sim
exit "$failed"
