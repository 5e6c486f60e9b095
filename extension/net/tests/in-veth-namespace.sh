#!/bin/sh
# Runs a test program in a network namespace of its own (in a user namespace, so no root
# is needed) holding the loopback and a veth pair vA/vB, both up with their link-local
# IPv6 addresses usable at once: duplicate detection is switched off for each end before
# it goes up. Skipped (77) where namespaces or ip are missing.
set -eu
if [ -z "${QM_IN_VETH_NETNS:-}" ]; then
    if ! command -v ip >/dev/null || ! unshare -rn true 2>/dev/null; then
        echo "skipped: needs ip and network namespaces"
        exit 77
    fi
    QM_IN_VETH_NETNS=1 exec unshare -rn "$0" "$@"
fi
ip link set lo up
ip link add vA type veth peer name vB
for link in vA vB; do
    echo 0 >"/proc/sys/net/ipv6/conf/$link/accept_dad"
done
ip link set vA up
ip link set vB up
exec "$@"
