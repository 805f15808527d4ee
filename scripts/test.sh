#!/usr/bin/env bash
# Builds everything and runs every test: the main build and its tests, clang-tidy over our
# sources, the release build installed into a scratch prefix and played for a day from there,
# then the sanitizer build and a check that the ci, release and sanitizer builds play the same
# input script to the same trace.
# Usage: scripts/test.sh [--quick]   (--quick skips the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
# ccache, where the machine has it, makes a second run cheap; nothing requires it.
launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake --preset ci "${launcher[@]}" > /dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"

bash scripts/tidy.sh build/ci

# The release preset is what a new user builds: warnings stay warnings there. Only the game is
# built (the tests already ran above); the installed copy must find its own assets and font.
cmake --preset release "${launcher[@]}" > /dev/null
cmake --build --preset release -j"$jobs" --target scrapdays
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install build/release --prefix "$prefix" > /dev/null
env -u SCRAPDAYS_ASSETS "$prefix/bin/scrapdays" --headless --bot --days 1 --no-analytics --data-dir "$prefix/data" \
  2>&1 | tail -n 3
# The window as a player opens it, on a virtual display, with the bot and a wave: only a windowed
# run steps the world beside the drawing, which the headless runs never do.
xvfb-run -a -s "-screen 0 1280x1024x24" env -u SCRAPDAYS_ASSETS "$prefix/bin/scrapdays" --bot --seconds 8 --wave \
  --wave-size 300 --no-analytics --data-dir "$prefix/window" --summary-json "$prefix/window.json" 2>&1 | grep "^\[info\] Window"
python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert d["frames"] > 100, d["frames"]' "$prefix/window.json"

if [ "${1:-}" != "--quick" ]; then
  cmake --preset asan "${launcher[@]}" > /dev/null
  cmake --build --preset asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --preset asan -j"$jobs"
  # The optimised, the release and the sanitizer build must play the same script to the same trace.
  bash scripts/determinism.sh build/ci/scrapdays build/release/scrapdays build/asan/scrapdays
fi
