#!/bin/bash
# An I/O rack and the MADI and Dante interface in the simulated host, inside the namespace of
# dante/tests/in-avahi-namespace.sh: the computer's local Dante services, a simulated Dante
# card "card1" (the host's audio driver "Ulmero NCX-D") and the rack's Dante device
# "Rack-A", whose 16 receive channels card1 feeds; studio-host runs the Dante module and the
# console extension with the demonstration's project; the simulated workgroup program
# announces the rack (role 96) and the interface (role 97), which sim_iounit joins, each
# naming itself in its presence. Once the rack's object has the card (its first gated
# document came), the host's user switches the control room to the project's 5.1 monitor
# (the control command "monitor 2") and every document the rack receives then is named (and
# printed when QM_DEMO_TRACE is set, as scripts/demo --trace does). The user also opens the
# MADI and Dante interface's setup window from the host's device menu.
# Ends with 0 when they pass xmllint and set the surround mode "7.1". Then the audio driver
# asks for 300 direct-monitoring routes (the control command "routes 300"): with the bus the
# host store keeps for the 5.1 monitor and the studio channels, each route reaches one of the
# rack's 16 outputs, and the rack gets them in two batches, 256 and 44 records.
# Then the host's user opens the I/O rack's setup window from the device menu (the control
# command "device VORDA I/O Setup"), on an Xvfb display of the scene's own, and the host writes
# its picture (the control command "shot"): the bass-management page of the 5.1 monitor, as
# rack-window.png in the folder that QM_DEMO_PICTURES names (scripts/demo's run folder), else
# in the work folder; PIL checks it is the window's 500 x 500. The user turns the page's first
# high-pass knob four times within one pass of the host (the control command "value"), and the
# rack gets the last setting once, at the page's next 200 ms flush.
# With --two-cards a second card, "card2", is there too and feeds the rack in place of card1:
# with no stored card name the rack's object chooses the card that a rack is fed by, card2,
# and hands it to every unit; the 5.1 setup reaching the rack shows it, since only the card
# it chose can carry the monitor to the rack.
# With --stored-card the host store keeps the card name "card1" from an earlier run, and
# card2, which the rack feeds as it feeds card1, is there too: the stored name is kept, and
# the scene passes as with card1 alone (without the name the rack's object may choose card2,
# and then the monitor's setup never reaches the rack). --card-case stores "Card1": card
# names compare case-sensitively, so no card is chosen and the gated document never comes.
# With --two-racks a second rack, "Rack-B", joins under key 97 (the interface under 98), and
# card1 feeds both racks; the racks name themselves "rack-a" and "RACK-B" in their presence,
# which still match their Dante devices, as unit names compare ignoring case. Every route
# then reaches Rack-A's outputs 0-15 and Rack-B's, 16-31: 600 records in batches of 256, 256
# and 88, all sent to Rack-A, whose inputs card1 receives.
# With --att-delay the scene goes on after the window's picture with the steps of
# demo/att_delay_steps.sh on the window's attenuation and delay page, and ends there.
# With --direct-monitoring it goes on with the steps of demo/direct_monitoring_steps.sh on the
# window's direct-monitoring page: a bus removed through its menu and added back, and ends there.
# With --pointer it goes on with the steps of demo/pointer_steps.sh, the display's pointer and
# keyboard on the window: the matrix's bar and the wheel scroll its last row into view, a typed
# attenuation reaches its field, and ends there.
# usage: rack_scene.sh BUILD_FOLDER [--two-cards | --stored-card | --card-case | --two-racks | --att-delay |
#        --direct-monitoring | --pointer]
set -eu
build=$1
mode=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
project=$root/demo/project.studio
card=card1
devices=(card1 Rack-A)
# The units sim_iounit simulates, their names in their presence, and their keys and roles
# as the workgroup announces them.
models=80,83
names=Rack-A,MADI-A
units=("0x0011223344550050 96" "0x0011223344560053 97")
stored=
case $mode in
--two-cards)
    card=card2
    devices+=(card2)
    ;;
--stored-card | --card-case)
    devices+=(card2)
    stored=card1
    [ "$mode" = --stored-card ] || stored=Card1
    ;;
