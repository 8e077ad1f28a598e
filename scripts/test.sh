#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the end-to-end ones under Xvfb).
# With --sanitize the tests run once more, built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"
if [ "${1:-}" = "--sanitize" ]; then
    scripts/build.sh build-asan -DKZ_SANITIZE=ON -DKZ_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    # Leaks are checked; the system libraries' own are suppressed by name.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$PWD/scripts/leak_suppressions.txt:print_suppressions=0" \
        ctest --test-dir build-asan --output-on-failure -j "$jobs"
fi
