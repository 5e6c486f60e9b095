#!/bin/sh
# Runs a test program beside a private D-Bus system bus and avahi-daemon, inside the
# namespaces of in-network-namespace.sh (which gives this shell its own /run): the daemon
# serves the loopback and the veth under a fixed host name, and publishes the service
# files that the program writes into $QM_AVAHI_SERVICES (an empty folder mounted over the
# daemon's own in this mount namespace). Both daemons are stopped by pid at the end.
# Skipped (77) when a daemon is missing or does not start.
set -u
for program in dbus-daemon avahi-daemon; do
    command -v "$program" >/dev/null || { echo "skipped: $program is missing"; exit 77; }
done
work=$(mktemp -d)
mkdir -p /run/dbus /run/avahi-daemon "$work/services"
mount --bind "$work/services" /etc/avahi/services || { echo "skipped: cannot mount"; rm -rf "$work"; exit 77; }
export QM_AVAHI_SERVICES=/etc/avahi/services
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
cat >"$work/avahi.conf" <<CONF
[server]
host-name=qmhost
use-ipv4=yes
use-ipv6=no
allow-interfaces=lo,qmveth1
ratelimit-interval-usec=1000000
ratelimit-burst=1000
[wide-area]
enable-wide-area=no
[publish]
publish-workstation=no
publish-hinfo=no
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile >"$work/dbus.log" 2>&1 &
bus=$!
for _ in $(seq 50); do [ -S /run/dbus/system_bus_socket ] && break; sleep 0.1; done
avahi-daemon --no-drop-root --no-chroot --no-rlimits -f "$work/avahi.conf" >"$work/avahi.log" 2>&1 &
avahi=$!
started=no
for _ in $(seq 100); do
    grep -q "Server startup complete" "$work/avahi.log" && { started=yes; break; }
    sleep 0.1
done
status=77
if [ "$started" = yes ]; then
    AVAHI_COMPAT_NOWARN=1 "$@"
    status=$?
else
    echo "skipped: avahi-daemon did not start"
    cat "$work/avahi.log"
fi
kill "$avahi" "$bus" 2>/dev/null
wait "$avahi" "$bus" 2>/dev/null
rm -rf "$work"
exit "$status"