--two-racks)
    devices+=(Rack-B)
    models=80,80,83
    names=rack-a,RACK-B,MADI-A
    units=("0x0011223344550050 96" "0x0011223344560050 97" "0x0011223344570053 98")
    ;;
"" | --att-delay | --direct-monitoring | --pointer) ;;
*)
    echo "usage: rack_scene.sh BUILD_FOLDER [--two-cards | --stored-card | --card-case | --two-racks | --att-delay |" \
        "--direct-monitoring | --pointer]" >&2
    exit 2
    ;;
esac
last=$((${#units[@]} - 1))
scene=rack_scene
source "$(dirname "$0")/scene_helpers.sh"
# The host's record without the documents it prints, indented.
host_record_end() { grep -v '^  ' "$work/host.txt" | tail -20; }
if [ -n "$stored" ]; then
    # The project with the card name that an earlier run stored.
    { cat "$project"; echo "store Rux700 DirectMonitor; key SELECT_NCX; text $stored"; } >"$work/project.studio"
    project=$work/project.studio
fi
documents() { ls "$work/capture/rack-0" 2>/dev/null | sort -V; }
# The rack's documents no longer grow.
settled() {
    local before
    before=$(documents | wc -l)
    sleep 1
    [ "$(documents | wc -l)" = "$before" ]
}

# The Dante programs read commands from their input until it ends: a FIFO that this script
# holds open and never writes.
mkfifo "$work/quiet"
exec 4<>"$work/quiet"
veth=$(cat /sys/class/net/vA/ifindex)
ip addr add 10.77.0.3/24 dev vB
"$build/sim/sim_dante_local" --interface "vA:$veth:10.77.0.1" <&4 >"$work/local.txt" 2>&1 &
pids+=($!)
# The card, with 16 channels each way, whose transmit channels feed the rack.
# Alone, card1 receives the rack's channels, the sources of the driver's direct-monitoring
# routes; with --two-cards it is fed by nothing, so that the rack's object chooses card2.
feed=(--feed Rack-A)
[ $card = card1 ] || feed=()
"$build/sim/sim_dante" --name card1 --host card1.local --address 10.77.0.2 --port 14440 --tx 16 --rx 16 "${feed[@]}" \
    --model 7K12-NCX --id 0011223344550101 --services "$QM_AVAHI_SERVICES" <&4 >"$work/card1.txt" 2>&1 &
pids+=($!)
# The second card receives the rack's channels beside card1, a route the rack's object
# could choose it by when no name was stored.
if [[ " ${devices[*]} " = *" card2 "* ]]; then
    feed=(--feed Rack-A)
    [ $card = card1 ] || feed=()
    ip addr add 10.77.0.4/24 dev vB
    "$build/sim/sim_dante" --name card2 --host card2.local --address 10.77.0.4 --port 14460 --tx 16 --rx 16 "${feed[@]}" \
        --model 7K12-NCX --id 0011223344550303 --services "$QM_AVAHI_SERVICES" <&4 >"$work/card2.txt" 2>&1 &
    pids+=($!)
    avahi-publish -a -R card2.local 10.77.0.4 >/dev/null 2>&1 &
    pids+=($!)
fi
if [[ " ${devices[*]} " = *" Rack-B "* ]]; then
    ip addr add 10.77.0.5/24 dev vB
    "$build/sim/sim_dante" --name Rack-B --host rack-b.local --address 10.77.0.5 --port 14470 --rx 16 \
        --feed card1 --id 0011223344550404 --services "$QM_AVAHI_SERVICES" <&4 >"$work/rack-b.txt" 2>&1 &
    pids+=($!)
    avahi-publish -a -R rack-b.local 10.77.0.5 >/dev/null 2>&1 &
    pids+=($!)
fi
"$build/sim/sim_dante" --name Rack-A --host rack-a.local --address 10.77.0.3 --port 14450 --rx 16 \
    --feed $card --id 0011223344550202 --services "$QM_AVAHI_SERVICES" <&4 >"$work/rack-a.txt" 2>&1 &
pids+=($!)
avahi-publish -a -R card1.local 10.77.0.2 >/dev/null 2>&1 &
pids+=($!)
avahi-publish -a -R rack-a.local 10.77.0.3 >/dev/null 2>&1 &
pids+=($!)
# Every device is advertised before the host starts, so that the Dante module knows all the
# cards when the rack's object first counts them.
advertised() {
    local found
    found=$(avahi-browse -tp _netaudio-arc._udp 2>/dev/null)
    for device in "${devices[@]}"; do
        grep -q ";$device;" <<<"$found" || return 1
    done
}
await "the Dante devices are advertised" advertised

# The display the host's windows open on.
start_display
DISPLAY=:$(head -n 1 "$work/display") XAUTHORITY=/dev/null "$build/host/studio-host" --run --control "$work/host" --project "$project" --audio-driver "Ulmero NCX-D" \
    --direct-monitoring "$build/dante/module/patchbridge.so" "$build/extension/deskbridge.so" >"$work/host.txt" 2>&1 &
pids+=($!)
mkfifo "$work/wg.in"
exec 3<>"$work/wg.in"
"$build/sim/sim_wgsim" --interface vB --role 0 --keepalive 500 --commands "$work/wg.in" --record "$work/wg.txt" \
    >"$work/wg.out" 2>&1 &
pids+=($!)
echo 'await answer 1/1' >&3
printf 'announce %s\n' "${units[@]}" >&3
lastKey=$(cut -c 3-18 <<<"${units[$last]}")
await "the host answers the announcements" grep -qs "answer 1/9 result=0000 .*key=$lastKey" "$work/wg.txt"
address=$(sed -n 's/.*connected \([^ ]*\) port=.*/\1/p' "$work/wg.txt" | head -1)
port=$(sed -n 's/.*answer 1\/9 result=0000 port=\([0-9]*\).*/\1/p' "$work/wg.txt" | head -1)
mkdir "$work/capture"
"$build/sim/sim_iounit" --daw "$address" --daw-port "$port" --models $models --names $names --interface vB \
    --capture "$work/capture" --record "$work/racks.txt" --log "$work/sessions.txt" &
pids+=($!)
await "the units join" grep -qs "^rack $last key .* joined" "$work/racks.txt"
sed -n 's/^\(rack [0-9] key .* joined\)$/rack_scene: \1/p' "$work/racks.txt"
# The system-link source is gated: it comes once the rack's object has the card.
if [ "$mode" = --card-case ]; then
    # The rack gets its ungated documents; then it waits as long as the scene with the
    # stored name "card1" takes to choose the card, twice over.
    await "the rack's first documents" grep -rqs . "$work/capture/rack-0"
    await "the rack's documents settle" settled
    sleep 10
    if grep -rqs system_link_source "$work/capture/rack-0"; then
        say "the stored name Card1 chose the card card1"
        exit 1
    fi
    say "the stored name Card1 names no card: the rack's object chose none and sent the rack $(documents | wc -l) documents"
    exit 0
fi
await "the rack's object chooses the card" grep -rqs system_link_source "$work/capture/rack-0"
await "the rack's documents settle" settled
before=$(documents | wc -l)
say "the rack's object has the card $card and sent the rack $before documents"
# The MADI and Dante interface's setup window, with its Dante page, from the device menu.
window=$(control 'device Vamo64-D Setup')
say "the host's user opens the MADI and Dante interface's setup window: $window"
[ "$window" = "ok window" ] || exit 1
say "the host's user switches the control room to monitor 2 (5.1): $(control 'monitor 2')"
await "the rack gets the 5.1 monitor's setup" grep -rqs '<mode value="7.1"/>' "$work/capture/rack-0"
await "the rack's documents settle" settled
status=0
for name in $(documents | tail -n +"$((before + 1))"); do
    file="$work/capture/rack-0/$name"
    # The documents' text with --trace of scripts/demo; their names otherwise.
    if [ -n "${QM_DEMO_TRACE:-}" ]; then
        echo "== the rack received $name"
        cat "$file"
    fi
    xmllint --noout "$file" || { say "$name does not pass xmllint"; status=1; }
done
say "the rack received $(($(documents | wc -l) - before)) documents for monitor 2:" \
    "$(documents | tail -n +"$((before + 1))" | head -1) to $(documents | tail -1), each passing xmllint"
picture=${QM_DEMO_PICTURES:-$work}/rack-window.png
opened=$(control 'device VORDA I/O Setup')
[ "$opened" = "ok window" ] || { say "the device menu's I/O entry answered: $opened"; exit 1; }
# The window's notice goes at the host's next idle pass, its pages' refresh on their ticks.
sleep 1
shot=$(control "shot $picture")
[ "$shot" = ok ] || { say "the host wrote no picture of the window: $shot"; exit 1; }
size=$(/usr/bin/python3 -c 'import sys; from PIL import Image; print("%dx%d" % Image.open(sys.argv[1]).size)' "$picture")
[ "$size" = 500x500 ] || { say "the window's picture is $size, not 500x500"; exit 1; }
say "the host's user opens the I/O rack's setup window from the device menu: its picture $picture ($size)"
if [ "$mode" = --att-delay ]; then
    source "$(dirname "$0")/att_delay_steps.sh"
    exit $status
fi
if [ "$mode" = --direct-monitoring ]; then
    source "$(dirname "$0")/direct_monitoring_steps.sh"
    exit $status
fi
if [ "$mode" = --pointer ]; then
    source "$(dirname "$0")/pointer_steps.sh"
    exit $status
fi
# Four turns of the first high-pass knob within one pass of the host: the page's next flush
# sends the rack the last setting alone.
await "the rack's documents settle" settled
turned=$(documents | wc -l)
# The documents the rack received since the turns.
turn_documents() { documents | tail -n +"$((turned + 1))" | sed "s|^|$work/capture/rack-0/|"; }
turn_sent() { turn_documents | xargs -r grep -ho '<hpf1 value="[^"]*"/>' || true; }
last_turn_sent() { grep -q '80-24L' <<<"$(turn_sent)"; }
say "the host's user turns the page's knob HPF 1 through 80-12L, 80-24, THRU, 80-24L: $(control 'value RUX_BassManagementViewController/hpf1_knob 2 3 0 4')"
await "the rack gets HPF 1's last setting" last_turn_sent
await "the rack's documents settle" settled
sent=$(turn_sent)
[ "$sent" = '<hpf1 value="80-24L"/>' ] || { say "the rack got for HPF 1: $sent"; exit 1; }
for file in $(turn_documents); do
    xmllint --noout "$file" || { say "$file does not pass xmllint"; exit 1; }
done
say "the rack got HPF 1 once, its last setting: $sent"
# The driver asks for 300 routes from card1's channels, which the rack feeds, onto the rack's
# outputs; with two cards the chosen card2 receives none of the rack's channels.
[ $card = card1 ] || exit $status
say "the audio driver asks for 300 direct-monitoring routes: $(control 'routes 300')"
# One record per route and rack that card1 feeds.
batches=(256 44)
[ "$mode" != --two-racks ] || batches=(256 256 88)
await "the rack gets the last route batch" grep -qs "^rack 0 route ${batches[-1]} " "$work/racks.txt"
got=$(grep -m ${#batches[@]} '^rack 0 route ' "$work/racks.txt" | cut -d ' ' -f 4 | xargs)
[ "$got" = "${batches[*]}" ] || { say "the route batches have $got records, not ${batches[*]}"; status=1; }
grep -m ${#batches[@]} '^rack 0 route ' "$work/racks.txt" | sed 's/^\(rack 0 route [0-9]*\) .*/rack_scene: \1 records/'
if [ "$mode" = --two-racks ]; then
    # The outputs the records reach (each record: source, destination, gain, in hex): Rack-A's
    # from 0 and Rack-B's from its channel base, 16.
    reached=$(grep -m 3 '^rack 0 route ' "$work/racks.txt" | cut -d ' ' -f 5- | tr ' ' '\n' | cut -c 5-8 | sort -u | xargs)
    wanted=$(for output in $(seq 0 31); do printf '%04x ' $output; done | xargs)
    [ "$reached" = "$wanted" ] || { say "the routes reach the outputs $reached, not 0000 to 001f"; status=1; }
    say "the routes reach the outputs $(cut -d ' ' -f 1 <<<"$reached") to $(rev <<<"$reached" | cut -d ' ' -f 1 | rev) of the two racks"
fi
exit $status
