#!/usr/bin/env bash
# Two builds of the committed tree give byte-identical artifacts: the .deb,
# and for 32- and 64-bit Windows the exe, the zip and the installer. The two
# builds differ in their folder (and its depth), their clock (a day apart),
# their umask (022 and 002), LANG and TZ. On a difference, diffoscope says
# what differs, and the test fails. About four minutes on two cores.
# Usage: tests/reproducible.sh
set -u
FUELCALC_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$FUELCALC_ROOT/scripts/deps.sh"
fuelcalc_need_packages "${FUELCALC_RUN_PACKAGES[@]}" dpkg-dev file git faketime diffoscope-minimal \
    g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 nsis
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# build FOLDER UMASK LANG TZ CLOCK-OFFSET: the artifacts land in FOLDER.out/.
build() {
    local folder=$1
    mkdir -p "$(dirname "$folder")" "$folder.out"
    git clone -q "$FUELCALC_ROOT" "$folder" || fail "git clone"
    (
        cd "$folder" || exit 1
        umask "$2"
        export LANG=$3 LC_ALL=$3 TZ=$4
        unset SOURCE_DATE_EPOCH # each build takes it from the commit
        faketime -f "$5" scripts/package >/dev/null &&
            faketime -f "$5" scripts/package-windows >/dev/null
    ) || fail "the build in $folder failed"
    cp "$folder"/build/fuelcalc_*.deb "$folder".out/ &&
        cp "$folder"/build-windows-{i686,x86_64}/{fuelcalc.exe,fuelcalc-*-windows-*.zip,fuelcalc-*-windows-*-setup.exe} \
            "$folder".out/ 2>/dev/null
    for arch in i686 x86_64; do
        cp "$folder/build-windows-$arch/fuelcalc.exe" "$folder.out/fuelcalc-$arch.exe" || fail "no exe"
    done
}
build "$WORK/a" 022 C.UTF-8 UTC +0d
build "$WORK/b/one/level/deeper" 002 zh_CN.UTF-8 Asia/Shanghai +1d

status=0
count=0
for first in "$WORK"/a.out/*; do
    name=$(basename "$first")
    [ "$name" = fuelcalc.exe ] && continue
    second="$WORK/b/one/level/deeper.out/$name"
    count=$((count + 1))
    if ! cmp -s "$first" "$second"; then
        echo "FAIL: $name differs between the two builds:" >&2
        diffoscope --text - "$first" "$second" >&2
        status=1
    fi
done
[ "$count" = 7 ] || fail "expected 7 artifacts, found $count: $(ls "$WORK"/a.out)"
[ $status = 0 ] && echo "ok: 7 artifacts built twice, byte for byte the same"
exit $status
