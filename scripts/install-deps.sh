#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the application need, when any is missing, and generates
# the locales the date tests check (en_US, en_GB and de_DE with UTF-8), when any is missing. The application keeps
# its data through Qt SQL: SQLite by default, PostgreSQL on a server (the store's tests start a PostgreSQL cluster
# of their own, so the server's programs are needed too); it reads and writes many rows through the engines' own
# interfaces on the same connections, so it builds against their headers (libsqlite3-dev, libpq-dev). The Qt tests
# play once more on a real X server: Xvfb and xauth for xvfb-run; Qt's xcb platform comes with libqt6gui6 and the X
# libraries it depends on. The ABI check needs abigail-tools, the API reference doxygen, the Debian packages dpkg-dev
# and file (dpkg-shlibdeps), and the style checks clang-format and clang-tidy.
set -euo pipefail

packages=(cmake ninja-build g++ clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
          pkgconf qt6-base-dev qt6-tools-dev libqt6uitools6 libqt6opengl6-dev iso-codes fonts-dejavu-core locales
          libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev libpq-dev postgresql xvfb xauth abigail-tools doxygen
          dpkg-dev file)
locales=(en_US en_GB de_DE)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

installed_locales=$(locale -a)
for name in "${locales[@]}"; do
  if ! grep -qix "$name\.utf-\?8" <<<"$installed_locales"; then
    echo "Generating the locale $name.UTF-8"
    $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8"
  fi
done
