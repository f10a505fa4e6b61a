#!/usr/bin/env bash
# Sets up what the Windows tests run in, once per build: a private Wine
# prefix ($WINEPREFIX) and the locale $LC_ALL (in $LOCPATH). Under
# zh_CN.UTF-8 Wine takes code page 936 and a Chinese UI font, as on a Chinese
# Windows; under en_US.UTF-8 code page 1252 and a UI font with no Chinese, as
# on an English one.
# Usage: wineprefix.sh start | stop
set -u
fail() {
    echo "wineprefix.sh: $* failed" >&2
    exit 1
}
case ${1:-start} in
start)
    if [ ! -f "$LOCPATH/$LC_ALL/LC_CTYPE" ]; then
        mkdir -p "$LOCPATH"
        localedef -i "${LC_ALL%%.*}" -f UTF-8 "$LOCPATH/$LC_ALL" || fail "localedef $LC_ALL"
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        timeout 240 env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1 ||
            fail "wineboot --init"
        # No menu entries or file associations on the host: in a new prefix
        # winemenubuilder also holds up the first program's window.
        timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY wine reg add 'HKCU\Software\Wine\DllOverrides' \
            /v winemenubuilder.exe /d '' /f >/dev/null 2>&1 || fail "switching winemenubuilder off"
        timeout 60 wineserver -w
    fi
    # One wineserver for all the tests, kept for ten minutes after the last
    # program (wine.stop ends it): starting it for each costs seconds, and
    # on a loaded machine a test that started it afresh, with the prefix's
    # services, could wait long for its window. It detaches once ready,
    # with no hold on the test's output. One left from wineboot or an earlier
    # run of the tests is stopped first.
    timeout 30 wineserver -k 2>/dev/null
    timeout 60 wineserver -w
    timeout 30 wineserver -p600 </dev/null >/dev/null 2>&1 || fail "wineserver -p600"
    # The prefix's background services start with the first program and
    # live as long as the wineserver: started here, they hold no test's
    # output open (CTest would wait for them).
    timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    timeout 30 wineserver -k 2>/dev/null
    exit 0
    ;;
esac
