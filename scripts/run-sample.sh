#!/usr/bin/env bash
# Builds the pellam program and plays a bundled session with it: the library
# decides on a virtual clock and every order is printed as returned and
# decoded into readable commands.
#   scripts/run-sample.sh                     the warlock fighting in Durotar
#   scripts/run-sample.sh examples/hunter-pet.session
#   scripts/run-sample.sh --json examples/druid-shapes.session
# Arguments, when given, go to `pellam play` as they are (options and session
# files). Installs the build tools first when they are missing: as root, or
# through sudo.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PELLAM_SAMPLE_BUILD_DIR:-$root/build-sample}

# Runs a build step quietly; its output is shown only when it fails (ninja
# prints compiler errors on standard output).
quietly() {
  local output
  output=$("$@" 2>&1) || { printf '%s\n' "$output" >&2; return 1; }
}

"$root/scripts/setup.sh" --native
quietly cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quietly ninja -C "$build" pellam_cli

if [[ $# == 0 ]]; then
  set -- "$root/examples/warlock-durotar.session"
fi
exec "$build/bin/pellam" play "$@"
