#!/usr/bin/env bash
# The README's first command as a new user runs it: scripts/run in a fresh
# clone of the committed tree installs what the program needs, builds the
# calculator and nothing else (no tests, no benchmarks, so no doctest), and
# starts it. There is no display here, so the program says that it cannot
# open one: that it says so in Chinese shows that the program built is the
# one that ran. The program built is hardened. Then scripts/run --web, as
# the README offers it: it serves the web edition on 127.0.0.1, and what it
# serves is the page and its WebAssembly core.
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

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
FUELCALC_WEB_PORT=$port setsid scripts/run --web >"$CLONE/web.out" 2>"$CLONE/web.err" &
web=$!
trap 'kill -- -$web 2>/dev/null; rm -rf "$CLONE"' EXIT
fetch() { python3 -c 'import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen(sys.argv[1], timeout=5).read())' "$1"; }
for _ in $(seq 300); do
    fetch "http://127.0.0.1:$port/" >"$CLONE/index.html" 2>/dev/null && break
    kill -0 $web 2>/dev/null || fail "scripts/run --web stopped: $(tail -5 "$CLONE/web.err")"
    sleep 1
done
grep -q "http://127.0.0.1:$port/" "$CLONE/web.out" || fail "scripts/run --web did not say where: $(cat "$CLONE/web.out")"
grep -q '<title>百公里耗油计算器</title>' "$CLONE/index.html" || fail "scripts/run --web served no page"
fetch "http://127.0.0.1:$port/fuelcalc-core.wasm" | head -c 4 | od -An -c | grep -q 'a   s   m' ||
    fail "scripts/run --web served no WebAssembly"
[ "$(ls build-web/site | tr '\n' ' ')" = "fuelcalc-192.png fuelcalc-512.png fuelcalc-core.wasm fuelcalc-maskable-512.png index.html main.js manifest.webmanifest style.css sw.js " ] ||
    fail "the site holds $(ls build-web/site)"
echo "ok: scripts/run in a fresh clone built only the program, hardened, and started it; scripts/run --web served the web edition"
