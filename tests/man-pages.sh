#!/usr/bin/env bash
# The manual pages as man shows them: each names what the toolkit reads from
# the environment, and the Chinese one has no stray space where its source
# breaks a line (between two Han characters, or after full-width
# punctuation). Usage: man-pages.sh SOURCE-DIR
set -u
MAN=$1/packaging/man
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
render() {
    LANG=C.UTF-8 MANWIDTH=80 man -l "$1" 2>/dev/null
}
english=$(render "$MAN/fuelcalc.1") || fail "man cannot show fuelcalc.1"
chinese=$(render "$MAN/zh_CN/fuelcalc.1") || fail "man cannot show zh_CN/fuelcalc.1"
for variable in DISPLAY WAYLAND_DISPLAY LANG QT_SCALE_FACTOR QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS; do
    grep -q "$variable" <<<"$english" || fail "fuelcalc.1 does not name $variable"
    grep -q "$variable" <<<"$chinese" || fail "zh_CN/fuelcalc.1 does not name $variable"
done
grep -q '^ENVIRONMENT$' <<<"$english" || fail "fuelcalc.1 has no ENVIRONMENT section"
grep -q '^环境$' <<<"$chinese" || fail "zh_CN/fuelcalc.1 has no 环境 section"
stray=$(grep -nP '\p{Han} +\p{Han}|[，。：；、（）！？] ' <<<"$chinese")
[ -z "$stray" ] || fail "stray spaces in the Chinese page:
$stray"
echo "ok: manual pages"
