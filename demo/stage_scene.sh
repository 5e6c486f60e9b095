#!/bin/bash
# A stage box found by discovery across the veth and published by the head-amp module in the
# simulated host. Inside the namespace of dante/tests/in-avahi-namespace.sh (as root): the
# computer's local Dante services, the Dante card "card1" (the host's audio driver "Ulmero
# NCX-D", named in the module's settings) whose first receive channel is subscribed to
# channel "05" of the box "StageA", and the box itself on 10.77.0.5 (sim_stagebox, answering
# the module's queries); studio-host runs the Dante module and the head-amp module, which
# searches vA only. Once the box answered, the host's control command "stagebox 0" reads the
# box the module publishes on the card's first input: the box's channel 5, its gain as the
# box holds it. Inside the namespace of extension/net/tests/in-veth-namespace.sh (no root)
# there is no Dante module: the box is found but not published, and the scene says why.
# Either way the host then quits and must end cleanly. Ends with 0 when all that was seen.
# usage: stage_scene.sh BUILD_FOLDER
set -eu
build=$1
scene=stage_scene
source "$(dirname "$0")/scene_helpers.sh"
host() { echo "$1" | socat -t 5 - "UNIX-CONNECT:$work/host"; }
published() { host "stagebox 0" | grep -q '^voa '; }

dante=no
[ -n "${QM_AVAHI_SERVICES:-}" ] && dante=yes
if [ $dante = no ]; then
    ip addr add 10.77.0.1/24 dev vA
    ip route add 224.0.0.0/4 dev vA
fi
# The box's own address on the far end. Both ends live in this namespace, so vB takes the
# queries that come from the namespace's own address.
ip addr add 10.77.0.5/24 dev vB
for link in all vB; do
    echo 1 >"/proc/sys/net/ipv4/conf/$link/accept_local"
done

# The simulators read commands from their input until it ends: a FIFO that this script holds
# open and never writes.
mkfifo "$work/quiet"
exec 4<>"$work/quiet"
modules=("$build/headamp/gainbridge.so")
if [ $dante = yes ]; then
    veth=$(cat /sys/class/net/vA/ifindex)
    "$build/sim/sim_dante_local" --interface "vA:$veth:10.77.0.1" <&4 >"$work/local.txt" 2>&1 &
    pids+=($!)
    "$build/sim/sim_dante" --name card1 --host card1.local --address 10.77.0.2 --port 14440 --tx 2 --rx 2 \
        --subscribe 05@StageA --model 7K12-NCX --id 0011223344550101 --services "$QM_AVAHI_SERVICES" \
        <&4 >"$work/card1.txt" 2>&1 &
    pids+=($!)
    avahi-publish -a -R card1.local 10.77.0.2 >/dev/null 2>&1 &
    pids+=($!)
    await "the card is advertised" sh -c 'avahi-browse -tp _netaudio-arc._udp 2>/dev/null | grep -q ";card1;"'
    modules=("$build/dante/module/patchbridge.so" "${modules[@]}")
fi
mkfifo "$work/box.in"
exec 5<>"$work/box.in"
"$build/sim/sim_stagebox" --address 10.77.0.5 --discovery 10.77.0.5 --name StageA <&5 >"$work/box.txt" 2>&1 &
pids+=($!)
await "the box is ready" grep -qs '^ready ' "$work/box.txt"
# Wire gain 24 on the box's channel 5 ("05", channel index 4).
echo "store IO:Current/InCh/HAGain 4 24" >&5

# The module's settings name the card as the PC's Dante interface.
settings="$work/config/quillmark/VORDA PRAM Extension_64"
mkdir -p "$settings"
printf '<?xml version="1.0" encoding="utf-8"?>\n<VORDA-HA-Remote>\n<DanteNCX-DName str="card1"/>\n</VORDA-HA-Remote>\n' \
    >"$settings/Setup.xml"
XDG_CONFIG_HOME="$work/config" QM_SCP_NETWORKS=vA "$build/host/studio-host" --run --control "$work/host" \
    --audio-driver "Ulmero NCX-D" "${modules[@]}" >"$work/host.txt" 2>&1 &
studio=$!
pids+=($studio)
# The host quits on its command and ends with status 0: a leak that the sanitizer reports at
# its exit ends it otherwise.
quit_host() {
    echo quit | socat - "UNIX-CONNECT:$work/host" >/dev/null 2>&1 || true
    local status=0
    wait "$studio" || status=$?
    [ $status -eq 0 ] && return 0
    say "the host ended with status $status; its record ends:"
    host_record_end
    return 1
}
await "the host's control socket" test -S "$work/host"
await "the box answers the module's query" grep -qs '^answered 10.77.0.1:' "$work/box.txt"
say "the box StageA (10.77.0.5) answered the head-amp module's discovery query from 10.77.0.1 across the veth"
if [ $dante = yes ]; then
    await "the module publishes the box" published
    say "card1's receive channel 1 is subscribed to 05@StageA: the module published the box; the host reads input 0:" \
        "$(host 'stagebox 0')"
    host "stagebox 0" | grep -q '^voa gain 30 ' || { say "the box's gain is not 30 (wire 24)"; exit 1; }
    quit_host
    exit 0
fi
# Without the Dante module no card names the PC's Dante interface, so no receive channel is
# subscribed to the box: it gets no client. A second query comes and goes unpublished too.
await "the box answers a second query" sh -c "[ \$(grep -c '^answered ' '$work/box.txt') -ge 2 ]"
reply=$(host "stagebox 0")
say "found but not published: without root the Dante simulators cannot run (they need an avahi-daemon in a" \
    "namespace of their own), so no Dante card names the PC's interface and no receive channel is subscribed" \
    "to the box; the host reads input 0: $reply"
[ "$reply" = none ] && ! grep -q '^connected' "$work/box.txt"
quit_host
