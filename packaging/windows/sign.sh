#!/usr/bin/env bash
# Signs a Windows program or installer with Authenticode (osslsigncode):
# SHA-256, the product's name as the description, and either a time stamp
# from an RFC 3161 server or, without one, SOURCE_DATE_EPOCH (by default the
# last commit's) as the signing time, so that a signed build is the same
# bytes every time. IN and OUT may be the same file.
# Usage: sign.sh IN OUT CERTIFICATE KEY [PASSWORD-FILE] [TIME-STAMP-URL]
set -eu
in=$1 out=$2 certificate=$3 key=$4 password=${5:-} timestamp=${6:-}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)
fi
args=(-certs "$certificate" -key "$key" -h sha256 -n "百公里耗油计算器")
[ -n "$password" ] && args+=(-readpass "$password")
if [ -n "$timestamp" ]; then
    args+=(-ts "$timestamp")
else
    args+=(-time "$SOURCE_DATE_EPOCH")
fi
signed=$(mktemp "$(dirname "$out")/.signing.XXXXXX")
trap 'rm -f "$signed"' EXIT
rm -f "$signed"
osslsigncode sign "${args[@]}" -in "$in" -out "$signed" >/dev/null
chmod 755 "$signed"
mv -f "$signed" "$out"
