#!/usr/bin/env bash
# A plain build, configured with no flags from the environment (as on a
# distribution without dpkg-buildflags, or a developer's own cmake run), is
# hardened all the same: every source of the program and its core compiles
# with the stack protector, stack clash protection and, on x86-64,
# control-flow protection, and the core's objects show it: they call the
# stack protector's check and carry the IBT and SHSTK property. The program
# links with -z now and -z relro.
# Usage: tests/hardening.sh SOURCE-DIR
set -u
SOURCE=$1
BUILD=$(mktemp -d)
trap 'rm -rf "$BUILD"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

env -u CXXFLAGS -u CPPFLAGS -u LDFLAGS -u CFLAGS \
    cmake -S "$SOURCE" -B "$BUILD" -G Ninja -DBUILD_TESTING=OFF -DFUELCALC_BENCHMARKS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$BUILD/configure.log" 2>&1 ||
    fail "configure: $(tail -5 "$BUILD/configure.log")"

wanted=(-fstack-protector-strong -fstack-clash-protection)
x86_64=
[ "$(uname -m)" = x86_64 ] && x86_64=yes && wanted+=(-fcf-protection)
commands=$(grep '"command"' "$BUILD/compile_commands.json")
grep -q 'calc/numbertext.cpp' <<<"$commands" || fail "no compile command for the core"
grep -q 'app/qt/main.cpp' <<<"$commands" || fail "no compile command for the program"
for flag in "${wanted[@]}"; do
    missing=$(grep -v -e " $flag " <<<"$commands" | grep -o '[^ ]*\.cpp"' | tr -d '"' | tr '\n' ' ')
    [ -z "$missing" ] || fail "compiled without $flag: $missing"
done

# The program links with full RELRO: bound at start, its tables read-only.
link=$(cd "$BUILD" && ninja -t commands fuelcalc | tail -n1)
for flag in -Wl,-z,now -Wl,-z,relro; do
    grep -q -e " $flag" <<<"$link" || fail "the program links without $flag: $link"
done

cmake --build "$BUILD" --target fuelcalc_core >"$BUILD/build.log" 2>&1 ||
    fail "build: $(tail -5 "$BUILD/build.log")"
objects=("$BUILD"/calc/CMakeFiles/fuelcalc_core.dir/*.o)
[ -f "${objects[0]}" ] || fail "no objects of the core"
protected=
for object in "${objects[@]}"; do
    nm -u "$object" | grep -qw __stack_chk_fail && protected=yes
    if [ -n "$x86_64" ]; then
        readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' ||
            fail "$(basename "$object") has no IBT and SHSTK property"
    fi
done
[ -n "$protected" ] || fail "no object of the core calls __stack_chk_fail"
echo "ok: a plain build is hardened (${wanted[*]})"
