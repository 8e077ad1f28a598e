#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample game folder game/ and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
build/tools/mkdata/mkdata game
cmake --install build --prefix game >/dev/null
cd game
exec ./KZVelden
