# Sourced by the scripts here: makes sure the Debian packages named in "$@"
# are installed. As root it installs what is missing (adding the i386
# architecture first if a package needs it); otherwise it prints the apt-get
# lines to run. Nothing is asked of apt when all are there already.

fuelcalc_need_packages() {
    local missing=() package
    for package in "$@"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local foreign=
    if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        foreign=i386
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing Debian packages. Run this, then try again:" >&2
        [ -n "$foreign" ] && echo "  sudo dpkg --add-architecture i386" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    [ -n "$foreign" ] && { dpkg --add-architecture i386 || exit 1; }
    apt-get update -q >&2 || exit 1
    apt-get install -y -q --no-install-recommends "${missing[@]}" >&2 || exit 1
}

# Makes sure the Build-Depends of the Debian source package in DIR are
# installed (apt-get build-dep, as root), with the tools that build it.
fuelcalc_need_build_depends() { # DIR
    fuelcalc_need_packages build-essential dpkg-dev
    dpkg-checkbuilddeps "$1/debian/control" 2>/dev/null && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing build dependencies. Run this, then try again:" >&2
        echo "  sudo apt-get update && sudo apt-get build-dep -y $1" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >&2 || exit 1
    apt-get build-dep -y -q --no-install-recommends "$1" >&2 || exit 1
}

# Building and running the calculator on Linux.
FUELCALC_RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-wqy-microhei)

# What the tests need on top: the core's test framework; DejaVu, the face
# the tests draw Latin text in beside WenQuanYi Micro Hei; the virtual X
# display with a window manager and the tools that drive the real window;
# gdb, for the stacks of a program whose window does not come; the
# validators of the desktop files and the tools that build, unpack and
# check the .deb (hardening-check is in devscripts); the benchmarks' X
# library; man, to show the manual pages as a user sees them; Fcitx 5 with
# Pinyin and its full-width mode, and IBus with libpinyin, to type as a
# Chinese user does; and the other Chinese faces a machine may have, for the
# face tables (every other test draws with its own faces, whatever the
# machine has).
FUELCALC_TEST_PACKAGES=(doctest-dev fonts-dejavu-core libx11-dev xvfb openbox xdotool xclip x11-utils wmctrl gdb
                        iproute2 imagemagick desktop-file-utils appstream dpkg-dev file lintian
                        weston qt6-wayland qt6-gtk-platformtheme
                        dbus dbus-daemon dbus-bin at-spi2-core python3-pyatspi man-db devscripts
                        fcitx5 fcitx5-chinese-addons fcitx5-module-fullwidth fcitx5-frontend-qt6
                        ibus ibus-libpinyin
                        fonts-wqy-zenhei fonts-noto-cjk fonts-arphic-uming fonts-droid-fallback)

# The Windows program: mingw-w64 for both architectures, the NSIS installer
# builder, Authenticode signing (the tests sign with a throwaway certificate
# they make with openssl), and Wine (64- and 32-bit) with the Chinese locale
# to test it; unzip and 7z to look into the packages.
FUELCALC_WINDOWS_PACKAGES=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 nsis
                           osslsigncode openssl faketime unzip p7zip-full
                           wine wine64 wine32:i386 locales)

# The web edition: the core compiled to WebAssembly by Debian's LLVM 22 for
# wasm32-wasi (in Debian 12 and 13 through their security suites), with
# libc++ for wasm and wasi-libc; Python's http.server serves the site.
FUELCALC_WEB_PACKAGES=(cmake ninja-build clang-22 lld-22 libc++-22-dev-wasm32
                       libc++abi-22-dev-wasm32 libclang-rt-22-dev-wasm32 wasi-libc python3)

# Its tests: Node.js (the core's tests under its WASI, and the client that
# drives the browsers), Debian's Chromium and Firefox ESR, and the faces they
# draw with.
FUELCALC_WEB_TEST_PACKAGES=(nodejs chromium firefox-esr fonts-dejavu-core fonts-wqy-microhei)

