#!/usr/bin/env bash
# The man pages as `cmake --install` puts them (the component "man"): the
# same pages, byte for byte, as their writer gives from the program's command
# definitions now, one for the program and each command, and each rendered
# by mandoc and by groff without a warning.
#   man-pages.sh BUILD_DIR MAN_WRITER SOURCE_DIR DATE
set -euo pipefail

build=${1:?build directory}
writer=${2:?the writer of the man pages}
source=${3:?source directory}
date=${4:?the date of the pages}
work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-man.XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --component man >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
installed=$work/prefix/share/man/man1
"$writer" "$source" "$work/written" "$date"

failed=0
fail() { echo "FAILED  $*"; failed=1; }
diff -r "$installed" "$work/written" >"$work/diff" || fail "the installed pages differ from the writer's:" "$(head -n 20 "$work/diff")"
for page in pellam.1 pellam-play.1 pellam-paths-check.1 pellam-reference-keys.1; do
  [[ -f $installed/$page ]] || fail "no $page installed"
done
count=0
for page in "$installed"/*.1; do
  count=$((count + 1))
  name=$(basename "$page")
  lint=$(mandoc -T lint -W warning "$page" 2>&1) || fail "$name: mandoc: $lint"
  [[ -z $lint ]] || fail "$name: mandoc: $lint"
  warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1) || fail "$name: groff: $warnings"
  [[ -z $warnings ]] || fail "$name: groff: $warnings"
  # The page names itself, as man(1) finds it.
  grep -q "^\.TH $(basename "$name" .1 | tr a-z A-Z | sed 's/-/\\\\-/g') 1 " "$page" || fail "$name: its title line"
done
[[ $failed == 0 ]] && echo "ok      $count man pages installed, the writer's own, rendered without a warning"
exit "$failed"
