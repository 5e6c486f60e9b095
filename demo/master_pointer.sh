#!/bin/bash
# The master unit's setup window under the display's own pointer (xdotool): studio-host with
# the console extension, on an Xvfb display of the scene's own, opens the window "VORDA MASTER
# Setup" from its device menu (the control command "device VORDA MASTER Setup") on its "User
# Assign" page, whose list of 12 keys leaves the last two below the 10 that fit. The host's
# user brings the last row into view the four ways of window_pointer.sh, each from the list's
# top, and after each gesture the window on the display's screen must show the window's own
# picture. Every wait is for what the host draws. Exits with 77 where a tool it needs is
# missing.
# usage: master_pointer.sh BUILD_FOLDER
set -eu
for tool in Xvfb xdotool import socat; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done
build=$1
scene=master_pointer
source "$(dirname "$0")/scene_helpers.sh"
source "$(dirname "$0")/window_pointer.sh"
start_display
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
XAUTHORITY=/dev/null "$build/host/studio-host" --run --control "$work/host" "$build/extension/deskbridge.so" \
    >"$work/host.txt" 2>&1 &
pids+=($!)
await "the host's control socket" test -S "$work/host"
opened=$(control 'device VORDA MASTER Setup')
[ "$opened" = "ok window" ] || { say "the device menu's master entry answered: $opened"; exit 1; }
find_window 'VORDA MASTER Setup'
say "the host's user opens the master unit's setup window from the device menu: its User Assign page"
# Places in the window's client area: the list's vertical bar, with its arrows at its ends and
# the thumb that fills all of its track but the part above the down arrow; a point over the
# rows.
bar_x=510
up_arrow=112
down_arrow=485
track=450
thumb=270
rows_x=250
rows_y=300
# The list's rows in the window's picture: left, top, right, bottom.
rows_box=(4 104 504 504)
shown "the window's opening"
last_row_four_ways
