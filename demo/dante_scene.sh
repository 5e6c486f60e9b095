#!/bin/sh
# The Dante module in the simulated host, inside the namespace of
# dante/tests/in-avahi-namespace.sh: a simulated Dante device on the veth peer, the
# computer's local Dante services, and a listener module that prints what it hears and the
# device list. Ends with 0 when the device was announced.
# usage: dante_scene.sh BUILD_FOLDER
set -eu
build=$1
log=$(mktemp)
trap 'kill $local_pid $device_pid $publisher_pid 2>/dev/null; rm -f "$log"' EXIT
veth=$(cat /sys/class/net/vA/ifindex)
sleep 60 | "$build/sim/sim_dante_local" --interface "vA:$veth:10.77.0.1" --device dev1:0011223344556677:4660 \
    >/dev/null &
local_pid=$!
sleep 60 | "$build/sim/sim_dante" --name dev1 --host dev1.local --address 10.77.0.2 --port 14440 --rx 4 \
    --services "$QM_AVAHI_SERVICES" >/dev/null &
device_pid=$!
avahi-publish -a -R dev1.local 10.77.0.2 >/dev/null 2>&1 &
publisher_pid=$!
QM_DANTE_LISTENER_PRINT=1 timeout 20 "$build/host/studio-host" --run "$build/dante/module/patchbridge.so" \
    "$build/host/tests/DanteListenerModule.so" >"$log" 2>&1 || true
grep '^dante:' "$log"
grep -q '^dante: code 0 dev1' "$log"
