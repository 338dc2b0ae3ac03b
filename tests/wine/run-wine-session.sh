#!/usr/bin/env bash
# Plays a session script with the Windows session host under Wine, driving
# Pellam.dll through its exports on the real clock, and compares the output
# with the session's expected file.
#   run-wine-session.sh WINDOWS_BUILD_DIR SESSION
# Wine runs in a prefix of its own (wine-prefix.sh), under a time limit.
set -euo pipefail

build_dir=${1:?windows build directory}
session=${2:?session script}
limit=${PELLAM_WINE_TIMEOUT:-180}

dll=$build_dir/Pellam.dll
host=$build_dir/tools/host/pellam-host.exe
for f in "$dll" "$host" "$session"; do
  [[ -f $f ]] || { echo "missing $f" >&2; exit 1; }
done

session=$(cd "$(dirname "$session")" && pwd)/$(basename "$session")

. "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
make_wine_scratch pellam-wine-session "$limit" || exit 1

# The host and the DLL side by side; every path handed to them in Windows form.
cp "$dll" "$host" "$scratch/"
cd "$scratch"
win_dll=$(winepath -w "$scratch/Pellam.dll")
win_session=$(winepath -w "$session")
status=0
PELLAM_HOST_TMPDIR=$(winepath -w "$scratch") \
  timeout --kill-after=10 "$limit" wine pellam-host.exe --library "$win_dll" --check "$win_session" || status=$?
if [[ $status == 124 || $status == 137 ]]; then
  echo "the Windows session host did not finish within ${limit}s" >&2
fi
exit "$status"
