#!/bin/sh
# The Dante module in the simulated host, inside the namespace of
# dante/tests/in-avahi-namespace.sh: a simulated Dante device on the veth peer, the
# computer's local Dante services, and a listener module that prints what it hears and the
# device list. Ends with 0 when the device was announced.
# With a count of transmit channels and a time the device has that many transmit channels,
# and the host runs on for that many seconds after the device was first announced: the
# device must stay open all that time, announced once and never removed or opened again.
# usage: dante_scene.sh BUILD_FOLDER [TRANSMIT_CHANNELS HOLD_SECONDS]
set -eu
build=$1
tx=${2:-2}
hold=${3:-0}
log=$(mktemp)
# The simulated parties end when their input does: a FIFO this script holds open.
input=$(mktemp -u)
mkfifo "$input"
exec 3<>"$input"
host_pid=
trap 'kill $host_pid $local_pid $device_pid $publisher_pid 2>/dev/null; rm -f "$log" "$input"' EXIT
veth=$(cat /sys/class/net/vA/ifindex)
"$build/sim/sim_dante_local" --interface "vA:$veth:10.77.0.1" --device dev1:0011223344556677:4660 \
    <"$input" >/dev/null &
local_pid=$!
"$build/sim/sim_dante" --name dev1 --host dev1.local --address 10.77.0.2 --port 14440 --rx 4 --tx "$tx" \
    --services "$QM_AVAHI_SERVICES" <"$input" >/dev/null &
device_pid=$!
avahi-publish -a -R dev1.local 10.77.0.2 >/dev/null 2>&1 &
publisher_pid=$!
QM_DANTE_LISTENER_PRINT=1 "$build/host/studio-host" --run "$build/dante/module/patchbridge.so" \
    "$build/host/tests/DanteListenerModule.so" >"$log" 2>&1 &
host_pid=$!

# The device's first announcement, within 20 s.
waited=0
until grep -q '^dante: code 0 dev1' "$log"; do
    if [ "$waited" -ge 200 ] || ! kill -0 "$host_pid" 2>/dev/null; then
        grep '^dante:' "$log" || true
        echo "dante_scene: dev1 was not announced"
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
if [ "$hold" -gt 0 ]; then
    echo "dante_scene: dev1 with $tx transmit channels is open; the host runs on for $hold s"
    sleep "$hold"
else
    # The device list and what follows the announcement.
    sleep 2
fi
kill "$host_pid"
wait "$host_pid" || true
host_pid=
grep '^dante:' "$log"
opened=$(grep -c '^dante: code 0 dev1' "$log" || true)
removed=$(grep -c '^dante: code 1 dev1' "$log" || true)
grep -q "^dante: device dev1 kind .*, 4 receive and $tx transmit channels" "$log" || {
    echo "dante_scene: dev1 was not listed with 4 receive and $tx transmit channels"
    exit 1
}
if [ "$hold" -gt 0 ] && { [ "$opened" -ne 1 ] || [ "$removed" -ne 0 ]; }; then
    echo "dante_scene: in $hold s dev1 was announced $opened times and removed $removed times; it should stay open"
    exit 1
fi
echo "dante_scene: dev1 announced $opened time(s), removed $removed time(s)"
