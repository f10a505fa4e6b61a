#!/usr/bin/env bash
# The Windows packages as a user gets them: the zip holds the exe and the
# licence, each once, in one folder; and where the build signs (the tests
# sign with a throwaway certificate), the exe in the zip, the installer and
# the exe inside it carry Authenticode signatures that verify against the
# certificate. Usage: packages.sh ZIP INSTALLER VERSION [CERTIFICATE]
set -u
zip=$1 installer=$2 version=$3 certificate=${4:-}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

listing=$(unzip -Z1 "$zip") || fail "unzip -Z1 $zip"
[ "$listing" = "fuelcalc-$version/fuelcalc.exe
fuelcalc-$version/LICENSE.txt" ] || fail "$(basename "$zip") lists:
$listing"

[ -n "$certificate" ] || exit 0
verify() { # FILE WHAT
    osslsigncode verify -CAfile "$certificate" -in "$1" >"$TMP/verify.log" 2>&1 ||
        fail "$2 is not signed, or its signature does not verify: $(cat "$TMP/verify.log")"
    grep -q 'Signature verification: ok' "$TMP/verify.log" || fail "$2: $(cat "$TMP/verify.log")"
    # SHA-256 for the file's digest and the signer's: Windows distrusts SHA-1.
    local digests
    digests=$(grep -E '^Message digest algorithm *:' "$TMP/verify.log" | sed 's/.*: *//' | tr '\n' ' ')
    [ "$digests" = "SHA256 SHA256 " ] || fail "$2 is signed with digests $digests"
}
unzip -q -d "$TMP/zip" "$zip" || fail "unzip $zip"
verify "$TMP/zip/fuelcalc-$version/fuelcalc.exe" "the exe in $(basename "$zip")"
verify "$installer" "$(basename "$installer")"
7z x -o"$TMP/installer" "$installer" fuelcalc.exe >"$TMP/7z.log" 2>&1 ||
    fail "7z x $installer: $(cat "$TMP/7z.log")"
verify "$TMP/installer/fuelcalc.exe" "the exe in $(basename "$installer")"
echo "ok: the zip holds each file once; the exe, in the zip and the installer, and the installer are signed"
