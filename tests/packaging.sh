#!/usr/bin/env bash
# What `cmake --install` puts in place validates, and fits together: the
# desktop entry names the installed program and icon, the AppStream metainfo
# launches the installed desktop entry. The Debian package's own checks are
# in tests/debian-package.sh. Usage: packaging.sh BUILD-DIR
set -u
# Under umask 002, as a desktop user's shell may have it: the install must not care.
umask 002
BUILD=$1
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$BUILD" --prefix "$TMP/usr" >/dev/null || fail "cmake --install"
root=$TMP/usr/share
desktop=$(ls "$root"/applications/*.desktop)
metainfo=$(ls "$root"/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate"

# appstream_messages FILE: the tags appstreamcli validate --pedantic reports,
# one a line ("url-homepage-missing"), and whether it passed.
appstream_messages() {
    appstreamcli validate --pedantic --no-net "$1" >"$TMP/appstream.log" 2>&1
    local status=$?
    sed -nE 's/^[EWIP]: [^ ]+ ([a-z0-9-]+).*/\1/p' "$TMP/appstream.log" | sort -u
    return $status
}
# The developer is <developer id=…><name>, as AppStream 1.0 wants it; the
# AppStream 0.16 of Debian 12 predates the tag, and says only that it does
# not know it (an informational message: its validation passes).
version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
older_validator_tag=
dpkg --compare-versions "$version" lt 1.0 && older_validator_tag=unknown-tag
# expect_appstream FILE: valid, and nothing said of it but that.
expect_appstream() {
    local messages tag
    messages=$(appstream_messages "$1") || fail "appstreamcli validate: $(cat "$TMP/appstream.log")"
    for tag in $messages; do
        [ "$tag" = "$older_validator_tag" ] ||
            fail "appstreamcli $version on $(basename "$1"): $(cat "$TMP/appstream.log")"
    done
}

# The publishing settings are placeholders until the project is published
# (README, "Publishing"), in the domains reserved for examples, so that no
# one else's host is named: the metainfo as built validates with them...
grep -q '<url type="homepage">https://fuelcalc.example/</url>' "$metainfo" ||
    fail "the homepage is not the placeholder: $(grep homepage "$metainfo")"
expect_appstream "$metainfo"
# ...and so does one with every publishing setting given, the optional
# screenshot too.
cmake -DOUTPUT="$TMP/published.metainfo.xml" -DFUELCALC_APP_ID=net.example.fuelcalc \
    -DFUELCALC_DEVELOPER_ID=net.example -DFUELCALC_DEVELOPER_NAME="fuelcalc contributors" \
    -DPROJECT_VERSION=1.0.0 -DFUELCALC_HOMEPAGE=https://fuelcalc.example/ \
    -DFUELCALC_SCREENSHOT_URL=https://fuelcalc.example/screenshot.png \
    -P "$SOURCE/packaging/metainfo.cmake" || fail "writing the published metainfo"
expect_appstream "$TMP/published.metainfo.xml"

exec_name=$(sed -n 's/^Exec=//p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$TMP/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in bin/"
file "$root/icons/hicolor/32x32/apps/$icon_name.png" | grep -q '32 x 32, 8-bit/color RGBA' ||
    fail "Icon=$icon_name has no 32x32 RGBA PNG in hicolor"
[ -f "$root/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no scalable icon"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ "$launchable" = "$(basename "$desktop")" ] || fail "metainfo launches $launchable, not $(basename "$desktop")"
grep -qx 'Name=Fuel Consumption Calculator' "$desktop" || fail "desktop entry Name"
grep -qx 'Name\[zh_CN\]=百公里耗油计算器' "$desktop" || fail "desktop entry Name[zh_CN]"
grep -qx 'Categories=Utility;' "$desktop" || fail "desktop entry Categories"
grep -qx "StartupWMClass=fuelcalc" "$desktop" || fail "desktop entry StartupWMClass"
# A window of its own, no terminal opened beside it.
[ "$(grep '^Terminal=' "$desktop")" = Terminal=false ] || fail "desktop entry $(grep '^Terminal' "$desktop")"
# What a software centre shows Chinese users: the Chinese name and summary.
python3 - "$metainfo" <<'PY' || fail "the metainfo's Chinese name or summary"
import sys, xml.etree.ElementTree as ET
lang = "{http://www.w3.org/XML/1998/namespace}lang"
component = ET.parse(sys.argv[1]).getroot()
chinese = {e.tag: e.text for e in component if e.get(lang) == "zh-CN"}
expected = {"name": "百公里耗油计算器", "summary": "按加满法算出每公里油费和百公里油耗"}
for tag, text in expected.items():
    if chinese.get(tag) != text:
        sys.exit(f"zh-CN {tag}: {chinese.get(tag)!r}, not {text!r}")
PY
for page in man/man1/fuelcalc.1 man/zh_CN/man1/fuelcalc.1; do
    [ -f "$root/$page" ] || fail "no share/$page"
done

# Nothing that is installed names a host the project does not hold.
if grep -rlI 'fuelcalc\.net' "$TMP/usr"; then
    fail "the installed files name fuelcalc.net"
fi
echo "ok: packaging"
