#!/bin/sh
# Opens the master unit's setup window from the host's device menu: studio-host with the
# console extension answers control commands on a socket; "device VORDA MASTER Setup"
# chooses the master unit's entry "HardwareSetup", which opens the window "VORDA MASTER
# Setup" from the module's skin (offscreen without a display); choosing it again brings the
# same window to the front. Prints the host's record of the menu and exits non-zero when a
# step is missing. Usage: master_window.sh STUDIO_HOST DESKBRIDGE OUT (OUT: a folder for the
# socket and the host's output).
set -eu
host=$1
module=$2
out=$3
mkdir -p "$out"
socket="$out/host.sock"
rm -f "$socket"
"$host" --control "$socket" "$module" >"$out/host.txt" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
tries=0
until [ -S "$socket" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "master_window: the host made no control socket" >&2; exit 1; }
    sleep 0.1
done
ask() {
    printf '%s\n' "$1" | socat -t 5 - "UNIX-CONNECT:$socket"
}
ask "pump 3" >/dev/null
first=$(ask "device VORDA MASTER Setup")
second=$(ask "device VORDA MASTER Setup")
record=$(ask "record")
ask "quit" >/dev/null
wait $pid
trap - EXIT
echo "master_window: the device menu's master entry: $first; chosen again: $second"
printf '%s\n' "$record" | grep "device menu"
[ "$first" = "ok window" ] && [ "$second" = "ok window" ] \
    && [ "$(printf '%s\n' "$record" | grep -c 'device menu VORDA MASTER Setup: window')" -eq 2 ]
