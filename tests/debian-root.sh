# Sourced by the tests that need a clean Debian system: makes a minimal root
# of a Debian release with debootstrap, from the mirror apt already uses here,
# and runs commands in it as root with /proc, /sys, /dev and /dev/shm there
# (Wine and Xvfb need them). Every mount is undone by debian_root_cleanup,
# which the caller runs on exit.

DEBIAN_ROOT_MOUNTS=()

# The mirror apt uses for Debian itself, from deb822 or one-line sources.
debian_mirror() {
    local mirror
    mirror=$(awk '/^URIs:/ && $2 ~ /debian\/?$/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /debian\/?$/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
    [ -n "$mirror" ] || return 1
    echo "$mirror"
}

# debian_root_make RELEASE DIR: a minbase root of RELEASE (bookworm, trixie)
# with its updates and security suites, and apt's lists fetched.
debian_root_make() {
    local release=$1 dir=$2 mirror
    mirror=$(debian_mirror) || { echo "no Debian mirror in apt's sources" >&2; return 1; }
    echo "debootstrap --variant=minbase $release from $mirror" >&2
    debootstrap --variant=minbase "$release" "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 || {
        tail -5 "$dir.debootstrap.log" >&2
        return 1
    }
    cat >"$dir/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb ${mirror%/debian*}/debian-security $release-security main
EOF
    # The host's own certificate authorities (a network that inspects TLS,
    # as this machine's does, has one): what the root fetches over HTTPS (the
    # npm registry) is then trusted as it is on the host, once ca-certificates
    # is installed there.
    mkdir -p "$dir/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$dir/usr/local/share/ca-certificates/" 2>/dev/null
    # No recommended packages, and no package kept once it is installed
    # (apt-get keeps them all; the test suite's alone come to over 2 GB):
    # the root stays small and quick to fill.
    cat >"$dir/etc/apt/apt.conf.d/90fuelcalc" <<EOF
APT::Install-Recommends "false";
APT::Keep-Downloaded-Packages "false";
EOF
    debian_root_run "$dir" apt-get update -q >"$dir.update.log" 2>&1 || {
        tail -5 "$dir.update.log" >&2
        return 1
    }
}

debian_root_mount() { # DIR
    local dir=$1 what
    for what in proc sys dev dev/pts dev/shm; do
        mountpoint -q "$dir/$what" && continue
        mkdir -p "$dir/$what"
        mount --bind "/$what" "$dir/$what" || return 1
        DEBIAN_ROOT_MOUNTS=("$dir/$what" "${DEBIAN_ROOT_MOUNTS[@]}")
    done
}

# debian_root_run DIR COMMAND…: COMMAND in the root, with a plain
# environment, as a new root shell there would have it.
debian_root_run() {
    local dir=$1
    shift
    debian_root_mount "$dir" || return 1
    chroot "$dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
        ${CI:+CI=$CI} "$@"
}

debian_root_cleanup() {
    local mount
    for mount in "${DEBIAN_ROOT_MOUNTS[@]}"; do
        umount -l "$mount" 2>/dev/null
    done
    DEBIAN_ROOT_MOUNTS=()
}
