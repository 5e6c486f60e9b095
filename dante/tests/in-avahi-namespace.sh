#!/bin/sh
# Runs a test program in network and mount namespaces of its own with a private D-Bus
# system bus and an avahi-daemon serving lo and the veth end vA (10.77.0.1; its peer vB
# holds 10.77.0.2, the simulated devices' address). The daemon reads its service files
# from the folder named by QM_AVAHI_SERVICES. Skipped (77) without root, namespaces or
# the daemons.
set -eu
if [ -z "${QM_IN_AVAHI_NETNS:-}" ]; then
    for tool in ip unshare dbus-daemon avahi-daemon avahi-publish avahi-browse; do
        command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
    done
    if [ "$(id -u)" != 0 ] || ! unshare -n -m true 2>/dev/null; then
        echo "skipped: needs root and namespaces"
        exit 77
    fi
    QM_IN_AVAHI_NETNS=1 exec unshare -n -m "$0" "$@"
fi

work=$(mktemp -d)
dbus_pid=
avahi_pid=
cleanup() {
    [ -n "$avahi_pid" ] && kill "$avahi_pid" 2>/dev/null
    [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
    umount /etc/avahi/services 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mount -t sysfs sysfs /sys
mount -t tmpfs tmpfs /run
ip link set lo up
ip link add vA type veth peer name vB
ip addr add 10.77.0.1/24 dev vA
ip addr add 10.77.0.2/24 dev vB
ip link set vA up
ip link set vB up
ip route add 224.0.0.0/4 dev vA

mkdir -p /run/dbus
cat >"$work/bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
dbus_pid=$(dbus-daemon --config-file="$work/bus.conf" --fork --print-pid)

mkdir "$work/services"
mount --bind "$work/services" /etc/avahi/services
cat >"$work/avahi.conf" <<'CONF'
[server]
host-name=qmhost
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo,vA
ratelimit-interval-usec=0
[publish]
publish-workstation=no
publish-hinfo=no
CONF
avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$work/avahi.conf" >"$work/avahi.log" 2>&1 &
avahi_pid=$!
tries=0
until grep -q "Server startup complete" "$work/avahi.log"; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$avahi_pid" 2>/dev/null; then
        cat "$work/avahi.log"
        exit 1
    fi
    sleep 0.1
done

export QM_AVAHI_SERVICES="$work/services"
export AVAHI_COMPAT_NOWARN=1
status=0
"$@" || status=$?
exit $status
