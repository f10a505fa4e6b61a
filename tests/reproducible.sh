#!/usr/bin/env bash
# Two releases (scripts/release) of the committed tree give byte-identical
# artifacts: the Debian source package and the .deb, for 32- and 64-bit
# Windows the exe, the zip and the installer, the web edition's zip (and so
# its WebAssembly module), and so the same SHA256SUMS. The two
# builds differ in their folder (and its depth), their clock (a day apart),
# their umask (022 and 002), LANG and TZ; the source package and the .deb
# from an unpacked archive of the same commit (not a git checkout) are the
# same bytes again. On a difference, diffoscope says
# what differs, and the test fails. About a minute on two cores.
# Usage: tests/reproducible.sh
set -u
FUELCALC_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$FUELCALC_ROOT/scripts/deps.sh"
fuelcalc_need_packages "${FUELCALC_RUN_PACKAGES[@]}" dpkg-dev file git faketime diffoscope-minimal \
    g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 nsis "${FUELCALC_WEB_PACKAGES[@]}"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# build FOLDER UMASK LANG TZ CLOCK-OFFSET: scripts/release in a clone of the
# committed tree; its dist/ and both exes land in FOLDER.out/.
build() {
    local folder=$1
    mkdir -p "$(dirname "$folder")" "$folder.out"
    git clone -q "$FUELCALC_ROOT" "$folder" || fail "git clone"
    (
        cd "$folder" || exit 1
        umask "$2"
        export LANG=$3 LC_ALL=$3 TZ=$4
        unset SOURCE_DATE_EPOCH # each build takes it from the commit
        faketime -f "$5" scripts/release >/dev/null
    ) || fail "scripts/release in $folder failed"
    # Eight artifacts and their sums, which check.
    [ "$(cd "$folder/dist" && ls | grep -vc SHA256SUMS)" = 8 ] ||
        fail "dist/ holds $(ls "$folder/dist")"
    (cd "$folder/dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
    cp "$folder"/dist/* "$folder.out"/ || fail "copying dist/"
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
    second="$WORK/b/one/level/deeper.out/$name"
    count=$((count + 1))
    if ! cmp -s "$first" "$second"; then
        echo "FAIL: $name differs between the two builds:" >&2
        diffoscope --text - "$first" "$second" >&2
        status=1
    fi
done
# A source tree that is not a git checkout (git archive, as a downloaded
# archive unpacks) packages too, into the same source package and .deb
# given the same time; with none given, the time is debian/changelog's.
UNPACKED=$WORK/unpacked/fuelcalc
mkdir -p "$UNPACKED"
git -C "$FUELCALC_ROOT" archive HEAD | tar -x -C "$UNPACKED" || fail "git archive"
[ "$(cd "$UNPACKED" && FUELCALC_ROOT=$PWD && unset SOURCE_DATE_EPOCH && . scripts/deps.sh &&
    fuelcalc_source_date && echo "$SOURCE_DATE_EPOCH")" = \
    "$(dpkg-parsechangelog -l "$UNPACKED/debian/changelog" -S Timestamp)" ] ||
    fail "an unpacked tree does not take its time from debian/changelog"
SOURCE_DATE_EPOCH=$(git -C "$FUELCALC_ROOT" log -1 --format=%ct) "$UNPACKED/scripts/package" \
    >"$WORK/unpacked.log" 2>&1 || fail "scripts/package in an unpacked tree: $(tail -5 "$WORK/unpacked.log")"
# The release's source package and .deb (not the debug symbols' package,
# which no release ships).
for shipped in "$WORK"/a.out/*.{deb,dsc,tar.xz}; do
    built=$UNPACKED/build-deb/$(basename "$shipped")
    cmp -s "$built" "$shipped" || {
        echo "FAIL: $(basename "$built") from an unpacked tree differs from the checkout's:" >&2
        diffoscope --text - "$shipped" "$built" >&2
        status=1
    }
done

# The .dsc, .tar.xz and .deb, three zips, two installers, SHA256SUMS and two exes.
[ "$count" = 11 ] || fail "expected 11 files, found $count: $(ls "$WORK"/a.out)"
[ $status = 0 ] && echo "ok: the source package and the .deb, both exes, zips and installers, the web edition's zip and SHA256SUMS, built twice, byte for byte the same"
exit $status
