#!/usr/bin/env bash
# Signing with a key that has a password, as scripts/package-windows passes
# it (FUELCALC_SIGN_PASSWORD_FILE): a build configured with the certificate,
# a password-protected copy of its key and the password's file signs the
# exe with that key, and the signature verifies, with SHA-256.
# Usage: signing.sh SOURCE-DIR TOOLCHAIN-FILE EXE CERTIFICATE KEY
set -u
source=$1 toolchain=$2 exe=$3 certificate=$4 key=$5
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

printf '%s\n' 'fuelcalc test password' >"$TMP/password"
openssl pkey -in "$key" -aes256 -passout "file:$TMP/password" -out "$TMP/key.pem" ||
    fail "openssl could not protect the key"
! osslsigncode sign -certs "$certificate" -key "$TMP/key.pem" -in "$exe" -out "$TMP/nopassword.exe" \
    </dev/null >/dev/null 2>&1 || fail "the protected key signs without its password"

cmake -S "$source" -B "$TMP/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBUILD_TESTING=OFF \
    -DFUELCALC_SIGN_CERTIFICATE="$certificate" -DFUELCALC_SIGN_KEY="$TMP/key.pem" \
    -DFUELCALC_SIGN_PASSWORD_FILE="$TMP/password" >"$TMP/configure.log" 2>&1 ||
    fail "configure: $(tail -5 "$TMP/configure.log")"
# The command the build signs every package with, given this exe.
"$TMP/build/packaging/windows/sign-with-certificate.sh" "$exe" "$TMP/signed.exe" </dev/null ||
    fail "the build's signing command failed with the password file"
osslsigncode verify -CAfile "$certificate" -in "$TMP/signed.exe" >"$TMP/verify.log" 2>&1 ||
    fail "the signature does not verify: $(cat "$TMP/verify.log")"
digests=$(grep -E '^Message digest algorithm *:' "$TMP/verify.log" | sed 's/.*: *//' | tr '\n' ' ')
[ "$digests" = "SHA256 SHA256 " ] || fail "signed with digests $digests"
echo "ok: a key with a password signs, through the build's settings"
