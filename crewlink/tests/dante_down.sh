#!/bin/sh
# Starts the workgroup program, built with short Dante retries, on a virtual display with a
# tray while the computer's Dante services are down (run it through
# dante/tests/in-avahi-namespace.sh, so that only the avahi-daemon answers): the progress
# dialog keeps being drawn while the opens are retried in their worker, then the warning
# shows and waits for its answer, and after it the program quits; nothing listens for
# presence at any time. Usage: dante_down.sh PROGRAM ROOT OUT; ROOT is the source tree,
# and each run writes its records and pictures into a fresh folder below OUT.
set -eu
program=$1
stage=crewlink_dante_down
. "$2/demo/crewlink_stage.sh"
stage_begin "$3"
stage_display
title='^VORDA Crew Link$'
presence_port=50000

cat >"$out/studio.VKWM" <<XML
<?xml version="1.0"?>
<CrewlinkFile><Header>Crewlink File</Header><Version>1.0.0</Version><WorkgroupData>
<WorkgroupMember nickname="Fader" realnickname="Fader" functionID="64" deviceID="0011223344550030" modelID="48" categoryID="1" macAddress="0000001122334455"/>
</WorkgroupData></CrewlinkFile>
XML
"$program" "$out/studio.VKWM" >"$out/crewlink.txt" 2>&1 &
crewlink=$!
pids="$pids $crewlink"

# Every 100 ms until the program ends, what listens on the presence port.
(while kill -0 "$crewlink" 2>/dev/null; do
    ss -uanH "sport = :$presence_port"
    sleep 0.1
done) >"$out/presence.txt" 2>&1 &
watch=$!

fail() {
    echo "$stage: $1; crewlink said:" >&2
    cat "$out/crewlink.txt" >&2
    exit 1
}

# The progress dialog is the program's first visible window; a later picture of it differs
# from the first (looked for every 0.1 s, for 10 s at most), so it is drawn while the
# attempts go on.
stage_window "$title" --onlyvisible
progress=$window
import -window "$progress" "$out/progress-1.png"
tries=100
changed=0
while [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
    import -window "$progress" "$out/progress-2.png"
    changed=$(compare -metric AE "$out/progress-1.png" "$out/progress-2.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] 2>/dev/null && break
done
[ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "the progress dialog did not change while the attempts went on ($changed)"
grep -q 'did not open' "$out/crewlink.txt" && fail "the attempts ended before the progress dialog was seen twice"
echo "$stage: the progress dialog is drawn while the Dante service is retried"

# The warning replaces the progress dialog once the attempts are over, and the program
# waits for it to be answered.
await "$out/crewlink.txt" 'the Dante service did not open in 30 attempts' 60
tries=100
warning=$progress
while [ "$warning" = "$progress" ] && [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
    warning=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$warning" ] || warning=$progress
done
[ "$warning" != "$progress" ] || fail "no warning was shown"
[ "$(xdotool search --onlyvisible --name "$title" | wc -l)" -eq 1 ] || fail "another window shows beside the warning"
sleep 1
kill -0 "$crewlink" 2>/dev/null || fail "the program quit without waiting for the warning's answer"
import -window "$warning" "$out/warning.png"
echo "$stage: the warning is in $out/warning.png"

xdotool windowfocus --sync "$warning"
xdotool key Return
tries=100
while kill -0 "$crewlink" 2>/dev/null && [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    sleep 0.1
done
kill -0 "$crewlink" 2>/dev/null && fail "the program did not quit after the warning"
status=0
wait "$crewlink" || status=$?
[ "$status" -eq 0 ] || fail "the program quit with $status"
wait "$watch" || true
[ ! -s "$out/presence.txt" ] || fail "a socket listened on the presence port: $(cat "$out/presence.txt")"
echo "$stage: after the warning the program quit, and nothing ever listened for presence"
