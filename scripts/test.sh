#!/usr/bin/env bash
# Builds everything and runs every test: the main build, then the sanitizer build, then a
# check that both builds play the same input script to the same trace.
# Usage: scripts/test.sh [--quick]   (--quick skips the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

if [ "${1:-}" != "--quick" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset asan -j"$jobs"
  # The optimised and the sanitizer build must play the same script to the same trace.
  bash scripts/determinism.sh build/ci/scrapdays build/asan/scrapdays
fi
