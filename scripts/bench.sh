#!/usr/bin/env bash
# Builds the plain build (build/) and runs every benchmark of kz_bench once, headless, with
# its default times and three repetitions; further arguments go to kz_bench (a filter, say).
# No time is asserted: a benchmark that breaks (or ends the process) fails the run.
#   scripts/bench.sh [KZ_BENCH_ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh build
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
build/bench/kz_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@"
