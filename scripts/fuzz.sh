#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz for SECONDS each (default 20), one after another:
# builds them with clang and the sanitizers into build-fuzz/, makes their seeds from a fresh
# sample folder, and keeps each target's growing corpus in build-fuzz/fuzz/corpus/<target>.
# A crash, a leak, a time-out or a blow-up fails the run; the input that shows it is left in
# build-fuzz/fuzz/findings/<target>/. Fix it, then keep the input as a regression file:
# tests/fuzz/regressions/<target>/<what-it-shows>.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
scripts/install-deps.sh --fuzz
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DKZ_FUZZ=ON -DKZ_BENCH=OFF >/dev/null
cmake --build "$build" -j "${KZ_JOBS:-$(nproc)}"
fuzz="$build/fuzz"
rm -rf "$fuzz/seeds"
"$build/tools/mkdata/mkdata" "$fuzz/seeds/sample"
"$build/tools/mkdata/fuzz_seeds" "$fuzz/seeds/sample" "$fuzz/seeds"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for t in "$build"/tests/fuzz/fuzz_*; do
        [ -x "$t" ] && targets+=("${t##*/fuzz_}")
    done
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=()
for t in "${targets[@]}"; do
    mkdir -p "$fuzz/corpus/$t" "$fuzz/findings/$t"
    echo "== fuzz $t for ${seconds} s"
    # The corpus grows in the first folder; the seeds and the regressions are only read.
    corpora=("$fuzz/corpus/$t" "$fuzz/seeds/$t")
    [ -d "tests/fuzz/regressions/$t" ] && corpora+=("tests/fuzz/regressions/$t")
    if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$fuzz/findings/$t/" "${corpora[@]}" \
        >"$fuzz/$t.log" 2>&1; then
        failed+=("$t")
        tail -n 60 "$fuzz/$t.log"
    fi
    grep -E '^(stat::number_of_executed_units|stat::new_units_added):' "$fuzz/$t.log" | tr '\n' ' '
    echo
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]} (inputs in $fuzz/findings/)" >&2
    exit 1
fi
echo "fuzzing found nothing in ${#targets[@]} targets"
