#!/usr/bin/env bash
# Makes the Windows package: Pellam-<version>-win32.zip, the zip a Windows
# user unpacks (pellam.exe and Pellam.dll stripped, examples\, README.html
# and docs\ as pages for the browser, REFERENCE.txt, LISEZMOI.txt and
# README.txt).
#   scripts/package.sh       (as root, or with sudo available: it installs the
#                             cross compiler, cmark-gfm and Python first if
#                             missing)
# The cross build goes into build-package/ (PELLAM_PACKAGE_BUILD_DIR to
# change), the zip into its package/ folder; the last line printed is the
# zip's path. PELLAM_JOBS sets the build's jobs (default: every core).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PELLAM_PACKAGE_BUILD_DIR:-$root/build-package}
jobs=${PELLAM_JOBS:-$(nproc)}

"$root/scripts/setup.sh" --package
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$build/configure.log" 2>&1 || {
  cat "$build/configure.log"
  exit 1
}
# Quiet unless the build fails (ninja prints compiler errors on standard output).
built=$(cmake --build "$build" -j "$jobs" 2>&1) || { printf '%s\n' "$built" >&2; exit 1; }
packed=$(cmake --build "$build" --target package 2>&1) || { printf '%s\n' "$packed" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/package/Pellam-$version-win32.zip
[[ -f $zip ]] || { printf '%s\n' "$packed" >&2; echo "package.sh: no $zip" >&2; exit 1; }
echo "package.sh: $(du -k "$zip" | cut -f1) KiB, $(unzip -Z1 "$zip" | grep -vc '/$') files"
echo "$zip"
