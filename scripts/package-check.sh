#!/usr/bin/env bash
# The Debian packages as an adopter gets them: makes them with CPack from a shared build installed under /usr,
# unpacks every one into a scratch folder (dpkg-deb -x), builds and runs the package consumer
# (tests/package/consumer: every installed header on its own, hosts through CMake and pkg-config) against that
# folder alone, and starts the packaged application off screen on a scratch database.
#
#   scripts/package-check.sh [BUILD_DIR]    BUILD_DIR: a shared build under /usr (default build/package, configured
#                                           and built here); the packages are left in BUILD_DIR/packages
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/package}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_INSTALL_PREFIX=/usr -DPELMORA_BUILD_TESTS=OFF >/dev/null
fi
if ! grep -q '^BUILD_SHARED_LIBS:BOOL=ON$' "$build/CMakeCache.txt" ||
   ! grep -q '^CMAKE_INSTALL_PREFIX:PATH=/usr$' "$build/CMakeCache.txt"; then
  echo "package-check: $build must be configured with -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX=/usr" >&2
  exit 2
fi
cmake --build "$build" -j 2

check="$build/package-check"
root="$check/root"
rm -rf "$build/packages" "$check"
mkdir -p "$root"
# run_quietly <log> <command>...: the command's output only when it fails.
run_quietly() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { cat "$log" >&2; return 1; }
}
run_quietly "$check/cpack.log" cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/packages"
echo "package-check: the packages"
for deb in "$build"/packages/*.deb; do
  printf '  %-42s %5s KiB  Depends: %s\n' "$(basename "$deb")" "$(( $(stat -c %s "$deb") / 1024 ))" \
    "$(dpkg-deb -f "$deb" Depends)"
  dpkg-deb -x "$deb" "$root"
done

# The consumer finds the package through the unpacked folder alone.
cmake -DPREFIX="$(realpath "$root/usr")" -DCONSUMER_SOURCE="$PWD/tests/package/consumer" \
  -DCONSUMER_BUILD="$(realpath "$check")/consumer" -DGENERATOR=Ninja -DCXX_COMPILER=c++ \
  -DBUILD_TYPE=RelWithDebInfo -DWITH_WIDGETS="$([ -e "$root/usr/include/pelmora/qt" ] && echo ON || echo OFF)" \
  -P tests/package/run_consumer.cmake

# The packaged application starts and draws its window with the libraries of the packages.
demo="$root/usr/bin/pelmora-demo"
if [ -x "$demo" ]; then
  libdir=$(dirname "$(find "$root" -name 'libpelmora.so.*' -type f | head -n1)")
  LD_LIBRARY_PATH="$(realpath "$libdir")" QT_QPA_PLATFORM=offscreen run_quietly "$check/demo.log" \
    "$demo" --database "$check/demo.db" --screenshot "$check/demo.png"
  test -s "$check/demo.png"
  echo "package-check: the packaged pelmora-demo started and drew its window"
fi
echo "package-check: done"
