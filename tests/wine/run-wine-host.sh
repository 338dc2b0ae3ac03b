#!/usr/bin/env bash
# Plays `pellam.exe host` under Wine against the stand-in game window, on a
# virtual X display (Xvfb) with the French keyboard layout and a Latin-1
# French locale (under a UTF-8 locale Wine gives é, è, ç, à and ù no key):
#   1. --find-lines finds the line at the place the stand-in draws it (not
#      the default) and saves it;
#   2. two bundled sessions (the hunter's first eight orders): the host's orders and tooltips are the
#      expected output's, and the window received those orders' keys (virtual
#      key, scan code, character, raw input) and clicks; F9 starts it, F12
#      (pressed by the stand-in after the last order) stops it;
#   3. --dry-run: orders shown, nothing sent; the window's title read from a
#      PellamHost.ini saved with a byte order mark, which stays; a
#      PellamHost.ini that cannot be read is said and left alone;
#   4. another window in front while a key is held: the host pauses and
#      releases the key at once, and types nothing into that window;
#   5. a display of 16 bits per pixel is refused with a clear message.
#   run-wine-host.sh WINDOWS_BUILD_DIR NATIVE_PROGRAM SOURCE_DIR
set -euo pipefail

build_dir=${1:?windows build directory}
native=${2:?the native pellam program}
source_dir=${3:?the source directory}
limit=${PELLAM_WINE_TIMEOUT:-120}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checker=$here/host_session.py

for f in "$build_dir/Pellam.dll" "$build_dir/bin/pellam.exe" "$build_dir/pellam_standin.exe" "$native"; do
  [[ -f $f ]] || { echo "missing $f" >&2; exit 1; }
done
for tool in Xvfb setxkbmap localedef python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh installs it)" >&2; exit 1; }
done

. "$here/wine-prefix.sh"
make_wine_scratch pellam-wine-host "$limit" || exit 1
# The prefix was made without a display: its desktop must go before one starts.
wineserver -k >/dev/null 2>&1 || true

# A French Latin-1 locale of our own: the machine needs none installed.
export LOCPATH=$scratch/locales
mkdir -p "$LOCPATH"
localedef -i fr_FR -f ISO-8859-1 "$LOCPATH/fr_FR.ISO-8859-1" >/dev/null 2>&1 ||
  { echo "localedef could not make fr_FR.ISO-8859-1" >&2; exit 1; }

