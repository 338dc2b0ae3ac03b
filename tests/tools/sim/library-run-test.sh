#!/usr/bin/env bash
# A short run through the built library's exports, in real time, gives the
# summary and the timeline of the same run in process; its logs reach
# --logs, and its scratch directory is gone afterwards.
#   library-run-test.sh PELLAM LIBRARY SCENARIO_DIR
set -euo pipefail

pellam=${1:?pellam program}
library=${2:?built library}
scenarios=$(cd "${3:?scenario directory}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-sim-library.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/scratch" "$work/logs"
failed=0
run=("$pellam" sim "$scenarios/druid.sim" --hours 0.002 --json)

"${run[@]}" --timeline "$work/in.jsonl" >"$work/in.json"
# The library reads the real clock: on a busy machine a call that comes late
# can move a decision by a frame, so a run that differs is tried again; a
# fault of the driver differs every time.
same=0
for attempt in 1 2 3; do
  PELLAM_PLAY_TMPDIR=$work/scratch "${run[@]}" --library "$library" --timeline "$work/lib.jsonl" \
    --logs "$work/logs" >"$work/lib.json"
  if cmp -s "$work/in.json" "$work/lib.json" && cmp -s "$work/in.jsonl" "$work/lib.jsonl"; then
    same=1
    break
  fi
  echo "note    attempt $attempt differs from the run in process (the real clock); again"
done
if [[ $same == 1 ]]; then
  echo "ok      pellam sim --library: the summary and the timeline in process"
else
  echo "FAILED  pellam sim --library differs from the run in process:"
  diff "$work/in.json" "$work/lib.json" | sed 's/^/  | /' || true
  diff "$work/in.jsonl" "$work/lib.jsonl" | head -10 | sed 's/^/  | /' || true
  failed=1
fi
if [[ -s $work/logs/Trace.txt && -s $work/logs/Trace2.txt ]]; then
  echo "ok      the library's logs in --logs"
else
  echo "FAILED  no Trace.txt or Trace2.txt in --logs:"
  ls -l "$work/logs" | sed 's/^/  | /'
  failed=1
fi
if [[ -z $(ls -A "$work/scratch") ]]; then
  echo "ok      no scratch directory left"
else
  echo "FAILED  left behind: $(ls -A "$work/scratch")"
  failed=1
fi
exit "$failed"
