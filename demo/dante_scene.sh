#!/bin/sh
# The Dante module in the simulated host, inside the namespace of
# dante/tests/in-avahi-namespace.sh: a simulated Dante device on the veth peer, the
# computer's local Dante services, and a listener module that prints what it hears and the
# device list. Ends with 0 as soon as the device was announced (at most 20 s), with 1 when it
# was not; leaves no process behind. Prints the device list, and every notification the
# listener heard when QM_DEMO_TRACE is set (as scripts/demo --trace does).
# With a count of transmit channels and a time, the device has that many transmit channels
# and the host runs on for that many seconds after the device was first announced: the
# device must stay open all that time, announced once and never removed or opened again.
# usage: dante_scene.sh BUILD_FOLDER [TRANSMIT_CHANNELS HOLD_SECONDS]
set -eu
build=$1
tx=${2:-2}
hold=${3:-0}
work=$(mktemp -d)
local_pid= device_pid= publisher_pid= host_pid=
trap 'kill $host_pid $local_pid $device_pid $publisher_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# The simulators run until their input ends: a FIFO that this script alone holds open.
mkfifo "$work/input"
exec 3<>"$work/input"
veth=$(cat /sys/class/net/vA/ifindex)
"$build/sim/sim_dante_local" --interface "vA:$veth:10.77.0.1" --device dev1:0011223344556677:4660 \
    <"$work/input" >/dev/null &
local_pid=$!
"$build/sim/sim_dante" --name dev1 --host dev1.local --address 10.77.0.2 --port 14440 --rx 4 --tx "$tx" \
    --services "$QM_AVAHI_SERVICES" <"$work/input" >/dev/null &
device_pid=$!
avahi-publish -a -R dev1.local 10.77.0.2 >/dev/null 2>&1 &
publisher_pid=$!
log=$work/host.txt
QM_DANTE_LISTENER_PRINT=1 "$build/host/studio-host" --run "$build/dante/module/patchbridge.so" \
    "$build/host/tests/DanteListenerModule.so" >"$log" 2>&1 &
host_pid=$!
echo "dante_scene: waiting up to 20 s for the Dante module to announce dev1"
announced=1
for _ in $(seq 200); do
    if grep -q '^dante: code 0 dev1' "$log"; then
        announced=0
        break
    fi
    if ! kill -0 "$host_pid" 2>/dev/null; then
        echo "dante_scene: studio-host ended before the device was announced:"
        cat "$log"
        exit 1
    fi
    sleep 0.1
done
if [ $announced -ne 0 ]; then
    echo "dante_scene: the Dante module did not announce dev1 within 20 s"
    exit 1
fi
if [ "$hold" -gt 0 ]; then
    echo "dante_scene: dev1 with $tx transmit channels is open; the host runs on for $hold s"
    sleep "$hold"
else
    # What the module tells after the announcement (the device's channels) comes at once.
    sleep 0.5
fi
if [ -n "${QM_DEMO_TRACE:-}" ]; then
    grep '^dante:' "$log"
else
    grep '^dante: device ' "$log" || true
    echo "dante: and $(grep -c '^dante: code ' "$log") notifications of the module (scripts/demo --trace lists them)"
fi
grep -q "^dante: device dev1 kind .*, 4 receive and $tx transmit channels" "$log" || {
    echo "dante_scene: dev1 was not listed with 4 receive and $tx transmit channels"
    exit 1
}
opened=$(grep -c '^dante: code 0 dev1' "$log" || true)
removed=$(grep -c '^dante: code 1 dev1' "$log" || true)
if [ "$hold" -gt 0 ] && { [ "$opened" -ne 1 ] || [ "$removed" -ne 0 ]; }; then
    echo "dante_scene: in $hold s dev1 was announced $opened times and removed $removed times; it should stay open"
    exit 1
fi
echo "dante_scene: dev1 announced $opened time(s), removed $removed time(s)"
