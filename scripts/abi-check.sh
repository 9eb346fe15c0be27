#!/usr/bin/env bash
# The ABI check: compares the shared libraries of a build (libpelmora, and libpelmora_widgets when Qt is there) with
# the descriptions of their binary interface stored in abi/, made by abidw (Debian's abigail-tools) from the
# libraries' debug information and their installed public headers, and compared with abidiff.
#
#   scripts/abi-check.sh [BUILD_DIR]            compares; BUILD_DIR is a shared build with debug information
#                                               (default build/abi, configured and built here)
#   scripts/abi-check.sh --update [BUILD_DIR]   stores the descriptions of this build's libraries in abi/
#
# An unchanged interface passes. Additions alone (new functions or variables) are a compatible change: it passes
# and the report lists them. Anything else (a function or variable removed or changed, a type whose layout or
# members changed) is incompatible: it fails, unless the library's SOVERSION was raised in the same change, that
# is, it is greater than the stored description's; then it passes and says to store the new descriptions.
set -euo pipefail
cd "$(dirname "$0")/.."

update=0
if [ "${1:-}" = "--update" ]; then
  update=1
  shift
fi
build=${1:-build/abi}
stored_dir=abi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
    -DPELMORA_BUILD_TESTS=OFF >/dev/null
fi
if ! grep -q '^BUILD_SHARED_LIBS:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "abi-check: $build is not a shared build (configure it with -DBUILD_SHARED_LIBS=ON)" >&2
  exit 2
fi
libraries=(pelmora)
targets=(pelmora_core)
if grep -q '^Qt6Widgets_DIR:PATH=/' "$build/CMakeCache.txt"; then
  libraries+=(pelmora_widgets)
  targets+=(pelmora_widgets)
fi
cmake --build "$build" -j 2 --target "${targets[@]}"

# The public headers as a host sees them: only the types declared there belong to the interface.
headers="$build/abi-check/include-prefix"
rm -rf "$headers"
for component in dev widgets_dev; do
  cmake --install "$build" --prefix "$headers" --component "$component" >/dev/null
done

# describe <library file> <output>: the library's interface as abidw writes it, without places, and with the
# sources' paths relative to the build and source folders, so the description depends on neither the folders nor
# the lines of the sources.
describe() {
  abidw --headers-dir "$headers/include" --drop-private-types --exported-interfaces-only --no-corpus-path \
    --no-comp-dir-path --no-show-locs --out-file "$2.raw" "$1"
  sed -e "s|path='$(realpath "$build")/|path='BUILD/|" -e "s|path='$PWD/|path='|" "$2.raw" >"$2"
}
soname_of() { grep -o -m1 "soname='[^']*'" "$1" | sed "s/soname='\(.*\)'/\1/"; }
soversion_of() { sed 's/.*\.so\.//' <<<"$1"; }

status=0
for library in "${libraries[@]}"; do
  file=$(readlink -f "$build/src/lib$library.so")
  stored="$stored_dir/lib$library.abi"
  built="$build/abi-check/lib$library.abi"
  describe "$file" "$built"
  if [ $update -eq 1 ]; then
    mkdir -p "$stored_dir"
    cp "$built" "$stored"
    echo "abi-check: stored the interface of $(soname_of "$built") in $stored"
    continue
  fi
  if [ ! -f "$stored" ]; then
    echo "abi-check: no stored description $stored (store one with scripts/abi-check.sh --update)" >&2
    status=1
    continue
  fi

  old_soname=$(soname_of "$stored")
  new_soname=$(soname_of "$built")
  report="$build/abi-check/lib$library.report"
  set +e
  abidiff "$stored" "$built" >"$report" 2>&1
  diff_status=$?
  set -e
  if [ $((diff_status & 3)) -ne 0 ]; then
    cat "$report" >&2
    echo "abi-check: abidiff could not compare $stored with $file" >&2
    status=1
    continue
  fi
  # Removed or changed functions and variables (the summary lines' counts) make a change incompatible; abidiff
  # already leaves out changes that cannot matter to a caller.
  broken=$(awk '/changes summary:/ { for (i = 1; i < NF; i++) if ($(i + 1) ~ /^(Removed|Changed)/) n += $i }
                END { print n + 0 }' "$report")
  if [ $diff_status -eq 0 ]; then
    echo "abi-check: $new_soname: unchanged"
  elif [ "$broken" -eq 0 ] && [ $((diff_status & 8)) -eq 0 ]; then
    echo "abi-check: $new_soname: compatible additions"
    cat "$report"
  elif [ "$old_soname" != "$new_soname" ] &&
       [ "$(soversion_of "$new_soname")" -gt "$(soversion_of "$old_soname")" ]; then
    echo "abi-check: $new_soname: incompatible with $old_soname, and the SOVERSION was raised;" \
         "store the new description with scripts/abi-check.sh --update"
    cat "$report"
  else
    cat "$report" >&2
    echo "abi-check: $new_soname: INCOMPATIBLE with the stored $stored, while the SOVERSION stayed" \
         "$(soversion_of "$new_soname"). Keep the interface, or raise the major version (CMakeLists.txt) and" \
         "store the new description with scripts/abi-check.sh --update" >&2
    status=1
  fi
done
exit $status
