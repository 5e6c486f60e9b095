#!/bin/sh
# Runs the workgroup program crewlink with its window on a virtual display with a tray,
# against a simulated fader unit on the veth pair vA/vB and the computer's simulated Dante
# services (run it through dante/tests/in-avahi-namespace.sh, whose avahi-daemon the Dante
# browse reaches): crewlink loads a prepared workgroup file, the
# unit joins (its management session opens), the window is shown and photographed, and
# the workgroup is saved through the window's Save command as a person would, typing the
# name into the file dialog. Usage: crewlink_window.sh BUILD OUT; BUILD holds
# crewlink/crewlink, sim/sim_unit and sim/sim_dante_local, and each run writes its records, the picture and
# the saved file into a fresh folder below OUT, which it names.
set -eu
build=$1
mkdir -p "$2"
out=$(mktemp -d "$2/run-XXXX")
echo "crewlink_window: the run's files are in $out"
mkdir -p "$out/home"
chmod 700 "$out/home"
export HOME="$out/home" XDG_RUNTIME_DIR="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_DATA_HOME="$out/home/data"
export QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none DBUS_SESSION_BUS_ADDRESS=disabled:
pids=""
trap 'for pid in $pids; do kill "$pid" 2>/dev/null || true; done' EXIT

# Waits until the file holds the pattern; prints the state and fails after the seconds.
await() {
    tries=$(($3 * 10))
    until grep -q "$2" "$1" 2>/dev/null; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "crewlink_window: no '$2' in $1 after $3 s; it holds:" >&2
            cat "$1" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.txt" &
pids="$pids $!"
await "$out/display" '[0-9]' 10
sleep 0.2
DISPLAY=:$(head -n 1 "$out/display")
export DISPLAY
trayer --edge bottom --height 24 >/dev/null 2>&1 &
pids="$pids $!"

# The unit's presence goes out from vA's link-local address once it is no longer tentative.
tries=100
while ip -6 addr show dev vA | grep -q tentative && [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
mkfifo "$out/dante.in"
"$build/sim/sim_dante_local" --interface "vA:$(cat /sys/class/net/vA/ifindex):10.77.0.1" <"$out/dante.in" >"$out/dante.txt" 2>&1 &
pids="$pids $!"
exec 4>"$out/dante.in"
await "$out/dante.txt" ready 10
"$build/sim/sim_unit" --interface vA --name Fader --interval 500 --record "$out/unit.txt" >"$out/unit.out" &
pids="$pids $!"
cat >"$out/studio.VKWM" <<XML
<?xml version="1.0"?>
<CrewlinkFile><Header>Crewlink File</Header><Version>1.0.0</Version><WorkgroupData>
<WorkgroupMember nickname="Fader" realnickname="Fader" functionID="64" deviceID="0011223344550030" modelID="48" categoryID="1" macAddress="0000001122334455"/>
</WorkgroupData></CrewlinkFile>
XML
sleep 1
"$build/crewlink/crewlink" "$out/studio.VKWM" >"$out/crewlink.txt" 2>&1 &
crewlink=$!
pids="$pids $crewlink"

await "$out/unit.txt" 'frame 1/0 ' 30
echo "crewlink_window: the fader unit joined the workgroup (management session opened)"
window=$(xdotool search --sync --name '^VORDA Crew Link$' | head -n 1)
xdotool windowmap "$window" windowactivate --sync "$window" windowmove "$window" 0 0 2>/dev/null || true
sleep 2
import -window root -crop 520x550+0+0 +repage "$out/crewlink.png"
echo "crewlink_window: the window is in $out/crewlink.png"

xdotool windowfocus --sync "$window"
xdotool key ctrl+s
dialog=$(xdotool search --sync --name '^Save Workgroup File$' | head -n 1)
xdotool windowfocus --sync "$dialog"
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$out/saved.vkwm"
xdotool key Return
tries=50
until [ -s "$out/saved.VKWM" ] || [ "$tries" -le 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
if ! grep -q 'deviceID="0011223344550030"' "$out/saved.VKWM" 2>/dev/null; then
    echo "crewlink_window: the workgroup was not saved as $out/saved.VKWM; crewlink said:" >&2
    cat "$out/crewlink.txt" >&2
    exit 1
fi
echo "crewlink_window: the workgroup was saved as $out/saved.VKWM"
