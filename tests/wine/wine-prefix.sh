# Sourced by the Wine test scripts: a scratch directory holding a Wine prefix
# of its own, without a display (a message box then cannot wait for a click),
# removed at exit together with the prefix's wineserver.
#   make_wine_scratch NAME LIMIT   sets $scratch; fails if wineboot does not
#                                  finish within LIMIT seconds
# Set keep=1 to keep the scratch directory at exit (its path goes to stderr).

make_wine_scratch() {
  local name=$1 limit=$2
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
  export WINEPREFIX="$scratch/prefix"
  export WINEDEBUG=-all
  export WINEARCH=win32
  # No Mono or Gecko installer prompts while the prefix is made.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  trap wine_scratch_cleanup EXIT
  timeout "$limit" wineboot --init >/dev/null 2>&1 || {
    echo "wineboot failed or timed out after ${limit}s" >&2
    keep=1
    return 1
  }
}

wine_scratch_cleanup() {
  # Stop this prefix's own wineserver (and only it), then drop the scratch.
  wineserver -k >/dev/null 2>&1 || true
  if [[ ${keep:-0} == 1 ]]; then
    echo "scratch directory kept: $scratch" >&2
  else
    rm -rf "$scratch"
  fi
}
