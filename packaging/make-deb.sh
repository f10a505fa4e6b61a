#!/usr/bin/env bash
# The .deb, the same bytes from every build of the same sources: CPack lays
# out the package, then dpkg-deb packs it again as Debian does, with every
# date clamped to SOURCE_DATE_EPOCH (by default the last commit's), files
# in a fixed order and owned by root, whatever the umask (CPack's own .deb
# takes the clock's time and the umask's modes for its archive members).
# Prints the .deb's path. Usage: make-deb.sh BUILD-DIR OUT-DIR
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH
(cd "$work" && cpack -G DEB -B "$work/cpack" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/cpack/*.deb)
dpkg-deb -R "$deb" "$work/tree"
chmod 755 "$work/tree" "$work/tree/DEBIAN"
dpkg-deb --root-owner-group -Zgzip -b "$work/tree" "$out/$(basename "$deb")" >/dev/null
echo "$out/$(basename "$deb")"
