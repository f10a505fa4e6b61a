#!/usr/bin/env bash
# A throwaway code-signing certificate for the tests, made once in DIR:
# DIR/certificate.pem and DIR/key.pem, a self-signed RSA certificate for
# code signing, valid from 2000 (signatures carry the last commit's time)
# for a hundred years. Usage: test-certificate.sh DIR
set -eu
dir=$1
[ -f "$dir/certificate.pem" ] && [ -f "$dir/key.pem" ] && exit 0
mkdir -p "$dir"
faketime '2000-01-01 00:00:00' openssl req -x509 -newkey rsa:2048 -nodes -days 36500 \
    -subj '/CN=fuelcalc test signing/O=fuelcalc tests' \
    -addext 'keyUsage=critical,digitalSignature' -addext 'extendedKeyUsage=codeSigning' \
    -keyout "$dir/key.pem" -out "$dir/certificate.pem" 2>/dev/null
