#!/usr/bin/env bash
# Checks that every C++ source and header of the project is laid out as .clang-format says; prints the files that
# are not, and how to mend them. Tables laid out by hand stand between "// clang-format off" and "on".
#
#   scripts/format-check.sh          check (exit 1 when a file differs)
#   scripts/format-check.sh --fix    lay the files out
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
differ=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf 'format-check: not laid out as .clang-format says: %s\n' "${differ[@]}" >&2
  echo "format-check: scripts/format-check.sh --fix lays them out" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files laid out as .clang-format says"
