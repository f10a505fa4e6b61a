#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine: time from exec to the
# window being mapped, and resident memory once it is shown, for fuelcalc.exe
# and for a bare Win32 window built the same way, interleaved A B A B … on
# Xvfb with openbox, in a warm Wine prefix with a persistent wineserver.
# Usage: bench/startup-windows.sh [ARCH] [RUNS-EACH]  (x86_64 and 15 by default)
# Needs build/ (for mapwatch) and build-windows-ARCH (scripts/test makes both).
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
ARCH=${1:-x86_64}
RUNS=${2:-15}
WINBUILD=$ROOT/build-windows-$ARCH
MAPWATCH=$ROOT/build/bench/mapwatch
. "$ROOT/tests/e2e/fixture.sh"

for program in "$MAPWATCH" "$WINBUILD/fuelcalc.exe" "$WINBUILD/bench/win32/startup_baseline.exe"; do
    [ -e "$program" ] || fail "$program is not built: run scripts/test first"
done
export WINEPREFIX=$FIXTURE_TMP/prefix WINEDEBUG=-all LC_ALL=zh_CN.UTF-8 LOCPATH=$FIXTURE_TMP/locale
"$ROOT/tests/win32/wineprefix.sh" start || fail "no Wine prefix"
start_display
trap 'wineserver -k; fixture_cleanup' EXIT

measure() { # OUTFILE EXE
    "$MAPWATCH" "$(command -v wine)" "$2" >>"$1" || fail "mapwatch $2"
    wait_for 10 sh -c "! pgrep -f '(fuelcalc|startup_baseline)\\.exe'"
}
# Warm-up: the prefix's first programs and the font caches.
measure /dev/null "$WINBUILD/fuelcalc.exe"
measure /dev/null "$WINBUILD/bench/win32/startup_baseline.exe"
for _ in $(seq "$RUNS"); do
    measure "$FIXTURE_TMP/app" "$WINBUILD/fuelcalc.exe"
    measure "$FIXTURE_TMP/baseline" "$WINBUILD/bench/win32/startup_baseline.exe"
done

median() { # FILE COLUMN
    sort -n -k"$2","$2" "$1" | awk -v c="$2" '{v[NR]=$c} END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v at="$(median "$FIXTURE_TMP/app" 1)" -v bt="$(median "$FIXTURE_TMP/baseline" 1)" \
    -v am="$(median "$FIXTURE_TMP/app" 2)" -v bm="$(median "$FIXTURE_TMP/baseline" 2)" \
    -v n="$RUNS" -v arch="$ARCH" \
    -v size="$(stat -c %s "$WINBUILD/fuelcalc.exe")" 'BEGIN {
    printf "%s, %d runs each, interleaved; medians\n", arch, n
    printf "%-28s %12s %12s\n", "", "to mapped", "resident"
    printf "%-28s %9.1f ms %9.1f MB\n", "fuelcalc.exe", at / 1000, am / 1024
    printf "%-28s %9.1f ms %9.1f MB\n", "baseline: bare Win32 window", bt / 1000, bm / 1024
    printf "%-28s %11.3fx %11.3fx\n", "ratio", at / bt, am / bm
    printf "fuelcalc.exe: %d bytes\n", size
}'
