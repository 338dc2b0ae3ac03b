#!/usr/bin/env bash
# A sweep's progress line: on a terminal it counts the runs as they end, on
# the error stream, and is cleared before the table; into a pipe or a file
# nothing but the table is written.
#   sweep-progress-test.sh PELLAM SCENARIO_DIR
set -euo pipefail

pellam=${1:?pellam program}
scenarios=$(cd "${2:?scenario directory}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
sweep=("$pellam" sim "$scenarios/warlock.sim" --seeds 1-3 --hours 0.01 --jobs 2)

# `script` gives the program a terminal.
script -qec "$(printf '%q ' "${sweep[@]}")" /dev/null >"$work/terminal"
if grep -q $'\rpellam sim: 3 of 3 runs' "$work/terminal" && grep -q '^warlock.sim ' "$work/terminal"; then
  echo "ok      a sweep shows its progress on a terminal"
else
  echo "FAILED  no progress on a terminal, or no table:"
  cat -v "$work/terminal"
  failed=1
fi

"${sweep[@]}" >"$work/out" 2>"$work/err"
if [[ ! -s $work/err ]] && grep -q '^warlock.sim ' "$work/out"; then
  echo "ok      no progress into a pipe"
else
  echo "FAILED  a pipe got more than the table:"
  cat -v "$work/err"
  failed=1
fi
exit "$failed"
