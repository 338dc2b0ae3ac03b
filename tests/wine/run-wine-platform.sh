#!/usr/bin/env bash
# Runs the Windows platform's file checks under Wine in an empty scratch
# directory, in a prefix of its own (wine-prefix.sh), under a time limit so
# that a write that blocked could not hang the run.
#   run-wine-platform.sh PLATFORM_HOST_EXE
set -euo pipefail

host=${1:?pellam_wine_platform.exe}
limit=${PELLAM_WINE_TIMEOUT:-120}
[[ -f $host ]] || { echo "missing $host" >&2; exit 1; }

. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
make_wine_scratch pellam-wine-platform "$limit" || exit 1

mkdir -p "$scratch/run"
cp "$host" "$scratch/run/"
cd "$scratch/run"
status=0
timeout --kill-after=10 "$limit" wine "$(basename "$host")" || status=$?
if [[ $status == 124 || $status == 137 ]]; then
  echo "the platform checks did not finish within ${limit}s (a write waiting?)" >&2
fi
exit "$status"
