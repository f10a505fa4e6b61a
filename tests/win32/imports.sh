#!/usr/bin/env bash
# The Windows program is one self-contained exe: it imports Windows' own DLLs
# and nothing else, and carries its version information for Explorer. Its
# header carries the guards BinSkim asks of a shipped exe, no build time, and
# Windows 7 as the oldest Windows it runs on, as its manifest says.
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
    ADVAPI32.DLL) ;; # the stack protector's random canary
    *) fail "imports $dll (all: $dlls)" ;;
    esac
done
strings -el "$EXE" | grep -qx 'ProductName' || fail "no version information"
hex() { od -An -tx1 -v | tr -d ' \n'; }
hex <"$EXE" | grep -q "$(printf '百公里耗油计算器' | iconv -f UTF-8 -t UTF-16LE | hex)" ||
    fail "the version information does not name the product"
header=$("$OBJDUMP" -p "$EXE")
has() { grep -qE "$1" <<<"$header" || fail "no $2 in the header"; }
has '^[[:space:]]+TERMINAL_SERVICE_AWARE$' TERMINAL_SERVICE_AWARE
has '^[[:space:]]+NX_COMPAT$' NX_COMPAT
has '^[[:space:]]+DYNAMIC_BASE$' DYNAMIC_BASE
if grep -q 'PE32+' <<<"$header"; then
    has '^[[:space:]]+HIGH_ENTROPY_VA$' HIGH_ENTROPY_VA
else
    has '^[[:space:]]+large address aware$' 'large address aware'
    has '^[[:space:]]+NO_SEH$' NO_SEH
fi
has '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' 'zero time stamp'
has '^MajorSubsystemVersion[[:space:]]+6$' 'subsystem version 6.1'
has '^MinorSubsystemVersion[[:space:]]+1$' 'subsystem version 6.1'
has '^MajorOSystemVersion[[:space:]]+6$' 'OS version 6.1'
has '^MinorOSystemVersion[[:space:]]+1$' 'OS version 6.1'
strings "$EXE" | grep -q 'stack smashing detected' || fail "no stack protector"
manifest=$(strings -a "$EXE" | tr -d '\n')
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest asks for no asInvoker"
# Windows 7's GUID is the oldest the manifest names, Vista's is not there.
grep -q '35138b9a-5d96-4fbd-8e2d-a2440225f93a' <<<"$manifest" || fail "the manifest leaves out Windows 7"
! grep -q 'e2011457-1546-43c5-a5fe-008deee3d3f0' <<<"$manifest" || fail "the manifest names Vista"
echo "ok: imports $dlls; hardened, Windows 7 and later"
