#!/usr/bin/env bash
# A Windows user's first hour, under Wine: pellam.exe, Pellam.dll and
# examples\ in a fresh folder whose name holds accents
# (C:\users\Hélène\Téléchargements\Pellam), TEMP there too, every name and
# argument with accents, and the bundled sessions with CR LF line ends as a
# checkout on Windows makes them. The outputs must be UTF-8, byte for byte
# what the native program prints.
#   run-wine-user.sh PACKAGE NATIVE_PROGRAM [EXAMPLES_DIR]
# PACKAGE is the Windows zip (Pellam-<version>-win32.zip, unpacked into the
# folder), a folder holding pellam.exe, Pellam.dll and examples\ (copied), or
# a Windows build directory (bin/pellam.exe, Pellam.dll) with EXAMPLES_DIR.
# Wine runs in a prefix of its own (wine-prefix.sh), under a time limit.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

package=${1:?the Windows zip or folder}
native=${2:?the native pellam program}
examples=${3:-}
limit=${PELLAM_WINE_TIMEOUT:-180}
[[ -e $package && -x $native ]] || { echo "missing $package or $native" >&2; exit 1; }
package=$(cd "$(dirname "$package")" && pwd)/$(basename "$package")
native=$(cd "$(dirname "$native")" && pwd)/$(basename "$native")

# Wine reads names and arguments in the locale's character set: UTF-8.
export LC_ALL=C.UTF-8
. "$here/wine-prefix.sh"
make_wine_scratch pellam-wine-user "$limit" || exit 1

home='C:\users\Hélène'
folder="$scratch/prefix/drive_c/users/Hélène/Téléchargements/Pellam"
mkdir -p "$folder/Temp"
if [[ -d $package && -n $examples ]]; then
  cp "$package/bin/pellam.exe" "$package/Pellam.dll" "$folder/"
  cp -r "$examples" "$folder/examples"
elif [[ -d $package ]]; then
  cp -r "$package/." "$folder/"
