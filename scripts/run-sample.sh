#!/usr/bin/env bash
# Builds libpellam.so, loads it in a scratch directory holding the sample
# files (samples/: Params.ini, the add-on's save file, ManaCooldowns.txt, a
# path file) and prints what its exports return and the logs it wrote.
#   scripts/run-sample.sh        (installs the build tools first when missing:
#                                 as root, or through sudo)
# PELLAM_KEEP=1 keeps the scratch directory.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PELLAM_SAMPLE_BUILD_DIR:-$root/build-sample}

"$root/scripts/setup.sh" --native
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" pellam >/dev/null
c++ -std=c++20 -O1 -Wall -Wextra -o "$build/pellam-sample-run" "$root/scripts/sample-run.cpp" -ldl

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pellam-sample.XXXXXX")
if [[ ${PELLAM_KEEP:-0} == 1 ]]; then
  trap 'echo "scratch directory kept: $scratch"' EXIT
else
  trap 'rm -rf "$scratch"' EXIT
fi
cp "$root"/samples/* "$scratch/"
cd "$scratch"
echo "scratch directory: $scratch"
"$build/pellam-sample-run" "$build/libpellam.so"
