# Sourced by the test scripts that run the pellam program and check what it
# did: one line per check, "ok      WHAT", or "FAILED  WHAT (exit N)" followed
# by what the program wrote; $failed is 1 once a check has failed.
#   run_program COMMAND...    runs it; its exit status in $status, its output
#                             in $checks_dir/stdout and $checks_dir/stderr,
#                             the standard output also in $out
#   run_within LIMIT COMMAND...  the same, stopped after LIMIT seconds (and said so)
#   expect WHAT CONDITION...  one check: CONDITION is a command
#   says TEXT                 whether the last run wrote TEXT, on either stream
# Set checks_dir to a directory of the script's own first.

failed=0

run_program() {
  status=0
  "$@" >"${checks_dir:?}/stdout" 2>"$checks_dir/stderr" || status=$?
  out=$(cat "$checks_dir/stdout")
}

run_within() {
  local limit=$1
  shift
  run_program timeout --kill-after=10 "$limit" "$@"
  if [[ $status == 124 || $status == 137 ]]; then
    echo "$* did not finish within ${limit}s" >&2
  fi
}

expect() {
  local what=$1
  shift
  if "$@"; then
    echo "ok      $what"
  else
    echo "FAILED  $what (exit $status)"
    sed 's/^/  | /' "$checks_dir/stdout" | head -n 40
    sed 's/^/  ! /' "$checks_dir/stderr" | head -n 40
    failed=1
  fi
}

says() { grep -qF -- "$1" "$checks_dir/stdout" "$checks_dir/stderr"; }
