#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UBSan and fuzzes:
# - the number conversion: the long run for the given time (default 600 s)
#   on the committed seeds, with inputs up to 4 KB; then a short run (a tenth
#   of that, at most 60 s) on pasted megabytes made here;
# - what a result box shows of its figure, checked by its oracle, for half
#   the given time.
# New inputs and any crashing input go to build-fuzz/, not the repository.
# Usage: tests/fuzz/run.sh [SECONDS]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
SECONDS_TO_RUN=${1:-600}
FUELCALC_ROOT=$ROOT
. "$ROOT/scripts/deps.sh"
fuelcalc_need_packages cmake ninja-build clang libclang-rt-dev

BUILD=$ROOT/build-fuzz
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFUELCALC_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$BUILD" --target fuzz_numbertext fuzz_roundedfigure
FUZZER=$BUILD/tests/fuzz/fuzz_numbertext
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

mkdir -p "$BUILD/corpus"
"$FUZZER" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=5 -rss_limit_mb=2048 \
    -artifact_prefix="$BUILD/" \
    -print_final_stats=1 "$BUILD/corpus" "$ROOT/tests/fuzz/corpus"

# Pasted megabytes, kept apart: at this size each run takes milliseconds.
mkdir -p "$BUILD/large" "$BUILD/large-corpus"
head -c 1048576 /dev/zero | tr '\0' '9' >"$BUILD/large/nines"
{ printf '1,'; yes '234,' | head -c 1048000 | tr -d '\n'; printf '567.5元'; } >"$BUILD/large/grouped"
yes '３' | head -c 1048576 | tr -d '\n' >"$BUILD/large/fullwidth"
{ printf '0.'; head -c 1048000 /dev/zero | tr '\0' '0'; printf '1e400'; } >"$BUILD/large/zeros"
LARGE_SECONDS=$((SECONDS_TO_RUN / 10 < 60 ? SECONDS_TO_RUN / 10 + 1 : 60))
"$FUZZER" -max_total_time="$LARGE_SECONDS" -max_len=1048576 -len_control=0 -timeout=20 \
    -artifact_prefix="$BUILD/" \
    -rss_limit_mb=4096 -print_final_stats=1 "$BUILD/large-corpus" "$BUILD/large"

# Box widths and texts; figures are at most 32 characters, so short inputs
# cover them.
mkdir -p "$BUILD/corpus-rounded"
"$BUILD/tests/fuzz/fuzz_roundedfigure" -max_total_time=$((SECONDS_TO_RUN / 2 + 1)) -max_len=64 \
    -timeout=5 -rss_limit_mb=2048 -artifact_prefix="$BUILD/" -print_final_stats=1 \
    "$BUILD/corpus-rounded" "$ROOT/tests/fuzz/corpus-rounded"
