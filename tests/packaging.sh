#!/usr/bin/env bash
# The installed files validate, the .deb puts them where the desktop entry
# says, and lintian finds nothing to say about it. Usage: packaging.sh BUILD-DIR
set -u
# Under umask 002, as a desktop user's shell may have it: the .deb must not care.
umask 002
BUILD=$1
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$BUILD" --prefix "$TMP/install" >/dev/null || fail "cmake --install"
desktop=$(ls "$TMP"/install/share/applications/*.desktop)
metainfo=$(ls "$TMP"/install/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net "$metainfo" >"$TMP/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$TMP/appstream.log")"
grep -v 'Validation was successful' "$TMP/appstream.log" | grep -q . &&
    fail "appstreamcli validate --pedantic: $(cat "$TMP/appstream.log")"

deb=$("$(dirname "$0")/../packaging/make-deb.sh" "$BUILD" "$TMP/deb") || fail "making the .deb"
dpkg-deb -x "$deb" "$TMP/root" || fail "dpkg-deb -x"

root=$TMP/root/usr/share
entry=$root/applications/$(basename "$desktop")
[ -f "$entry" ] || fail "no desktop entry in the package"
exec_name=$(sed -n 's/^Exec=//p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[ -x "$TMP/root/usr/bin/$exec_name" ] || fail "Exec=$exec_name is not in /usr/bin"
file "$root/icons/hicolor/32x32/apps/$icon_name.png" | grep -q '32 x 32, 8-bit/color RGBA' ||
    fail "Icon=$icon_name has no 32x32 RGBA PNG in hicolor"
[ -f "$root/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "no scalable icon"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
    "$root/metainfo/$(basename "$metainfo")")
[ -f "$root/applications/$launchable" ] || fail "metainfo launches $launchable, not in the package"
grep -qx 'Name=Fuel Consumption Calculator' "$entry" || fail "desktop entry Name"
grep -qx 'Name\[zh_CN\]=百公里耗油计算器' "$entry" || fail "desktop entry Name[zh_CN]"
grep -qx 'Categories=Utility;' "$entry" || fail "desktop entry Categories"
grep -qx "StartupWMClass=fuelcalc" "$entry" || fail "desktop entry StartupWMClass"

# What the package needs and only that: the Qt libraries (found by
# dpkg-shlibdeps), a Chinese font; the Wayland plugin recommended.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-wqy-microhei; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
! grep -q qt6-qpa-plugins <<<"$depends" || fail "Depends names qt6-qpa-plugins: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

# Licence, changelog and manual pages where Debian wants them.
for file in doc/fuelcalc/copyright doc/fuelcalc/changelog.gz man/man1/fuelcalc.1.gz \
    man/zh_CN/man1/fuelcalc.1.gz; do
    [ -f "$root/$file" ] || fail "no /usr/share/$file in the package"
done
grep -qx 'License: Expat' "$root/doc/fuelcalc/copyright" || fail "copyright names no licence"

# Nothing that ships names a host the project does not hold.
if grep -rlI 'fuelcalc\.net' "$TMP/root"; then
    fail "the package names fuelcalc.net"
fi

# Built as Debian builds its packages. Control-flow protection is not asked:
# Debian 12's own start-up files (crt1.o, crti.o) lack its mark, so no
# program linked there can carry it, though ours is compiled for it.
hardening-check --quiet --nocfprotection "$TMP/root/usr/bin/fuelcalc" >"$TMP/hardening.log" 2>&1 ||
    fail "hardening-check: $(cat "$TMP/hardening.log")"

lintian -E -I --pedantic "$deb" >"$TMP/lintian.log" 2>&1
grep -v 'running with root privileges' "$TMP/lintian.log" | grep -q . &&
    fail "lintian: $(cat "$TMP/lintian.log")"
echo "ok: packaging"
