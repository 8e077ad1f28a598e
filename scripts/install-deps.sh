#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when they are missing.
# With --fuzz also clang and its libFuzzer and sanitizer runtimes, for scripts/fuzz.sh.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-wqy-microhei
          libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb libgl1-mesa-dri xdotool imagemagick xdg-utils sqlite3)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
