#!/usr/bin/env bash
# The Debian package, as a distribution builds and tests it, on one Debian
# release (bookworm, the default, or trixie), each step in a clean root made
# with debootstrap:
#  1. the source package of the committed tree builds with dpkg-buildpackage
#     where only build-essential and its Build-Depends are installed, and
#     runs the unit tests as it builds;
#  2. lintian -E -I --pedantic says nothing of the source or the .deb;
#  3. the .deb holds what a desktop needs and is hardened;
#  4. it installs into a clean root with apt, with its Chinese font, and the
#     installed program, with only what it depends on, loads its X11 plugin,
#     opens on this machine's display and calculates;
#  5. autopkgtest runs debian/tests on that root: the program opens on a
#     display there and calculates.
# Downloads about 400 MB. Usage: tests/debian-package.sh [RELEASE]
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RELEASE=${1:-bookworm}
FUELCALC_ROOT=$ROOT
. "$ROOT/scripts/deps.sh"
fuelcalc_need_packages debootstrap dpkg-dev git file xvfb openbox xdotool xclip x11-utils iproute2 devscripts
. "$ROOT/tests/e2e/fixture.sh"
. "$ROOT/tests/debian-root.sh"
# The roots' mounts go before their files do.
trap 'debian_root_cleanup; fixture_cleanup' EXIT
log() { echo "== $RELEASE: $*" >&2; }

version=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Version) || fail "debian/changelog"
arch=$(dpkg --print-architecture)
BASE=$FIXTURE_TMP/clean
debian_root_make "$RELEASE" "$BASE" || fail "making a clean $RELEASE root"

# 1. The build, in a copy of the clean root.
log "dpkg-buildpackage with only the Build-Depends installed"
BUILDER=$FIXTURE_TMP/builder
cp -ax "$BASE" "$BUILDER" || fail "copying the clean root"
mkdir -p "$BUILDER/build/fuelcalc-$version"
git -C "$ROOT" archive HEAD | tar -x -C "$BUILDER/build/fuelcalc-$version" || fail "git archive"
debian_root_run "$BUILDER" sh -c "apt-get install -y -q build-essential dpkg-dev &&
    cd /build/fuelcalc-$version && apt-get build-dep -y -q ./" >"$FIXTURE_TMP/build-dep.log" 2>&1 ||
    fail "installing the Build-Depends: $(tail -5 "$FIXTURE_TMP/build-dep.log")"
debian_root_run "$BUILDER" sh -c "cd /build/fuelcalc-$version &&
    DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -us -uc" >"$FIXTURE_TMP/build.log" 2>&1 ||
    fail "dpkg-buildpackage in a clean $RELEASE root: $(tail -30 "$FIXTURE_TMP/build.log")"
grep -E ':[0-9]+:([0-9]+:)? warning:' "$FIXTURE_TMP/build.log" &&
    fail "the build in a clean $RELEASE root has warnings"
deb=$BUILDER/build/fuelcalc_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$BUILDER/build")"
# The build ran the unit tests (dh_auto_test), the core's and the window's,
# and they passed.
for test in core tst_calculatorwindow tst_calculatorwindow.zh_CN; do
    grep -qE "Test +#[0-9]+: $test \.+ +Passed" "$FIXTURE_TMP/build.log" ||
        fail "the package's build did not run and pass the unit test $test"
done
grep -q '100% tests passed, 0 tests failed' "$FIXTURE_TMP/build.log" ||
    fail "the package's build did not pass its tests"

# 2. lintian, installed only now that the build is done.
log "lintian -E -I --pedantic"
debian_root_run "$BUILDER" apt-get install -y -q lintian >"$FIXTURE_TMP/lintian-install.log" 2>&1 ||
    fail "installing lintian: $(tail -5 "$FIXTURE_TMP/lintian-install.log")"
debian_root_run "$BUILDER" lintian -E -I --pedantic "/build/fuelcalc_${version}_$arch.changes" \
    >"$FIXTURE_TMP/lintian.log" 2>&1
# The package follows the Debian Policy of Debian's stable release (its
# Standards-Version); the lintian of an older release, which knows no policy
# that new, says so, and only that is allowed of it.
standards=$(sed -n 's/^Standards-Version: //p' "$ROOT/debian/control")
known=$(grep -o '"version" *: *"[0-9.]*"' "$BUILDER/usr/share/lintian/data/debian-policy/releases.json" |
    grep -o '[0-9][0-9.]*' | sort -V | tail -n1 | sed 's/^\([0-9]*[.][0-9]*[.][0-9]*\)[.]0$/\1/')
older_lintian=
dpkg --compare-versions "$known" lt "$standards" &&
    older_lintian="W: fuelcalc source: newer-standards-version $standards (current is $known)"
grep -v 'running with root privileges' "$FIXTURE_TMP/lintian.log" | grep -vxF -e "$older_lintian" |
    grep -q . && fail "lintian on $RELEASE: $(cat "$FIXTURE_TMP/lintian.log")"

