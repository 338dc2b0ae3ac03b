#!/usr/bin/env bash
# Runs the Windows build of the pellam program under Wine: its version, its
# help, a usage fault, a session played through Pellam.dll's exports on the
# real clock, compared with the session's expected file, and the path
# workbench on a path file (check, route, show, and a merge that must give
# back the very bytes of the file), and the five reference tables, which must
# read as the native program prints them, and the setup checker on the
# bundled setup and on damaged ones, the way Windows names files.
#   run-wine-program.sh WINDOWS_BUILD_DIR VERSION SESSION PATH_FILE NATIVE_PROGRAM EXAMPLES_DIR
# Wine runs in a prefix of its own (wine-prefix.sh), under a time limit.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

build_dir=${1:?windows build directory}
version=${2:?expected version}
session=${3:?session script}
path_file=${4:?path file}
native=${5:?the native pellam program}
examples=${6:?the examples directory}
limit=${PELLAM_WINE_TIMEOUT:-180}

dll=$build_dir/Pellam.dll
program=$build_dir/bin/pellam.exe
for f in "$dll" "$program" "$session" "$path_file" "$native" "$examples/Params.ini"; do
  [[ -f $f ]] || { echo "missing $f" >&2; exit 1; }
done

session=$(cd "$(dirname "$session")" && pwd)/$(basename "$session")

. "$here/wine-prefix.sh"
make_wine_scratch pellam-wine-program "$limit" || exit 1

# The program and the DLL side by side; every path handed to them in Windows form.
cp "$dll" "$program" "$scratch/"
cp "$path_file" "$scratch/PathFile1.txt"
# A setup beside them, as the host would run from it.
cp "$examples/Params.ini" "$examples/SavedVariables.lua" "$examples/ManaCooldowns.txt" "$scratch/"
cd "$scratch"

checks_dir=$scratch
. "$here/../common/program-checks.sh"
# pellam.exe with the arguments given, under Wine: $status, and what it
# wrote in $scratch/stdout and $scratch/stderr.
run() { run_within "$limit" wine pellam.exe "$@"; }

run --version
expect "--version prints the version" test "$status" == 0 -a "$(tr -d '\r' <<<"$out")" == "pellam $version"
run --help
expect "--help lists the play command" grep -q '^  play ' <<<"$out"
run play --no-such-option x.session
expect "an unknown option is a usage error (exit 2)" test "$status" == 2

win_dll=$(winepath -w "$scratch/Pellam.dll")
win_session=$(winepath -w "$session")
PELLAM_PLAY_TMPDIR=$(winepath -w "$scratch") run play --library "$win_dll" --check "$win_session"
expect "the session through Pellam.dll gives its expected output" test "$status" == 0

run paths check PathFile1.txt
expect "paths check: the path file checks clean" test "$status" == 0
expect "paths check: it reports the tree's pieces" grep -q 'info: the tree is one piece' <<<"$out"
run paths route PathFile1.txt 4330,3640 4140,4000
expect "paths route: from the start position to the goal, then the length" \
  test "$status" == 0 -a "$(tr -d '\r' <<<"$out" | head -n 1)" == "4330,3640" -a -n "$(grep '^length ' <<<"$out")"
run paths show PathFile1.txt -o map.svg
expect "paths show: writes the picture" test "$status" == 0 -a -s "$scratch/map.svg"
run paths merge PathFile1.txt -o merged.txt
expect "paths merge: the library's writer gives back the file's bytes" cmp -s "$scratch/PathFile1.txt" "$scratch/merged.txt"

# The tables the library runs on, as text and as JSON, line for line as on
# Linux (the console's line ends aside).
same_as_native() {  # same_as_native ARGS...: pellam.exe's output is the native program's
  [[ $status == 0 ]] && diff -u <("$native" "$@") <(tr -d '\r' <<<"$out") >"$scratch/diff" ||
    { cat "$scratch/diff"; return 1; }
}
for table in zones circuits classes rules keys; do
  run reference "$table"
  expect "reference $table: as the native program prints it" same_as_native reference "$table"
done
run reference rules --json
expect "reference rules --json: as the native program prints it" same_as_native reference rules --json

# The setup checker: the bundled setup clean for its warlock, line for line
# as on Linux; a radix out of range found at its line; a name that Windows
# refuses in a file name, and a TraceRep ended by a backslash, which only
# Windows reads as a directory.
warlock=(--class warlock --race orc --level 12 --zone Durotar)
run check "${warlock[@]}" --strict
expect "check: the bundled setup checks clean for its warlock" same_as_native check "${warlock[@]}" --strict
mkdir -p "$scratch/damaged" "$scratch/windows"
cp "$scratch/SavedVariables.lua" "$scratch/ManaCooldowns.txt" "$scratch/PathFile1.txt" "$scratch/damaged/"
cp "$scratch/SavedVariables.lua" "$scratch/ManaCooldowns.txt" "$scratch/windows/"
sed 's/^BaseColorNumber=86/BaseColorNumber=87/' "$scratch/Params.ini" >"$scratch/damaged/Params.ini"
printf '[Path]\r\nAddonSaveFile=Saved|Variables.lua\r\nTraceRep=.\\\r\n[Graph]\r\nBaseColorNumber=86\r\n' \
  >"$scratch/windows/Params.ini"
run check damaged
expect "check: a radix out of range is an error at its line (exit 1)" \
  test "$status" == 1 -a -n "$(grep -F 'Params.ini:13: error: BaseColorNumber 87 is outside 2 to 86' <<<"$out")"
run check windows --json
expect "check: a '|' in a path setting is refused on Windows" \
  test "$status" == 1 -a -n "$(grep -F '"code":"unusable-path","message":"AddonSaveFile holds '"'|'"' at character 6' <<<"$out")"
expect "check: a TraceRep ending with a backslash ends a directory on Windows" \
  test -z "$(grep -F trace-rep-separator <<<"$out")" -a -z "$(grep -F file-missing <<<"$out")"
run check no-such-dir
expect "check: a directory that does not exist is an input error (exit 2)" test "$status" == 2
exit "$failed"
