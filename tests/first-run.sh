#!/usr/bin/env bash
# The README's first command as a new user runs it: scripts/run in a fresh
# clone of the committed tree installs what the program needs, builds the
# calculator and nothing else (no tests, no benchmarks, so no doctest), and
# starts it. There is no display here, so the program says that it cannot
# open one: that it says so in Chinese shows that the program built is the
# one that ran. The program built is hardened.
# Usage: tests/first-run.sh
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FUELCALC_ROOT=$ROOT
. "$ROOT/scripts/deps.sh"
fuelcalc_need_packages git devscripts
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
CLONE=$(mktemp -d)
trap 'rm -rf "$CLONE"' EXIT

git clone -q "$ROOT" "$CLONE/fuelcalc" || fail "git clone"
cd "$CLONE/fuelcalc" || fail "no clone"
doctest_before=$(dpkg-query -W -f='${db:Status-Status}' doctest-dev 2>/dev/null)
env -u DISPLAY -u WAYLAND_DISPLAY scripts/run >"$CLONE/run.out" 2>"$CLONE/run.err"
status=$?
[ "$status" = 1 ] || fail "scripts/run exited $status: $(tail -5 "$CLONE/run.err")"
grep -q '无法打开图形显示' "$CLONE/run.err" || fail "the program did not start: $(tail -5 "$CLONE/run.err")"

# Only the program was configured and built.
grep -qx 'BUILD_TESTING:BOOL=OFF' build/CMakeCache.txt || fail "the tests were configured"
! grep -qi doctest build/CMakeCache.txt || fail "the configure looked for doctest"
[ "$(dpkg-query -W -f='${db:Status-Status}' doctest-dev 2>/dev/null)" = "$doctest_before" ] ||
    fail "scripts/run installed doctest"
# The program, and the tool that compiles its window icon in.
built=$(find build -path build/CMakeFiles -prune -o -type f -perm -u+x -print |
    xargs -r file | grep ELF | cut -d: -f1 | sort | tr '\n' ' ')
[ "$built" = "build/app/qt/embedicon build/fuelcalc " ] ||
    fail "scripts/run built more than the program: $built"

# Debian 12's start files lack the control-flow property, so the linker
# cannot mark any program there; every object of ours has it (tests/hardening.sh).
hardening-check --quiet --nocfprotection build/fuelcalc || fail "hardening-check on the program"
echo "ok: scripts/run in a fresh clone built only the program, hardened, and started it"
