#!/bin/sh
# The road of a fader unit to the host through the workgroup program itself: studio-host
# with the console extension runs in a network namespace of its own that holds the veth
# end vB alone, pumped through its control socket as a DAW's main loop would; crewlink runs
# with its window on a virtual display with a tray beside a simulated fader unit and the
# computer's simulated Dante services on vA (run it through dante/tests/in-avahi-namespace.sh,
# whose avahi-daemon the Dante browse reaches). crewlink loads a workgroup file that names
# the host (its id is vB's hardware address and the host's model) as DAW A and the unit;
# it opens the host's management session (1/0) and asks it for the unit (1/8), tells the
# unit the port of the host's answer (1/11), and the unit joins the host there on both its
# connections. tshark on vA shows what went to the host and back. The window is then
# photographed and the workgroup saved through the window's Save command. Usage:
# crewlink_road.sh BUILD OUT; BUILD holds host/studio-host, extension/deskbridge.so,
# crewlink/crewlink, sim/sim_unit and sim/sim_dante_local, and each run writes its records,
# the window's picture crewlink.png and the saved file into a fresh folder below OUT, which
# it names.
set -eu
for tool in Xvfb trayer xdotool import tshark socat nsenter; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done
build=$1
stage=crewlink_road
. "$(dirname "$0")/crewlink_stage.sh"
stage_begin "$2"
stage_display
stage_dante "$build"

# The extension's id: the hardware address of its first link, then its model (3).
mac=$(tr -d ':\n' </sys/class/net/vB/address)
host_id="${mac}0003"

# tshark's capture file, which it may leave when it is ended, lies in the run's folder.
TMPDIR="$out" tshark -q -l -i vA -f tcp -T fields -e ipv6.src -e tcp.srcport -e ipv6.dst -e tcp.dstport -e tcp.payload \
    >"$out/capture.txt" 2>"$out/tshark.txt" &
pids="$pids $!"
await "$out/tshark.txt" 'Capturing on' 20

# The host's namespace waits for vB to be moved in, brings it up and starts the host.
mkdir -p "$out/host/config" "$out/host/data"
env -u DISPLAY XDG_CONFIG_HOME="$out/host/config" XDG_DATA_HOME="$out/host/data" unshare -n sh -c '
for i in $(seq 200); do ip link show vB >/dev/null 2>&1 && break; sleep 0.05; done
echo 0 >/proc/sys/net/ipv6/conf/vB/accept_dad
ip link set lo up && ip link set vB up && exec "$@"' sh \
    "$build/host/studio-host" --control "$out/control" "$build/extension/deskbridge.so" >"$out/host.out" 2>&1 &
host=$!
pids="$pids $host"
tries=100
while [ "$(readlink /proc/$host/ns/net)" = "$(readlink /proc/self/ns/net)" ] && [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.05
done
ip link set vB netns "$host"
await "$out/host.out" 'control ' 20
(while :; do printf 'pump\nrecord\n'; sleep 0.02; done) | socat - "UNIX-CONNECT:$out/control" >"$out/host-control.txt" &
pids="$pids $!"
tries=100
until host_address=$(nsenter -t "$host" -n ip -6 -o addr show dev vB scope link | awk '{ sub("/.*", "", $4); print $4 }') \
    && [ -n "$host_address" ] || [ "$tries" -le 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
echo "crewlink_road: the host with the console extension runs in its own namespace on vB ($host_address, id $host_id)"

"$build/sim/sim_unit" --interface vA --name Fader --interval 500 --keepalive 500 --record "$out/unit.txt" >"$out/unit.out" &
pids="$pids $!"
cat >"$out/studio.VKWM" <<XML
<?xml version="1.0"?>
<CrewlinkFile><Header>Crewlink File</Header><Version>1.0.0</Version><WorkgroupData>
<WorkgroupMember nickname="Host" realnickname="Host" functionID="0" deviceID="$host_id" modelID="3" categoryID="0" macAddress="0000$mac"/>
<WorkgroupMember nickname="Fader" realnickname="Fader" functionID="64" deviceID="0011223344550030" modelID="48" categoryID="1" macAddress="0000001122334455"/>
</WorkgroupData></CrewlinkFile>
XML
"$build/crewlink/crewlink" "$out/studio.VKWM" >"$out/crewlink.txt" 2>&1 &
crewlink=$!
pids="$pids $crewlink"

# The unit is told the port of the host's unit session, and joins it on both connections.
await "$out/unit.txt" 'frame 1/11 ' 40
# The port is the big-endian word at byte 52 of the frame, recorded in hex.
port=$((0x$(awk '$2 == "1/11" { print substr($4, 105, 4); exit }' "$out/unit.txt")))
echo "crewlink_road: crewlink told the fader unit to join the host at port $port (1/11)"
await "$out/unit.txt" 'link 1 vrsm 1 0' 20
await "$out/unit.txt" 'link 2 vrsm 1 0' 20
joins=$(grep -c "^connect [^ ]* $port ok$" "$out/unit.txt" || true)
if [ "$joins" != 2 ]; then
    echo "crewlink_road: the unit joined port $port $joins times, not twice:" >&2
    cat "$out/unit.txt" >&2
    exit 1
fi
await "$out/host-control.txt" ' made for ' 10
echo "crewlink_road: the fader unit joined the host on both its connections; the host says:" \
    "$(grep -m 1 -o 'console device .* made for .*' "$out/host-control.txt")"

# What went to the host and back, frame by frame, from the captured TCP streams.
sleep 1
python3 - "$out/capture.txt" "$host_address" >"$out/host-frames.txt" <<'PY'
import sys
streams = {}
for line in open(sys.argv[1]):
    fields = line.rstrip("\n").split("\t")
    if len(fields) == 5 and fields[4]:
        key = tuple(fields[:4])
        streams[key] = streams.get(key, b"") + bytes.fromhex(fields[4].replace(":", ""))
for (source, _, destination, _), data in streams.items():
    if sys.argv[2] not in (source, destination):
        continue
    direction = "to-host" if destination == sys.argv[2] else "from-host"
    while len(data) >= 20:
        length = int.from_bytes(data[4:8], "big")
        if length < 20 or length > len(data):
            break
        frame, data = data[:length], data[length:]
        text = "%s %d/%d" % (direction, frame[16], frame[17])
        if direction == "from-host" and frame[16:18] == b"\x01\x09" and length >= 24:
            text += " result=%04x port=%d" % (int.from_bytes(frame[20:22], "big"), int.from_bytes(frame[22:24], "big"))
        print(text)
PY
for frame in 'to-host 1/0' 'to-host 1/8' "from-host 1/9 result=0000 port=$port"; do
    if ! grep -qx "$frame" "$out/host-frames.txt"; then
        echo "crewlink_road: no '$frame' between crewlink and the host; the frames were:" >&2
        sort "$out/host-frames.txt" | uniq -c >&2
        exit 1
    fi
done
echo "crewlink_road: crewlink opened the host's management session (1/0) and asked it for the unit (1/8)," \
    "which it answered with port $port (1/9)"

stage_photograph crewlink.png
stage_save "$host_id" 0011223344550030
