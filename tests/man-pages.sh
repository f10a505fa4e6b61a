#!/usr/bin/env bash
# The manual pages as man shows them: each names what the toolkit reads from
# the environment, and the Chinese one has no stray space where its source
# breaks a line (between two Han characters, or after full-width
# punctuation). Their EXIT STATUS is what the program does: 1 when it
# cannot open a display (checked here on the built program), 0 when its
# window is closed (the end-to-end tests close it with Esc and check 0).
# Usage: man-pages.sh SOURCE-DIR PROGRAM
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
# section PAGE HEADING: the section's text, joined into one line.
section() {
    awk -v heading="$2" '/^[^ ]/ { on = ($0 == heading); next } on' <<<"$1" | tr -s ' \n' ' ' |
        sed 's/^ //; s/ $//'
}
[ "$(section "$english" 'EXIT STATUS')" = "0 when the window is closed; 1 when no display can be opened." ] ||
    fail "fuelcalc.1's EXIT STATUS: $(section "$english" 'EXIT STATUS')"
[ "$(section "$chinese" '退出状态')" = "关闭窗口时为 0；无法打开图形显示时为 1。" ] ||
    fail "zh_CN/fuelcalc.1's 退出状态: $(section "$chinese" '退出状态')"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$2" >/dev/null 2>&1
status=$?
[ $status = 1 ] || fail "with no display the program exits $status, not 1 as the pages say"
echo "ok: manual pages"
