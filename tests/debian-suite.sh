#!/usr/bin/env bash
# The README's test command as a new user on another Debian release runs it:
# a fresh clone of the committed tree in a clean root of RELEASE (trixie, the
# default) made with debootstrap, with only git there to clone it, and
# scripts/test, which installs every package it needs itself, run as root.
# Downloads about 1 GB. Usage: tests/debian-suite.sh [RELEASE]
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RELEASE=${1:-trixie}
FUELCALC_ROOT=$ROOT
. "$ROOT/scripts/deps.sh"
fuelcalc_need_packages debootstrap git
. "$ROOT/tests/debian-root.sh"
WORK=$(mktemp -d)
# The root's mounts go before its files do.
trap 'debian_root_cleanup; rm -rf --one-file-system "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

debian_root_make "$RELEASE" "$WORK/root" || fail "making a clean $RELEASE root"
debian_root_run "$WORK/root" apt-get install -y -q git ca-certificates >"$WORK/git.log" 2>&1 ||
    fail "installing git: $(tail -5 "$WORK/git.log")"
git clone -q "$ROOT" "$WORK/root/fuelcalc" || fail "git clone"
echo "== scripts/test in a clean $RELEASE root" >&2
debian_root_run "$WORK/root" sh -c 'cd /fuelcalc && scripts/test' >"$WORK/test.log" 2>&1
status=$?
# What the tests said, without apt's and the build's chatter.
grep -E '^(== |[0-9]+% tests|Total Test| *[0-9]+ - |.*\*\*\*|FAIL)' "$WORK/test.log"
if [ $status != 0 ]; then
    # The whole log where it outlives the root, and its telling lines here.
    mkdir -p "$ROOT/build-logs"
    cp "$WORK/test.log" "$ROOT/build-logs/debian-suite-$RELEASE.log"
    fail "scripts/test in a clean $RELEASE root: $(grep -E '^FAIL|\*\*\*|CMake Error|npm (ERR|error)|^E: |error:' "$WORK/test.log" | tail -20)
(the whole log: build-logs/debian-suite-$RELEASE.log)"
fi
echo "ok: scripts/test in a clean $RELEASE root"
