#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, if any is missing.
# Packages named as arguments are installed with them (tools/web.sh and the browser tests name
# theirs).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libpng-dev zlib1g-dev nlohmann-json3-dev libminizip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  console-setup-linux
  mandoc
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xdotool libx11-dev libxtst-dev
)
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