# Makes sure Node.js and npm are there (npm comes with some Node.js builds,
# from Debian it is a package of its own) and installs the web tests' tools
# from npm, as pinned by tests/web/package-lock.json, when they are missing
# or the lock file changed.
fuelcalc_web_test_tools() {
    fuelcalc_need_packages "${FUELCALC_WEB_TEST_PACKAGES[@]}"
    command -v npm >/dev/null || fuelcalc_need_packages npm
    local web=$FUELCALC_ROOT/tests/web
    cmp -s "$web/package-lock.json" "$web/node_modules/.fuelcalc-lock" && return 0
    # With npm 10, whatever npm the machine has: Lighthouse's trace engine
    # asks for the "latest" of two packages, which the lock file pins with
    # overrides, and the npm 9 of Debian 12 and 13 cannot read those (its
    # npm ci stops with "Invalid comparator: latest").
    (cd "$web" && npx --yes npm@10.9.11 ci --no-audit --no-fund --loglevel=error >&2) || exit 1
    cp "$web/package-lock.json" "$web/node_modules/.fuelcalc-lock"
}

# Builds the web edition in build-web (its site in build-web/site),
# with or without its tests (ON or OFF).
fuelcalc_build_web() { # TESTS
    fuelcalc_source_date
    cmake -S "$FUELCALC_ROOT" -B "$FUELCALC_ROOT/build-web" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$FUELCALC_ROOT/cmake/wasm32-wasi.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$1" "${FUELCALC_CMAKE_ARGS[@]}" >/dev/null ||
        exit 1
    cmake --build "$FUELCALC_ROOT/build-web" || exit 1
}

# A build's time is the last commit's, unless SOURCE_DATE_EPOCH says
# otherwise: what the build stamps into its files (Qt's resources, the
# packages' archives) is the same for everyone who builds this commit.
# In a source tree that is not a git checkout (an unpacked archive), it is
# the date of debian/changelog's last entry, as in Debian's own builds.
fuelcalc_source_date() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        if fuelcalc_is_checkout; then
            SOURCE_DATE_EPOCH=$(git -C "$FUELCALC_ROOT" log -1 --format=%ct) || SOURCE_DATE_EPOCH=0
        else
            SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$FUELCALC_ROOT/debian/changelog" \
                -S Timestamp 2>/dev/null) || SOURCE_DATE_EPOCH=0
        fi
        export SOURCE_DATE_EPOCH
    fi
}

# Whether the source tree is a git checkout of its own (not an unpacked
# archive, which may even lie inside some other checkout).
fuelcalc_is_checkout() {
    [ "$(git -C "$FUELCALC_ROOT" rev-parse --show-toplevel 2>/dev/null)" = "$FUELCALC_ROOT" ]
}

# The flags Debian builds its packages with, where dpkg-buildflags is there
# (Debian's dpkg-dev): all of its hardening, and the source folder mapped to
# "." in debugging information and __FILE__, so no build path is compiled in.
fuelcalc_debian_flags() {
    command -v dpkg-buildflags >/dev/null || return 0
    local get="env DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all} dpkg-buildflags --get"
    (
        cd "$FUELCALC_ROOT" || exit 1
        printf '%s\n' "-DCMAKE_CXX_FLAGS=$($get CXXFLAGS) $($get CPPFLAGS)" \
            "-DCMAKE_EXE_LINKER_FLAGS=$($get LDFLAGS)"
    )
}

# Further cmake arguments for every build the scripts configure.
FUELCALC_CMAKE_ARGS=()

# Configures build/ with or without the tests (ON or OFF) and builds the
# targets named, or everything.
fuelcalc_build() { # TESTS [TARGET…]
    local tests=$1
    shift
    fuelcalc_source_date
    local flags=()
    mapfile -t flags < <(fuelcalc_debian_flags)
    cmake -S "$FUELCALC_ROOT" -B "$FUELCALC_ROOT/build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$tests" "${flags[@]}" \
        "${FUELCALC_CMAKE_ARGS[@]}" >/dev/null || exit 1
    cmake --build "$FUELCALC_ROOT/build" ${1:+--target "$@"} || exit 1
}

# Configures the Windows program's cross-build for ARCH (i686 or x86_64) in
# build-windows-ARCH, with any further cmake arguments given.
fuelcalc_configure_windows() { # ARCH [CMAKE-ARGS…]
    local arch=$1
    shift
    fuelcalc_source_date
    cmake -S "$FUELCALC_ROOT" -B "$FUELCALC_ROOT/build-windows-$arch" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$FUELCALC_ROOT/cmake/mingw-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release "${FUELCALC_CMAKE_ARGS[@]}" "$@" >/dev/null || exit 1
}

# Cross-builds the Windows program for ARCH with its tests, which run in the
# Wine prefix named by WINEPREFIX.
fuelcalc_build_windows() { # ARCH WINEPREFIX
    fuelcalc_configure_windows "$1" -DFUELCALC_WINEPREFIX="$2"
    cmake --build "$FUELCALC_ROOT/build-windows-$1" || exit 1
}
