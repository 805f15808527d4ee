#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy, warnings as errors) over the project's own sources in a
# configured build's compile database, one file per core.
#   scripts/tidy.sh [BUILD_DIR]   (default build/ci; configure it first; JOBS=N caps the parallel runs)
# Exit code 0 when clean, 1 on any finding, 2 when the build folder or the tool is missing.
set -uo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/ci}"
runner="${RUN_CLANG_TIDY:-run-clang-tidy-14}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no compile_commands.json in '$build'; configure that build first" >&2
  exit 2
fi
if ! command -v "$runner" > /dev/null; then
  echo "tidy: '$runner' not found (scripts/deps.sh installs clang-tidy-14)" >&2
  exit 2
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
start=$(date +%s)
# The database lists only our own files; the pattern keeps it that way if it ever grows.
"$runner" -quiet -p "$build" -j "${JOBS:-$(nproc)}" "^$PWD/(engine|framework|game|app|tests|bench)/" > "$log" 2>&1
status=$?
elapsed=$(($(date +%s) - start))
# Drop the tool's per-file chatter about warnings it suppressed in system headers.
grep -v -E '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers|^clang-tidy-14 .* -p=' "$log"
if [ $status -ne 0 ]; then
  echo "tidy: findings (${elapsed}s)" >&2
  exit 1
fi
echo "tidy: clean (${elapsed}s)"