# 3. What the .deb holds.
log "the .deb's contents"
dpkg-deb -x "$deb" "$FIXTURE_TMP/deb" || fail "dpkg-deb -x"
share=$FIXTURE_TMP/deb/usr/share
entry=$(ls "$share"/applications/*.desktop) || fail "no desktop entry in the package"
[ -x "$FIXTURE_TMP/deb/usr/bin/$(sed -n 's/^Exec=//p' "$entry")" ] || fail "Exec= names no program"
icon=$(sed -n 's/^Icon=//p' "$entry")
for file in "icons/hicolor/32x32/apps/$icon.png" "icons/hicolor/scalable/apps/$icon.svg" \
    metainfo/"$(basename "$entry" .desktop)".metainfo.xml doc/fuelcalc/copyright \
    doc/fuelcalc/changelog.gz man/man1/fuelcalc.1.gz man/zh_CN/man1/fuelcalc.1.gz; do
    [ -f "$share/$file" ] || fail "no /usr/share/$file in the package"
done
# What the package needs and only that: the Qt libraries (found by
# dpkg-shlibdeps), a Chinese font, which is loaded at run time; the Wayland
# plugin recommended.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-wqy-microhei; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
! grep -q qt6-qpa-plugins <<<"$depends" || fail "Depends names qt6-qpa-plugins: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
# Built as Debian builds its packages. Control-flow protection is not asked:
# Debian 12's own start-up files (crt1.o, crti.o) lack its mark, so no
# program linked there can carry it, though ours is compiled for it.
hardening-check --quiet --nocfprotection "$FIXTURE_TMP/deb/usr/bin/fuelcalc" ||
    fail "hardening-check on the packaged program"

# 4. Installed into a clean root, the program opens here and calculates.
log "apt-get install ./$(basename "$deb") in a clean root"
cp "$deb" "$BASE/tmp/" || fail "copying the .deb"
debian_root_run "$BASE" apt-get install -y -q "/tmp/$(basename "$deb")" >"$FIXTURE_TMP/install.log" 2>&1 ||
    fail "apt-get install in the clean root: $(tail -5 "$FIXTURE_TMP/install.log")"
[ -x "$BASE/usr/bin/fuelcalc" ] || fail "no /usr/bin/fuelcalc in the clean root"
debian_root_run "$BASE" dpkg-query -W -f='${Status}\n' fonts-wqy-microhei | grep -q 'ok installed' ||
    fail "no Chinese font came with the package"
# With nothing but what the package depends on, the installed program loads
# Qt's X11 plugin and every library behind it, and stops only for want of a
# display, saying so.
debian_root_run "$BASE" env QT_QPA_PLATFORM=xcb /usr/bin/fuelcalc >"$FIXTURE_TMP/nodisplay.log" 2>&1
status=$?
[ "$status" = 1 ] || fail "the installed program exited $status with no display: $(tail -5 "$FIXTURE_TMP/nodisplay.log")"
# Only the loaded plugin says it could not connect.
! grep -qiE 'cannot load library|error while loading shared libraries' "$FIXTURE_TMP/nodisplay.log" &&
    grep -q '^qt.qpa.xcb: could not connect to display' "$FIXTURE_TMP/nodisplay.log" &&
    grep -q '无法打开图形显示' "$FIXTURE_TMP/nodisplay.log" ||
    fail "the installed program did not stop for want of a display alone: $(cat "$FIXTURE_TMP/nodisplay.log")"
# Given a display, the same program opens its window there and calculates:
# this machine's display, which it reaches through the display's abstract
# socket (a chroot does not hide it), in a plain environment: no session bus,
# no runtime folder.
start_display
APP_LAUNCHER="chroot $BASE env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY=$DISPLAY QT_QPA_PLATFORM=xcb"
FUELCALC=/usr/bin/fuelcalc
debian_root_mount "$BASE" || fail "mounting /proc, /sys and /dev in the clean root"
start_app
calculate 7.5 300 500
expect_box 编辑框6 0.6
expect_box 编辑框5 8
key Escape
wait_for_exit
[ "$APP_STATUS" = 0 ] || fail "the installed program exited $APP_STATUS after Esc"

# 5. autopkgtest, on the root the package is installed in.
log "autopkgtest"
mkdir -p "$BASE/build"
cp -a "$BUILDER/build/." "$BASE/build/" || fail "copying the source and binary packages"
debian_root_run "$BASE" apt-get install -y -q autopkgtest >"$FIXTURE_TMP/autopkgtest-install.log" 2>&1 ||
    fail "installing autopkgtest: $(tail -5 "$FIXTURE_TMP/autopkgtest-install.log")"
debian_root_run "$BASE" autopkgtest "/build/fuelcalc_${version}_$arch.deb" "/build/fuelcalc_$version.dsc" \
    -- null >"$FIXTURE_TMP/autopkgtest.log" 2>&1 ||
    fail "autopkgtest on $RELEASE: $(tail -40 "$FIXTURE_TMP/autopkgtest.log")"
grep -qE '^installed-program +PASS' "$FIXTURE_TMP/autopkgtest.log" ||
    fail "autopkgtest did not pass installed-program: $(tail -20 "$FIXTURE_TMP/autopkgtest.log")"
echo "ok: the Debian package on $RELEASE: built in a clean root, lintian-clean, installed, autopkgtest passed"
