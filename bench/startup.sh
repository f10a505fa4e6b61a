#!/usr/bin/env bash
# Start-up benchmark: processor time and time from exec until the window is
# mapped, and resident memory once it is shown, for the calculator, for the
# same window built from its form alone (the same sixteen controls, fonts
# and style sheets, nothing of the calculator's own), and for a bare Qt
# Widgets window (the toolkit's floor); interleaved A B C A B C … on Xvfb
# with openbox. The first ratio is the one to watch: what the calculator's
# own code adds to its window's start-up.
# Usage: bench/startup.sh [RUNS-EACH] (default 15)
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RUNS=${1:-15}
BUILD=$ROOT/build
FUELCALC=$BUILD/fuelcalc
. "$ROOT/tests/e2e/fixture.sh"

for program in "$BUILD/bench/mapwatch" "$BUILD/bench/startup_form_baseline" \
    "$BUILD/bench/startup_baseline" "$FUELCALC"; do
    [ -x "$program" ] || fail "$program is not built: run scripts/test (or cmake --build build) first"
done
start_display
export QT_QPA_PLATFORM=xcb

measure() { # OUTFILE PROGRAM [ARGS…]
    local out=$1
    shift
    "$BUILD/bench/mapwatch" "$@" >>"$out" || fail "mapwatch $*"
    sleep 0.2
}
# One warm-up each, so none pays for a cold font or page cache.
measure /dev/null "$FUELCALC"
measure /dev/null "$BUILD/bench/startup_form_baseline"
measure /dev/null "$BUILD/bench/startup_baseline"
for _ in $(seq "$RUNS"); do
    measure "$FIXTURE_TMP/app" "$FUELCALC"
    measure "$FIXTURE_TMP/form" "$BUILD/bench/startup_form_baseline"
    measure "$FIXTURE_TMP/bare" "$BUILD/bench/startup_baseline"
done

median() { # FILE COLUMN
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() { # NAME FILE
    printf '%-32s %9.1f ms %9.1f ms %9.1f ms %9.1f MB\n' "$1" \
        "$(median "$2" 3 | awk '{print $1 / 1000}')" "$(median "$2" 4 | awk '{print $1 / 1000}')" \
        "$(median "$2" 1 | awk '{print $1 / 1000}')" "$(median "$2" 2 | awk '{print $1 / 1024}')"
}
ratio() { # NAME FILE BASE-FILE
    local c
    for c in 3 4 1 2; do
        echo "$(median "$2" $c) $(median "$3" $c)"
    done | awk -v name="$1" '{r[NR] = $1 / $2} END {
        printf "%-32s %11.3fx %11.3fx %11.3fx %11.3fx\n", name, r[1], r[2], r[3], r[4] }'
}
printf '%d runs each, interleaved; medians. Processor time (all threads) when\n' "$RUNS"
printf 'the window is mapped and when drawn and idle (0.5 s later); wall time from\n'
printf 'exec until mapped; resident memory once idle.\n'
printf '%-32s %12s %12s %12s %12s\n' "" "cpu: mapped" "cpu: idle" "to mapped" "resident"
row fuelcalc "$FIXTURE_TMP/app"
row "same window from its form alone" "$FIXTURE_TMP/form"
row "bare Qt window" "$FIXTURE_TMP/bare"
ratio "fuelcalc / its form alone" "$FIXTURE_TMP/app" "$FIXTURE_TMP/form"
ratio "fuelcalc / bare Qt window" "$FIXTURE_TMP/app" "$FIXTURE_TMP/bare"
