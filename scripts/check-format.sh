#!/usr/bin/env bash
# Checks that the C++ lines changed since BASE are laid out as .clang-format
# says; prints what clang-format would change and fails when anything.
#   scripts/check-format.sh [BASE]
# BASE defaults to where the branch left main (git merge-base HEAD main);
# on main itself, or where there is no main branch (a CI clone), to HEAD~1,
# so that the last commit is checked. Uncommitted changes count too. Only
# the changed lines are looked at: the rest of a file is left as it is.
# To lay out your own changes: git clang-format main (or BASE).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git checkout: nothing to compare, nothing checked"
  exit 0
fi
if ! command -v git-clang-format >/dev/null 2>&1 && ! git clang-format -h >/dev/null 2>&1; then
  echo "check-format: git-clang-format is missing (Debian package clang-format; scripts/setup.sh installs it)" >&2
  exit 1
fi

base=${1:-}
if [[ -z $base ]]; then
  head=$(git rev-parse HEAD)
  if main=$(git rev-parse -q --verify main^{commit}) && fork=$(git merge-base HEAD "$main") && [[ $fork != "$head" ]]; then
    base=$fork
  elif git rev-parse -q --verify HEAD~1^{commit} >/dev/null; then
    base=HEAD~1
  else
    echo "check-format: no earlier commit to compare with (a shallow clone?): nothing checked"
    exit 0
  fi
fi
git rev-parse -q --verify "$base^{commit}" >/dev/null || {
  echo "check-format: '$base' names no commit" >&2
  exit 1
}

# git-clang-format 14 exits 0 whether or not it would change anything: what
# it prints tells.
diff=$(git clang-format --diff --extensions cpp,h "$base" -- 2>&1) || {
  printf '%s\n' "$diff" >&2
  exit 1
}
if grep -q '^diff --git' <<<"$diff"; then
  printf '%s\n' "$diff"
  echo "check-format: lines changed since $(git rev-parse --short "$base") are not laid out as .clang-format says;" >&2
  echo "check-format: 'git clang-format $base' lays them out (then look at the result)" >&2
  exit 1
fi
echo "check-format: the lines changed since $(git rev-parse --short "$base") are laid out as .clang-format says"
