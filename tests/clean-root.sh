#!/usr/bin/env bash
# Installs the .deb into a clean Debian 12 root (debootstrap, minbase, from
# the Debian mirror apt already uses here), runs the installed program there
# on an X display from outside, and checks that the window appears with its
# Chinese font and calculates. Downloads about 75 MB: .ci/run runs it after
# the README's test command. Usage: tests/clean-root.sh [BUILD-DIR]
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
FUELCALC_ROOT=$ROOT
. "$ROOT/scripts/deps.sh"
fuelcalc_need_packages debootstrap dpkg-dev file xvfb openbox xdotool xclip x11-utils iproute2 devscripts
. "$ROOT/tests/e2e/fixture.sh"

# The mirror apt uses for Debian itself, from deb822 or one-line sources.
mirror=$(awk '/^URIs:/ && $2 ~ /debian\/?$/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 ~ /^bookworm$/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || fail "no Debian mirror in apt's sources"

deb=$("$ROOT/packaging/make-deb.sh" "$BUILD" "$FIXTURE_TMP/deb") || fail "making the .deb"

CLEAN=$FIXTURE_TMP/root
echo "debootstrap --variant=minbase bookworm from $mirror" >&2
debootstrap --variant=minbase bookworm "$CLEAN" "$mirror" >"$FIXTURE_TMP/debootstrap.log" 2>&1 ||
    fail "debootstrap: $(tail -5 "$FIXTURE_TMP/debootstrap.log")"
cp "$deb" "$CLEAN/tmp/fuelcalc.deb"
chroot "$CLEAN" sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends /tmp/fuelcalc.deb' >"$FIXTURE_TMP/install.log" 2>&1 ||
    fail "apt-get install ./fuelcalc.deb in the clean root: $(tail -5 "$FIXTURE_TMP/install.log")"
[ -x "$CLEAN/usr/bin/fuelcalc" ] || fail "no /usr/bin/fuelcalc in the clean root"
# Built as Debian builds its packages (control-flow protection aside: see
# tests/packaging.sh).
hardening-check --quiet --nocfprotection "$CLEAN/usr/bin/fuelcalc" ||
    fail "hardening-check on the installed program"
# A font with the Chinese characters came with the package's dependencies.
chroot "$CLEAN" dpkg-query -W -f='${Status}\n' fonts-wqy-microhei | grep -q 'ok installed' ||
    fail "no Chinese font came with the package"

# The program in the clean root reaches this display through its abstract
# socket, which a chroot does not hide.
start_display
FUELCALC="chroot $CLEAN env -i DISPLAY=$DISPLAY HOME=/root LANG=C.UTF-8 /usr/bin/fuelcalc"
start_app_in_root() {
    # shellcheck disable=SC2086
    $FUELCALC >"$FIXTURE_TMP/app.out" 2>"$FIXTURE_TMP/app.err" &
    APP_PID=$!
    wait_for 60 find_window || fail "the installed calculator's window did not appear"
    WID=$(find_window)
    wait_for 10 sh -c "[ \"\$(xdotool getactivewindow)\" = $WID ]" ||
        fail "the calculator window did not get the focus"
}
start_app_in_root
calculate 7.5 300 500
expect_box 编辑框6 0.6
expect_box 编辑框5 8
if [ -n "${FUELCALC_SCREENSHOT:-}" ]; then
    import -window root "$FUELCALC_SCREENSHOT"
fi
echo "ok: clean-root install"
