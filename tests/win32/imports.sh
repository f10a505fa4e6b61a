#!/usr/bin/env bash
# The Windows program is one self-contained exe: it imports Windows' own DLLs
# and nothing else, and carries its version information for Explorer.
# Usage: imports.sh OBJDUMP FUELCALC.EXE
set -u
OBJDUMP=$1
EXE=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
dlls=$("$OBJDUMP" -p "$EXE" | awk '/DLL Name:/ {print toupper($3)}' | sort -u | tr '\n' ' ')
for dll in $dlls; do
    case $dll in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | COMCTL32.DLL | MSVCRT.DLL) ;;
    *) fail "imports $dll (all: $dlls)" ;;
    esac
done
strings -el "$EXE" | grep -qx 'ProductName' || fail "no version information"
hex() { od -An -tx1 -v | tr -d ' \n'; }
hex <"$EXE" | grep -q "$(printf '百公里耗油计算器' | iconv -f UTF-8 -t UTF-16LE | hex)" ||
    fail "the version information does not name the product"
echo "ok: imports $dlls"
