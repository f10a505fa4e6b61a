#!/usr/bin/env bash
# The portable zip: FOLDER/fuelcalc.exe and FOLDER/LICENSE.txt, the same
# bytes from every build of the same sources: fixed modes whatever the
# umask, every date SOURCE_DATE_EPOCH's (by default the last commit's)
# and written in UTC (a zip's DOS dates are local times), entries in a fixed
# order. Each file is in it once, and no folder entry (unzip tools make the
# folder from the files' paths). Usage: make-zip.sh ZIP FOLDER EXE LICENSE
set -eu
zip=$1 folder=$2 exe=$3 licence=$4
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)
fi
rm -rf "$folder" "$zip"
mkdir "$folder"
cp "$exe" "$folder/fuelcalc.exe"
cp "$licence" "$folder/LICENSE.txt"
chmod 755 "$folder" "$folder/fuelcalc.exe"
chmod 644 "$folder/LICENSE.txt"
touch -d "@$SOURCE_DATE_EPOCH" "$folder" "$folder/fuelcalc.exe" "$folder/LICENSE.txt"
TZ=UTC cmake -E tar cf "$zip" --format=zip "$folder/fuelcalc.exe" "$folder/LICENSE.txt"
