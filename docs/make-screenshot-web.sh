#!/usr/bin/env bash
# Makes docs/screenshot-web.png: the web edition on a 360 CSS px phone
# screen (at device pixel ratio 2) after 7.5 / 300 / 500, in headless
# Chromium with the web tests' faces. Usage: docs/make-screenshot-web.sh
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FUELCALC_ROOT=$ROOT
. "$ROOT/scripts/deps.sh"
fuelcalc_web_test_tools
site=$("$ROOT/scripts/package-web" 2>/dev/null | tail -n1) || exit 1
node "$ROOT/docs/screenshot-web.mjs" "$site" "$ROOT/docs/screenshot-web.png"
