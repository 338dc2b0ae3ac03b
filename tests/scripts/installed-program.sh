#!/usr/bin/env bash
# Installs the build into a prefix (cmake --install) and runs the installed
# program on the installed examples, copied into a folder whose name holds
# accents, as the Windows package is tested under Wine: the setup checked
# for Démoniste and for a zone with accents, path files (one named in
# Cyrillic), a picture, a simulation, the bundled sessions with CR LF line
# ends, the installed library through its exports, and the reference tables;
# and the docs and man pages installed, the docs' links holding there.
#   installed-program.sh BUILD_DIR
set -euo pipefail

build=$(cd "${1:?build directory}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pellam-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
pellam=$prefix/bin/pellam

checks_dir=$work
. "$(dirname "${BASH_SOURCE[0]}")/../common/program-checks.sh"
run() { run_program "$pellam" "$@"; }

for f in bin/pellam lib/libpellam.so share/pellam/examples/Params.ini share/pellam/examples/sim/warlock.sim \
         share/doc/pellam/README.md share/doc/pellam/docs/guide/play.md share/doc/pellam/docs/dev/layers.svg \
         share/man/man1/pellam.1 share/man/man1/pellam-paths-check.1; do
  [[ -f $prefix/$f ]] || { echo "FAILED  the install lacks $f"; exit 1; }
done
[[ ! -e $prefix/share/doc/pellam/docs/man ]] || { echo "FAILED  the man pages' sources are installed as docs"; exit 1; }
echo "ok      installed: bin/pellam, lib/libpellam.so, share/pellam/examples, share/doc/pellam, share/man/man1"
# The installed pages' links hold there too: the pictures they show, the pages they name.
python3 "$(dirname "${BASH_SOURCE[0]}")/../../tools/docs/docs.py" links "$prefix/share/doc/pellam" >"$work/links" 2>&1 || {
  echo "FAILED  the installed docs' links:"
  cat "$work/links"
  exit 1
}
echo "ok      the installed docs: $(tail -n 1 "$work/links")"

home="$work/Hélène/Téléchargements"
mkdir -p "$home/tmp"
cp -r "$prefix/share/pellam/examples" "$home/"
cd "$home"
export TMPDIR=$home/tmp PELLAM_PLAY_TMPDIR=$home/tmp

run check examples --class Démoniste --race Orc --level 12 --zone Durotar
expect "check examples --class Démoniste --race Orc --level 12 --zone Durotar: clean" test "$status" == 0
run check --zone "Clairières de Tirisfal" examples
expect "check --zone 'Clairières de Tirisfal': the zone is found, its path file is missing" \
  eval 'test "$status" == 1 && says "no path file examples/PathFile8.txt for Clairières de Tirisfal"'
mkdir -p Тропы
cp examples/PathFile1.txt Тропы/Дуротар.txt
run paths check --zone 1 Тропы/Дуротар.txt
expect "paths check: a name in Cyrillic" eval 'test "$status" == 0 && says "Тропы/Дуротар.txt: info: the tree is one piece"'
run paths show examples/PathFile1.txt -o carte.html
expect "paths show -o carte.html" eval 'test "$status" == 0 && grep -q "<html" carte.html'
run sim examples/sim/warlock.sim --hours 0.1 --svg exécution.svg
expect "sim --svg exécution.svg" test "$status" == 0 -a -s exécution.svg
sed -i 's/$/\r/' examples/*.session examples/*.expected
run play --check examples/*.session
expect "play --check examples/*.session: every bundled session, CR LF, as expected" \
  eval 'test "$status" == 0 && test "$(grep -c ": as expected" "$work/stderr")" == 6'
run play --library "$prefix/lib/libpellam.so" --check examples/path-recording.session
expect "play --library the installed libpellam.so: as expected" test "$status" == 0
run reference keys
expect "reference keys: the key column as the built program prints it" \
  eval 'test "$status" == 0 && "$build/bin/pellam" reference keys | cmp -s - "$work/stdout"'
exit "$failed"
