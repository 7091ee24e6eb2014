# Sourced by the lab scripts whose network segments are network namespaces of
# their own (two-segments, one-segment-two-adapters); not run by itself.
#
# enter_segment_lab "$@" runs the calling script again, with the same
# arguments, inside a lab network namespace made by netns-run (so nothing it
# sends reaches the real network) and a private mount namespace, and returns
# only there: with lo up, no default route, reverse-path filtering off, and
# new_segment_netns at hand.
# Anywhere else it does not return; the script's exit status is the command's,
# and 77 means "skipped", as for netns-run.

segment_lab_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
segment_lab_script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

enter_segment_lab() {
    # Stage 1: into a lab network namespace.
    if [[ "${NETLARK_IN_LAB:-}" != 1 ]]; then
        exec "$segment_lab_dir/netns-run" -- "$segment_lab_script" "$@"
    fi
    # Stage 2: into a private mount namespace, where the segments' namespaces
    # are kept as bind mounts on a tmpfs over a fresh directory. Only the
    # empty directory is left to remove afterwards.
    if [[ -z "${NETLARK_SEGMENTS_DIR:-}" ]]; then
        segments_dir=$(mktemp -d)
        trap 'rmdir "$segments_dir"' EXIT
        local status=0
        NETLARK_SEGMENTS_DIR=$segments_dir unshare --mount --propagation private \
            "$segment_lab_script" "$@" || status=$?
        exit "$status"
    fi
    # Stage 3: the script builds its topology here.
    segments_dir=$NETLARK_SEGMENTS_DIR
    unset NETLARK_SEGMENTS_DIR
    mount -t tmpfs -o mode=0700 netlark-segments "$segments_dir"
    ip route del default 2>/dev/null || true
    # Emulated cameras answer from their own addresses, which the host may
    # have no route back to (a camera left on a network the host is not on)
    # or a route through another adapter; a reverse-path filter would drop
    # those answers. A namespace starts with the machine's own filter (often
    # strict); the stricter of "all" and an adapter's own setting counts, and
    # "default" is what adapters made later start with.
    sysctl -qw net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.default.rp_filter=0
}

# new_segment_netns NAME: makes an empty network namespace kept in the file
# "$segments_dir/NAME" and prints that file's name.
new_segment_netns() {
    local netns="$segments_dir/$1"
    touch "$netns"
    unshare --net="$netns" true
    echo "$netns"
}
