#!/bin/sh
# Runs a test program in the namespace of extension/net/tests/in-veth-namespace.sh with IPv4
# on two veth pairs: vA 10.79.0.1 and its peer vB 10.79.0.2 (the stage box's side), a second
# pair vC 10.79.1.1 / vD 10.79.1.2, and multicast routed out of vA. Both ends live in the same
# namespace, so the far ends take datagrams from the namespace's own addresses
# (accept_local). Skipped (77) where namespaces, ip or tshark are missing.
set -eu
if [ -z "${QM_IN_FINDER_NETNS:-}" ]; then
    command -v tshark >/dev/null || { echo "skipped: needs tshark"; exit 77; }
    QM_IN_FINDER_NETNS=1 exec "$(dirname "$0")/../../extension/net/tests/in-veth-namespace.sh" "$0" "$@"
fi
ip link add vC type veth peer name vD
ip addr add 10.79.0.1/24 dev vA
ip addr add 10.79.0.2/24 dev vB
ip addr add 10.79.1.1/24 dev vC
ip addr add 10.79.1.2/24 dev vD
for link in all vB vD; do
    echo 1 >"/proc/sys/net/ipv4/conf/$link/accept_local"
done
ip link set vC up
ip link set vD up
ip route add 224.0.0.0/4 dev vA
exec "$@"
