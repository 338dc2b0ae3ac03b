#!/usr/bin/env bash
# Builds Pellam and runs every test; stops at the first failure.
#   scripts/test.sh      (as root, or with sudo available: it installs what
#                         it needs on a fresh Debian 12 machine first)
#
# 0. the layout of the C++ lines changed since the branch left main (or of
#    the last commit), as scripts/check-format.sh checks it;
# 1. the sanitizer build (address and undefined behaviour), all its tests;
# 2. the libFuzzer build with clang and a bounded fuzzing run;
# 3. the main build, warnings as errors, with the benchmarks (built, not
#    run) and the Windows cross-build (Pellam.dll, pellam.exe) with its
#    Wine tests; then every test, the path editor's in headless Chromium
#    among them, ctest's summary last.
# Build directories go under build-test/ (PELLAM_TEST_BUILD_DIR to change);
# PELLAM_JOBS (default: every core) and PELLAM_FUZZ_SECONDS (120) too.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${PELLAM_TEST_BUILD_DIR:-$root/build-test}
jobs=${PELLAM_JOBS:-$(nproc)}
fuzz_seconds=${PELLAM_FUZZ_SECONDS:-120}

step() { printf '\n==== %s\n' "$*"; }

step "installing what the build needs"
"$root/scripts/setup.sh"

step "layout of the changed lines (clang-format)"
"$root/scripts/check-format.sh"

configure() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "$@" >"$dir.configure.log" 2>&1 || {
    cat "$dir.configure.log"
    return 1
  }
}
mkdir -p "$out"

step "sanitizer build (address, undefined behaviour)"
configure "$out/sanitize" -DCMAKE_BUILD_TYPE=Debug -DPELLAM_WERROR=ON -DPELLAM_SANITIZE=ON
ninja -C "$out/sanitize" -j "$jobs"
step "sanitizer build: tests"
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0} \
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
  ctest --test-dir "$out/sanitize" -j "$jobs" --output-on-failure --no-tests=error

# The fuzz folder's own script builds the targets with clang and fuzzes them
# for PELLAM_FUZZ_SECONDS in all from their seeds; it fails on any finding.
step "fuzzing (clang, libFuzzer, ${fuzz_seconds}s in all)"
PELLAM_FUZZ_SECONDS=$fuzz_seconds PELLAM_JOBS=$jobs bash "$root/tests/fuzz/run.sh" "$out/fuzz"

step "main build (warnings as errors, benchmarks, Windows cross-build, Wine and browser tests)"
# The benchmarks are built (not run) so that they keep compiling.
configure "$out/main" -DPELLAM_WERROR=ON -DPELLAM_WINE_TESTS=ON -DPELLAM_BENCH=ON -DPELLAM_BROWSER_TESTS=ON
ninja -C "$out/main" -j "$jobs"
step "main build: every test"
ctest --test-dir "$out/main" -j "$jobs" --output-on-failure --no-tests=error
