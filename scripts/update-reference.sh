#!/usr/bin/env bash
# Writes the README's reference section anew from `pellam reference readme`,
# the library's own tables, after a change of a zone, a circuit, a rule or a
# key. The test Reference.TheReadmeSectionIsTheTablesOutput (ctest -L tools)
# fails while the README and the tables differ.
#   scripts/update-reference.sh [BUILD_DIR]     (default: build)
# Builds the program in BUILD_DIR first.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
readme=$root/README.md
begin='<!-- reference: begin (written by scripts/update-reference.sh from pellam reference readme) -->'
end='<!-- reference: end -->'

# Quiet unless the build fails (ninja prints compiler errors on standard output).
built=$(ninja -C "$build" pellam_cli 2>&1) || { printf '%s\n' "$built" >&2; exit 1; }
grep -qxF "$begin" "$readme" && grep -qxF "$end" "$readme" || {
  echo "update-reference.sh: $readme lacks the lines that mark the section:" >&2
  printf '  %s\n' "$begin" "$end" >&2
  exit 1
}
section=$(mktemp)
trap 'rm -f "$section" "$readme.new"' EXIT
"$build/bin/pellam" reference readme >"$section"
# The lines between the two marks give way to the section.
awk -v begin="$begin" -v end="$end" -v section="$section" '
  $0 == begin { print; while ((getline line < section) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }
' "$readme" >"$readme.new"
mv "$readme.new" "$readme"
echo "update-reference.sh: wrote the reference section of $readme"
