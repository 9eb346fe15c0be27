#!/usr/bin/env bash
# clang-tidy over the project's own sources, with the checks of .clang-tidy: any finding fails.
#
#   scripts/tidy-check.sh BUILD_DIR [FOLDERS]
#
# BUILD_DIR is a configured build (its compile_commands.json; the Qt front end's generated sources must be there,
# so build it first). FOLDERS, a regular-expression alternation of top-level folders, says whose sources are
# checked: "src" (the default, the libraries: about 4 minutes on 2 cores) or "src|apps" (the applications too,
# about twice as long). The headers of those folders are checked through the sources that include them. The files
# run in parallel, one per core; the bound stops a hung run rather than the whole CI.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: scripts/tidy-check.sh BUILD_DIR [FOLDERS]}
folders=${2:-src}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy-check: $build has no compile_commands.json (configure it first)" >&2
  exit 2
fi

# The compile database holds the compiler's own flags; those clang does not know are not findings.
started=$(date +%s)
timeout 1200 run-clang-tidy -p "$build" -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
  "^$(pwd)/($folders)/" > "$build/clang-tidy.log" 2>&1 && status=0 || status=$?
grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u || true
echo "tidy-check: $(grep -c '^clang-tidy' "$build/clang-tidy.log" || true) files of $folders in $(( $(date +%s) - started )) s"
if [ "$status" -ne 0 ]; then
  echo "tidy-check: clang-tidy reported findings or failed (exit $status); the whole output: $build/clang-tidy.log" >&2
  exit 1
fi
