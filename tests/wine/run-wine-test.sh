#!/usr/bin/env bash
# Runs the Windows test host under Wine against Pellam.dll.
#   run-wine-test.sh WINDOWS_BUILD_DIR EXAMPLES_DIR
# The host and the DLL are copied into a scratch directory together with the
# example Params.ini and the files it names, so the DLL's start-up finds all it
# needs and raises no message box. Wine runs in a prefix of its own under the
# scratch directory, without a display (a message box then cannot wait for a
# click), and under a time limit so that nothing can hang the run.
set -euo pipefail

build_dir=${1:?windows build directory}
examples_dir=${2:?examples directory}
limit=${PELLAM_WINE_TIMEOUT:-120}

for f in "$build_dir/Pellam.dll" "$build_dir/pellam_wine_host.exe"; do
  [[ -f $f ]] || { echo "missing $f" >&2; exit 1; }
done

. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
echo "wine: preparing the prefix"
make_wine_scratch pellam-wine "$limit" || exit 1

run="$scratch/run"
mkdir -p "$run"
cp "$build_dir/Pellam.dll" "$build_dir/pellam_wine_host.exe" "$run/"
cp "$examples_dir"/Params.ini "$examples_dir"/SavedVariables.lua "$examples_dir"/ManaCooldowns.txt "$run/"
cp "$examples_dir"/PathFile*.txt "$run/" 2>/dev/null || true

cd "$run"
status=0
timeout --kill-after=10 "$limit" wine pellam_wine_host.exe Pellam.dll || status=$?
if [[ $status == 124 || $status == 137 ]]; then
  echo "the Wine host did not finish within ${limit}s (a message box waiting?)" >&2
fi
if [[ $status != 0 ]]; then
  keep=1
  echo "--- Trace.txt (last lines) ---" >&2
  tail -n 40 Trace.txt >&2 2>/dev/null || true
  echo "--- Trace2.txt ---" >&2
  cat Trace2.txt >&2 2>/dev/null || true
fi
exit "$status"
