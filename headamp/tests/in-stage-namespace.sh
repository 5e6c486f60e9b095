#!/bin/sh
# Runs a test program in the namespaces of dante/tests/in-avahi-namespace.sh (an avahi-daemon
# on lo and vA 10.77.0.1; the simulated Dante devices on the peer vB, 10.77.0.2) with the
# stage box's own address 10.77.0.5 on vB. Both veth ends live in one namespace, so vB takes
# the discovery queries that come from the namespace's own address (accept_local). Skipped
# (77) without root, namespaces or the daemons.
set -eu
if [ -z "${QM_IN_STAGE_NETNS:-}" ]; then
    QM_IN_STAGE_NETNS=1 exec "$(dirname "$0")/../../dante/tests/in-avahi-namespace.sh" "$0" "$@"
fi
ip addr add 10.77.0.5/24 dev vB
for link in all vB; do
    echo 1 >"/proc/sys/net/ipv4/conf/$link/accept_local"
done
exec "$@"
