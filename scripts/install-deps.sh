#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the application need, when any is missing. The
# application keeps its data through Qt SQL: SQLite by default, PostgreSQL on a server (the store's tests start a
# PostgreSQL cluster of their own, so the server's programs are needed too).
set -euo pipefail

packages=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev pkgconf
          qt6-base-dev qt6-tools-dev libqt6uitools6 libqt6opengl6-dev iso-codes fonts-dejavu-core
          libqt6sql6-sqlite libqt6sql6-psql postgresql)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
