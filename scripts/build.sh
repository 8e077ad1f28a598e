#!/usr/bin/env bash
# Builds everything into build/ (or the folder given) and lays out the sample game folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
