#!/bin/sh
# Runs a test program in network and mount namespaces of its own: the loopback and a veth
# pair whose other end lies in a peer namespace (named by QM_PEER_NETNS), 10.77.0.1 there
# and 10.77.0.2 here, with multicast routed over the pair. /sys is mounted again so that
# it shows this namespace's interfaces. Skipped (77) without root or namespaces.
set -eu
if [ -z "${QM_IN_NETNS:-}" ]; then
    if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null || ! unshare -n -m true 2>/dev/null; then
        echo "skipped: needs root, ip and namespaces"
        exit 77
    fi
    QM_IN_NETNS=1 exec unshare -n -m "$0" "$@"
fi
mount -t sysfs sysfs /sys
mount -t tmpfs tmpfs /run
ip link set lo up
ip netns add qmpeer
ip link add qmveth0 type veth peer name qmveth1
ip link set qmveth0 netns qmpeer
ip -n qmpeer addr add 10.77.0.1/24 dev qmveth0
ip -n qmpeer link set qmveth0 up
ip -n qmpeer route add 224.0.0.0/4 dev qmveth0
ip addr add 10.77.0.2/24 dev qmveth1
ip link set qmveth1 up
ip route add 224.0.0.0/4 dev qmveth1
export QM_PEER_NETNS=/run/netns/qmpeer
exec "$@"