else
  unzip -q "$package" -d "$folder.unzip"
  # The zip holds one folder, Pellam-<version>-win32: its content goes into Pellam.
  cp -r "$folder.unzip"/*/. "$folder/"
  rm -rf "$folder.unzip"
fi
for f in pellam.exe Pellam.dll examples/Params.ini examples/warlock-durotar.session; do
  [[ -f $folder/$f ]] || { echo "the package lacks $f" >&2; exit 1; }
done
if [[ -f $package ]]; then
  # What a user opens first: text files every editor reads (UTF-8 with a
  # byte order mark, CR LF), the README and the docs as pages; the program
  # stripped.
  for page in LISEZMOI.txt README.txt REFERENCE.txt; do
    if ! head -c 3 "$folder/$page" | cmp -s - <(printf '\xEF\xBB\xBF') || ! grep -q $'\r$' "$folder/$page"; then
      echo "FAILED  $page: UTF-8 with a byte order mark and CR LF line ends"
      exit 1
    fi
  done
  grep -q '<table>' "$folder/README.html" || { echo "FAILED  README.html: the README as a page"; exit 1; }
  # The docs as pages for a browser, every link leading to a page or a
  # picture of the package, every anchor to a heading's id.
  python3 "$here/../../tools/docs/docs.py" links --html "$folder" >"$scratch/links" 2>&1 || {
    echo "FAILED  the package's HTML pages:"
    cat "$scratch/links"
    exit 1
  }
  # The pages the first pages name are in the package.
  for page in $(grep -ohE 'docs\\[A-Za-z\\]+\.html' "$folder/README.txt" "$folder/LISEZMOI.txt" | sort -u); do
    [[ -f $folder/${page//\\//} ]] || { echo "FAILED  README.txt or LISEZMOI.txt names $page, not in the package"; exit 1; }
  done
  if i686-w64-mingw32-objdump -h "$folder/pellam.exe" | grep -q '\.debug'; then
    echo "FAILED  pellam.exe is stripped of its debug sections"
    exit 1
  fi
  echo "ok      the package: first pages, README.html and the docs' pages, REFERENCE.txt, the program stripped"
fi
# TEMP and TMP of the Windows user, which Wine takes from the registry.
for variable in TEMP TMP; do
  wine reg add 'HKCU\Environment' /v "$variable" /t REG_SZ /d "$home"'\Téléchargements\Pellam\Temp' /f \
    >/dev/null 2>&1
done
cd "$folder"

checks_dir=$scratch
. "$here/../common/program-checks.sh"
# pellam.exe with the arguments given, under Wine: $status, and what it
# wrote in $scratch/stdout and $scratch/stderr.
run() { run_within "$limit" wine pellam.exe "$@"; }
# The same bytes as the native program's output (run from the same folder).
same_as_native() {
  [[ $status == 0 ]] && "$native" "$@" >"$scratch/native" && cmp -s "$scratch/native" "$scratch/stdout" || {
    diff "$scratch/native" "$scratch/stdout" | head -n 10
    return 1
  }
}

# Arguments with accents: a class, a zone.
run check examples --class Démoniste --race Orc --level 12 --zone Durotar
expect "check examples --class Démoniste --race Orc --level 12 --zone Durotar: clean" test "$status" == 0
run check --zone "Clairières de Tirisfal" examples
expect "check --zone 'Clairières de Tirisfal': the zone is found, its path file is missing" \
  eval 'test "$status" == 1 && says "no path file examples\PathFile8.txt for Clairières de Tirisfal"'

# Files in folders with accents, given with accents.
run paths check '..\Pellam\examples\PathFile1.txt'
expect "paths check ..\\Pellam\\examples\\PathFile1.txt" eval 'test "$status" == 0 && says "the tree is one piece"'
mkdir -p "$folder/Тропы"
cp examples/PathFile1.txt "$folder/Тропы/Дуротар.txt"
run paths check --zone 1 'Тропы\Дуротар.txt'
expect "paths check: a name outside Windows-1252 (Cyrillic)" \
  eval 'test "$status" == 0 && says "Тропы\Дуротар.txt: info: the tree is one piece"'
run paths show examples\\PathFile1.txt -o carte.html
expect "paths show -o carte.html: the editor page" eval 'test "$status" == 0 && grep -q "<html" carte.html'
run paths show 'Тропы\Дуротар.txt' -o 'Тропы\Карта.svg'
expect "paths show: a picture named outside Windows-1252" test "$status" == 0 -a -s "Тропы/Карта.svg"

run sim examples\\sim\\warlock.sim --hours 0.1 --svg exécution.svg
expect "sim --svg exécution.svg: the summary is the native program's, the picture written" \
  eval 'same_as_native sim examples/sim/warlock.sim --hours 0.1 && test -s exécution.svg'

# The sessions as a checkout on Windows leaves them: CR LF line ends.
sed -i 's/$/\r/' examples/*.session examples/*.expected
run play --check 'examples\*.session'
expect "play --check examples\\*.session: every bundled session, CR LF, as expected" \
  eval 'test "$status" == 0 && test "$(grep -c ": as expected" "$scratch/stderr")" == 6'
run play --check 'examples\*.sesion'
expect "a wildcard that matches nothing: 'no file matches' (exit 2)" \
  eval 'test "$status" == 2 && says "examples\*.sesion: no file matches"'
run play --check 'exemples\*.session'
expect "a wildcard in a folder that is not there: 'no folder exemples' (exit 2)" \
  eval 'test "$status" == 2 && says "exemples\*.session: no folder exemples"'
run paths check 'examples\PathFile?.txt'
expect "paths check examples\\PathFile?.txt: the one file that matches" \
  eval 'test "$status" == 0 && says "examples\PathFile1.txt: info: the tree is one piece"'
run sim 'examples\sim\*.sim' --seeds 1 --hours 0.01
expect "sim examples\\sim\\*.sim --seeds 1: a sweep of the seven scenarios the wildcard matches" \
  eval 'test "$status" == 0 && test "$(grep -cE "^(death|druid|hunter|mage|priest|stuck|warlock)\.sim " "$scratch/stdout")" == 7'
run play --keep examples\\hunter-pet.session
expect "play: the scratch directory goes under TEMP, in C:\\users\\Hélène" \
  eval 'test "$status" == 0 && says "files left in C:\users\Hélène\Téléchargements\Pellam\Temp\pellam-play-"'
run play --scratch 'Temp\brouillon-é' examples\\death-corpse-run.session
expect "play --scratch with accents: the folder of that name" test "$status" == 0 -a -f "Temp/brouillon-é/Trace.txt"
# The DLL runs in a scratch folder named outside the ANSI code page: it is
# handed no name but relative ones, which its ANSI calls can hold.
run play --library Pellam.dll --check --scratch 'Temp\Черновик' examples\\path-recording.session
expect "play --library Pellam.dll in a scratch folder named in Cyrillic: as expected" \
  test "$status" == 0 -a -f "Temp/Черновик/Trace.txt" -a -f "Temp/Черновик/PathFile1.txt"

# The helps name the package's own pages, as a Windows user has them.
named_pages() {
  for command in play sim host reference "reference rules"; do
    # shellcheck disable=SC2086
    run help $command
    grep -ohE 'docs\\[A-Za-z\\]+\.html' "$scratch/stdout"
  done
}
pages=$(named_pages | sort -u)
missing_pages=$(for page in $pages; do [[ -f $folder/${page//\\//} ]] || echo "$page"; done)
expect "help: the pages named (docs\\...\\*.html) are in the package" \
  test -n "$pages" -a -z "$missing_pages"

# Accented texts of the tables, as UTF-8.
run reference keys
expect "reference keys: byte for byte the native program's (é held, Démoniste)" \
  eval 'same_as_native reference keys && says "  Tir                               é held"'
# On a terminal: Wine's console shows what the program wrote, as UTF-8.
timeout --kill-after=10 "$limit" script -qec "wine pellam.exe reference classes" /dev/null >"$scratch/stdout" \
  2>"$scratch/stderr" </dev/null || status=$?
expect "reference classes on a terminal: the accents read as written" says "Démoniste"
exit "$failed"
