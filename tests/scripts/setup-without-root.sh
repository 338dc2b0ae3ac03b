#!/usr/bin/env bash
# The set-up script as a user without root and without sudo, on a machine
# where every package is installed: it must find nothing missing and end
# well, without asking for root.
#   setup-without-root.sh SETUP_SCRIPT
set -euo pipefail

setup=${1:?setup script}
work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A PATH holding only what the script needs, no sudo, and an `id` that says
# this is not root.
mkdir "$work/bin"
for tool in bash dpkg dpkg-query grep; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!/bin/sh\necho 1000\n' >"$work/bin/id"
chmod +x "$work/bin/id"

for mode in --native --package ""; do
  status=0
  PATH=$work/bin "$setup" $mode >"$work/out" 2>&1 || status=$?
  if [[ $status != 0 ]]; then
    echo "FAILED  setup.sh ${mode:-(everything)} as a user without root (exit $status):"
    cat "$work/out"
    exit 1
  fi
  echo "ok      setup.sh ${mode:-(everything)} needs no root when nothing is missing"
done
