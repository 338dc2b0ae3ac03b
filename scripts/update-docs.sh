#!/usr/bin/env bash
# Writes the generated parts of the docs anew: the tables of docs/reference/
# from `pellam reference TABLE`, the library's own tables, after a change of
# a zone, a circuit, a rule or a key; and the picture of the library's layers,
# docs/dev/layers.svg, from the order of cmake/CheckLayers.cmake. Tests fail
# while a page or the picture differs (ctest -L docs, ctest -L tools).
#   scripts/update-docs.sh [BUILD_DIR]     (default: build)
# Builds the program in BUILD_DIR first.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
end='<!-- reference: end -->'

# Quiet unless the build fails (ninja prints compiler errors on standard output).
built=$(ninja -C "$build" pellam_cli 2>&1) || { printf '%s\n' "$built" >&2; exit 1; }

table=$(mktemp)
trap 'rm -f "$table" "$table.page"' EXIT
# Each page names its table in the line that opens the generated part.
for page in "$root"/docs/reference/*.md; do
  begin=$(grep -m1 '^<!-- reference: begin (written by scripts/update-docs.sh from pellam reference [a-z]*) -->$' \
            "$page" || true)
  [[ -n $begin ]] || continue
  name=${begin#*pellam reference }
  name=${name%) -->}
  grep -qxF "$end" "$page" || { echo "update-docs.sh: $page lacks the line $end" >&2; exit 1; }
  { echo '```text'; "$build/bin/pellam" reference "$name"; echo '```'; } >"$table"
  # The lines between the two marks give way to the table.
  awk -v begin="$begin" -v end="$end" -v table="$table" '
    $0 == begin { print; while ((getline line < table) > 0) print line; skipping = 1; next }
    $0 == end { skipping = 0 }
    !skipping { print }
  ' "$page" >"$table.page"
  mv "$table.page" "$page"
  echo "update-docs.sh: wrote the table of ${page#"$root"/}"
done

python3 "$root/tools/docs/docs.py" layers "$root"
echo "update-docs.sh: wrote docs/dev/layers.svg"
