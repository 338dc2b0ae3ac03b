#!/usr/bin/env bash
# Real-clock sessions through the built library:
# - on a terminal, a wait shows how far the session has got;
# - stopped by SIGINT and by SIGTERM in the middle of a long wait, what it
#   printed before is already in its output file, it ends within a few
#   seconds as the signal would end it (exit 128 + N), and it leaves no
#   scratch directory behind.
#   real-clock-test.sh PELLAM LIBRARY EXAMPLES_DIR
set -euo pipefail
set -m  # background jobs take signals as a foreground program does

pellam=${1:?pellam program}
library=${2:?built library}
examples=$(cd "${3:?examples directory}" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-interrupt.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/scratch"
cat >"$work/long.session" <<SESSION
file ManaCooldowns.txt $examples/ManaCooldowns.txt
strings
PasDeCible
Durotar
Mage
Troll
Vashti
end
target  name=PasDeCible
player  name=Vashti hp=900 mana=1000 x=4081 y=4212 target=PasDeCible
profile name=Vashti class=Mage race=Troll level=30 maxhp=900 maxmana=1000 zone=Durotar
wait 1.6s
ordre
wait 10m
ordre
SESSION

failed=0

# `script` gives the program a terminal; progress goes to the error stream.
sed '/^wait 10m$/,$d' "$work/long.session" >"$work/short.session"
PELLAM_PLAY_TMPDIR=$work/scratch script -qec "'$pellam' play --library '$library' '$work/short.session'" \
  /dev/null >"$work/terminal" || true
if grep -q $'\r  0:00:0[0-9.]* / 0:00:01.600  short.session' "$work/terminal"; then
  echo "ok      a wait shows its progress on a terminal"
else
  echo "FAILED  no progress on a terminal:"
  cat -v "$work/terminal"
  failed=1
fi

for signal in INT TERM; do
  out=$work/out.$signal
  PELLAM_PLAY_TMPDIR=$work/scratch "$pellam" play --library "$library" "$work/long.session" >"$out" 2>"$work/err.$signal" &
  pid=$!
  for _ in $(seq 200); do
    grep -q ordre "$out" && break
    sleep 0.1
  done
  if ! grep -q ordre "$out"; then
    echo "FAILED  SIG$signal: the first order did not reach the output file while the run went on"
    failed=1
  fi
  kill "-$signal" "$pid"
  started=$SECONDS
  status=0
  wait "$pid" || status=$?
  expected=$((128 + $(kill -l "$signal")))
  if [[ $status != "$expected" ]]; then
    echo "FAILED  SIG$signal: exit $status, not $expected"
    failed=1
  fi
  if (( SECONDS - started > 5 )); then
    echo "FAILED  SIG$signal: took $((SECONDS - started)) s to stop"
    failed=1
  fi
  if [[ -n $(ls -A "$work/scratch") ]]; then
    echo "FAILED  SIG$signal: left $(ls -A "$work/scratch")"
    failed=1
    rm -rf "${work:?}/scratch/"*
  fi
  grep -q "interrupted" "$work/err.$signal" || { echo "FAILED  SIG$signal: no word of the interruption"; failed=1; }
  [[ $failed == 0 ]] && echo "ok      SIG$signal stops the run cleanly"
done
exit "$failed"
