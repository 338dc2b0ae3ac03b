#!/usr/bin/env bash
# Installs what Pellam's build, tests and tools need on Debian 12 (bookworm).
#   scripts/setup.sh           everything: native build, tests, benchmarks,
#                              fuzzing, the Windows cross-build and Wine, the
#                              host's tests on a virtual display (Xvfb, the
#                              French keyboard layout, a French locale), the
#                              path editor's test in headless Chromium, and
#                              the docs' tests (mandoc and groff render the
#                              man pages)
#   scripts/setup.sh --native  only the native build of the library and the
#                              pellam program
#   scripts/setup.sh --package the native build's and the Windows cross
#                              compiler, cmark-gfm and Python (the HTML
#                              pages), for scripts/package.sh
# Checks first what is missing; only to install it does it need root (run as
# root, or through sudo). When nothing is missing it changes nothing and
# needs no privileges.
set -euo pipefail

native=(cmake ninja-build g++ libcli11-dev nlohmann-json3-dev)
package=("${native[@]}" g++-mingw-w64-i686 cmark-gfm python3 unzip)
full=("${package[@]}" libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev clang libclang-rt-14-dev clang-format
      wine wine32:i386 chromium chromium-driver python3-selenium
      xvfb xauth x11-xkb-utils locales mandoc groff-base)

wanted=("${full[@]}")
case ${1:-} in
  --native) wanted=("${native[@]}") ;;
  --package) wanted=("${package[@]}") ;;
esac

missing=()
for name in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$name")
  fi
done
if [[ ${#missing[@]} == 0 ]]; then
  exit 0
fi

if [[ $(id -u) == 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: installing them needs root: run this as root, or install sudo" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
for name in "${missing[@]}"; do
  if [[ $name == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${as_root[@]}" dpkg --add-architecture i386
  fi
done
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
