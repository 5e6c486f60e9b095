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
stage=crewlink_window
. "$(dirname "$0")/crewlink_stage.sh"
stage_begin "$2"
stage_display
stage_dante "$build"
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
stage_photograph crewlink.png

stage_save 0011223344550030
