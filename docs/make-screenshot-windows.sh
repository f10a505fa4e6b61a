#!/usr/bin/env bash
# Makes docs/screenshot-windows.png: the Windows program under Wine after
# 7.5 / 300 / 500, on the same Xvfb and openbox set-up as the tests, in the
# zh_CN.UTF-8 locale (a Chinese Windows), cropped to the window and its frame.
# Usage: docs/make-screenshot-windows.sh [path-to-fuelcalc.exe]
# (scripts/test or scripts/package-windows builds the exe first).
# docs/screenshot-windows-high-contrast.png comes from the Windows test of a
# dark high-contrast scheme; in build-windows-x86_64:
#   SCREENSHOT_TO=$PWD/../docs/screenshot-windows-high-contrast.png \
#       ctest -R 'wine|win32.dark_high_contrast'
# and docs/screenshot-windows-en_US.png from the test on an English Windows:
#   SCREENSHOT_TO=$PWD/../docs/screenshot-windows-en_US.png ctest -R en_US
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FUELCALC=${1:-$ROOT/build-windows-x86_64/fuelcalc.exe}
. "$ROOT/tests/e2e/fixture.sh"
[ -f "$FUELCALC" ] || fail "$FUELCALC is not built"

export WINEPREFIX=$FIXTURE_TMP/prefix WINEDEBUG=-all LC_ALL=zh_CN.UTF-8 LOCPATH=$FIXTURE_TMP/locale
start_display
"$ROOT/tests/win32/wineprefix.sh" start || fail "no Wine prefix"
trap 'xdotool keyup Escape 2>/dev/null; wineserver -k; fixture_cleanup' EXIT
APP_LAUNCHER=wine
start_app
calculate 7.5 300 500
sleep 1 # the figures written and drawn after the last click

screenshot_window "$ROOT/docs/screenshot-windows.png"
