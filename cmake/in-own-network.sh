#!/bin/sh
# Runs a test in a network namespace of its own: the fixed ports of the system's services (the
# workgroup's, the units', the local Dante services', DNS-SD's) and the X servers' abstract
# sockets are then the test's own, whatever else runs on the machine. The namespace looks like
# a computer with one network card whose cable is out: the loopback, and "qm0" (a veth end
# whose peer stays down) with an IPv4, a unique local and a link-local IPv6 address and the
# default routes, so that the system finds a card and its addresses to bind, its multicast
# and broadcasts come back to it as on a card, and name lookups that ask for a configured
# address family (AI_ADDRCONFIG) find both. In a mount namespace of its own too, with an empty
# /tmp/.X11-unix: a socket file there (another server's, or one a dead server left) cannot lead
# the test's X clients away from the test's own server, and nothing the test leaves there
# outlives it.
# As root plain namespaces; otherwise inside a user namespace. Where neither can be made, the
# test runs in the machine's network and folders, with a note saying so.
set -eu
if [ -z "${QM_IN_OWN_NETWORK:-}" ]; then
    if [ "$(id -u)" = 0 ] && unshare -n -m true 2>/dev/null; then
        QM_IN_OWN_NETWORK=1 exec unshare -n -m "$0" "$@"
    fi
    if unshare -r -n -m true 2>/dev/null; then
        QM_IN_OWN_NETWORK=1 exec unshare -r -n -m "$0" "$@"
    fi
    echo "note: no network namespace could be made; the test shares the machine's network" >&2
    exec "$@"
fi
ip link set lo up
ip link add qm0 type veth peer name qm1
ip addr add 192.0.2.2/24 dev qm0
ip addr add fd00::2/64 dev qm0 nodad
ip addr add fe80::2/64 dev qm0 nodad
ip link set qm0 up
ip route add default dev qm0
ip -6 route add default dev qm0
# The folder X servers make, as they make it.
mkdir -p -m 1777 /tmp/.X11-unix
mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix
exec "$@"