xvfb_pids=()
cleanup_x() { for p in "${xvfb_pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap 'cleanup_x; wine_scratch_cleanup' EXIT

# A display of its own; -noreset keeps it when the last client goes.
start_display() {  # start_display DEPTH: sets DISPLAY
  local depth=$1 n
  for n in $(seq 90 140); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -noreset -nolisten tcp -screen 0 "1280x1024x$depth" >"$scratch/xvfb-$n.log" 2>&1 &
    xvfb_pids+=($!)
    for _ in $(seq 50); do
      [[ -e /tmp/.X11-unix/X$n ]] && break
      sleep 0.1
    done
    export DISPLAY=:$n
    setxkbmap -display "$DISPLAY" fr
    return 0
  done
  echo "no free display number" >&2
  return 1
}

failed=0
ok() { echo "ok      $*"; }
fail() { echo "FAILED  $*"; failed=1; }
french() { LC_ALL=fr_FR.ISO-8859-1 "$@"; }

# A run directory: the program, the DLL, the stand-in, and the session's own
# files (Params.ini, the save file, ManaCooldowns.txt) as pellam play lays them.
prepare() {  # prepare NAME SESSION [ORDERS]: the session's first ORDERS orders (all by default)
  local dir=$scratch/$1 session=$2 orders=${3:-}
  mkdir -p "$dir"
  cp "$build_dir/Pellam.dll" "$build_dir/bin/pellam.exe" "$build_dir/pellam_standin.exe" "$dir/"
  "$native" play --scratch "$dir/files" "$session" >/dev/null 2>&1
  for f in Params.ini SavedVariables.lua ManaCooldowns.txt; do
    [[ -f $dir/files/$f ]] && cp "$dir/files/$f" "$dir/"
  done
  "$native" play --json --verbose "$session" >"$dir/play.json"
  python3 "$checker" script "$dir/play.json" "$dir/standin.script" ${orders:+--orders "$orders"}
  cd "$dir"
}

standin_pid=
start_standin() {  # start_standin ARGS...: the window, in front, once it is drawn
  rm -f standin.log
  french wine pellam_standin.exe --script standin.script --log standin.log --title "Stand-in game" "$@" &
  standin_pid=$!
  for _ in $(seq 100); do
    grep -q ready standin.log 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the stand-in window did not start" >&2
  return 1
}
stop_standin() {
  french wine pellam_standin.exe --close x >/dev/null 2>&1 || kill "$standin_pid" 2>/dev/null || true
  wait "$standin_pid" 2>/dev/null || true
}

host_pid=
host_status=0
start_host() {  # start_host ARGS...: pellam.exe host in the background, JSON to host.json
  french timeout --kill-after=10 "$limit" wine pellam.exe host --json "$@" >host.json 2>host.err &
  host_pid=$!
  for _ in $(seq 200); do
    grep -q '"event":"paused"' host.json 2>/dev/null && return 0
    kill -0 "$host_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the host did not get ready:" >&2
  cat host.err >&2
  return 1
}
press() { french wine pellam_standin.exe --press "$1"; }
wait_host() {
  host_status=0
  wait "$host_pid" || host_status=$?
}

start_display 24

# 1 and 2: a session through the host, its line found where the stand-in draws it.
play_session() {  # play_session NAME SESSION X,Y,CELL [ORDERS]
  local name=$1 session=$2 at=$3 orders=${4:-}
  prepare "$name" "$session" "$orders"
  start_standin --at "$at"
  french timeout "$limit" wine pellam.exe host --window "Stand-in game" --find-lines >find.out 2>&1 || true
  if grep -q "information line found at $at " find.out && grep -qx "Placement=$at"$'\r' PellamHost.ini; then
    ok "$name: --find-lines finds the line at $at and saves it"
  else
    fail "$name: --find-lines at $at"
    sed 's/^/  | /' find.out
  fi
  start_host && press F9 && wait_host
  if [[ $host_status == 0 ]] && grep -q '"text":"stopped: F12 pressed"' host.json; then
    ok "$name: F9 starts the host, F12 stops it (exit 0)"
  else
    fail "$name: the host did not stop on F12 (exit $host_status)"
    sed 's/^/  ! /' host.err
  fi
  if python3 "$checker" check "${session%.session}.expected" host.json standin.log ${orders:+--orders "$orders"}; then
    ok "$name: orders, tooltips and the window's input as expected"
  else
    fail "$name: orders, tooltips or input differ"
  fi
  grep -h ' readings, ' host.json | sed 's/^/  /' || true
  stop_standin
}
play_session smoke "$source_dir/tests/tools/play/library-smoke.session" 203,311,3
# The hunter's first eight orders: the eighth waits 5 s between its keys, so
# that the host's next decision comes later than the session's and the
# spells' cooldowns stand otherwise.
play_session hunter "$source_dir/examples/hunter-pet.session" 617,45,2 8

# 3. --dry-run: the orders come, the window receives none of them. The
# window's title comes from a PellamHost.ini as Notepad saves UTF-8.
prepare dry-run "$source_dir/tests/tools/play/library-smoke.session"
printf '\xEF\xBB\xBF[Window]\r\nTitle=Stand-in game\r\n' >PellamHost.ini
start_standin --at 100,500,1
start_host --lines 100,500,1 --dry-run && press F9
sleep 3
press F12
wait_host
if grep -q '"event":"ordre"' host.json && ! grep -q 'main keydown vk=41' standin.log; then
  ok "--dry-run: the orders are shown and nothing is sent"
else
  fail "--dry-run"
fi
if [[ $(head -c 3 PellamHost.ini | od -An -tx1 | tr -d ' ') == efbbbf ]] && [[ $(grep -c '\[Window\]' PellamHost.ini) == 1 ]] &&
   grep -q '^Placement=100,500,1' PellamHost.ini; then
  ok "PellamHost.ini with a byte order mark: its title is read, the mark kept"
else
  fail "PellamHost.ini with a byte order mark"
  od -c PellamHost.ini | head -n 5 | sed 's/^/  | /'
fi
mv PellamHost.ini kept.ini
mkdir PellamHost.ini
status=0
french timeout "$limit" wine pellam.exe host --window "Stand-in game" --lines 100,500,1 >unreadable.out 2>&1 || status=$?
if [[ $status == 2 ]] && grep -q 'cannot read .*PellamHost.ini' unreadable.out && [[ -d PellamHost.ini ]]; then
  ok "a PellamHost.ini that cannot be read is said and left alone: $(tr -d '\r' <unreadable.out | head -n 1)"
else
  fail "an unreadable PellamHost.ini (exit $status)"
  sed 's/^/  | /' unreadable.out
fi
stop_standin

# 4. Another window in front while the walking key is held.
prepare focus "$source_dir/examples/warlock-durotar.session"
start_standin --at 40,700,2 --away-on-hold 0x5A
start_host --window "Stand-in game" --lines 40,700,2 && press F9
wait_host
# The stand-in took the front away while the host held Z: Z came up (in the
# window now in front), and no key went down there.
if grep -q '^[0-9]* away$' standin.log && grep -q '^[0-9]* other keyup vk=5A ' standin.log &&
   grep -q 'another window came to the front' host.json && ! grep -q ' other keydown' standin.log; then
  ok "focus taken away: the host pauses, releases the held key at once and types nothing into the other window"
else
  fail "focus taken away"
  sed 's/^/  | /' standin.log | tail -20
fi
stop_standin

# 5. A 16-bit display.
wineserver -k >/dev/null 2>&1 || true
start_display 16
prepare depth "$source_dir/tests/tools/play/library-smoke.session"
start_standin --at 10,10,1
status=0
french timeout "$limit" wine pellam.exe host --window "Stand-in game" --lines 10,10,1 >depth.out 2>&1 || status=$?
if [[ $status == 1 ]] && grep -q '16 bits per pixel' depth.out; then
  ok "a display of 16 bits per pixel is refused: $(tr -d '\r' <depth.out | head -n 1)"
else
  fail "16-bit display (exit $status)"
  sed 's/^/  | /' depth.out
fi
stop_standin

exit $failed
