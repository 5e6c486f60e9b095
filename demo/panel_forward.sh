#!/usr/bin/env bash
# panel_forward.sh SOCKET COMMAND...: runs a scene's command in the scene's network namespace
# and, while a simulated master unit's relay listens there, forwards the local socket SOCKET
# to the relay with socat: the file system is shared with the machine, so a viewer outside
# the namespace reaches the panel through it (scripts/demo forwards a port of the machine's
# loopback to SOCKET). A master unit that ends takes the forward with it; the next one gets
# its own. Ends with the command, with its exit code, and leaves no forward behind.
set -uo pipefail
socket=$1
shift
# The port a simulated master unit listens on here, its relay's; empty while none does.
relay_port() {
    ss -ltnpH 2>/dev/null | awk '/"sim_masterunit"/ { count = split($4, parts, ":"); print parts[count]; exit }'
}
# Follows the relay's port, every 0.2 s, with a socat of its own for each relay.
follow() {
    local port= now forwarder=
    # shellcheck disable=SC2317 # called by the trap
    stop() {
        [[ -z $forwarder ]] || kill "$forwarder" 2>/dev/null
        rm -f "$socket"
        exit 0
    }
    trap stop TERM
    while sleep 0.2; do
        now=$(relay_port)
        [[ $now != "$port" ]] || continue
        if [[ -n $forwarder ]]; then
            kill "$forwarder" 2>/dev/null
            wait "$forwarder" 2>/dev/null
            forwarder=
        fi
        rm -f "$socket"
        port=$now
        [[ -n $port ]] || continue
        socat UNIX-LISTEN:"$socket",fork TCP:127.0.0.1:"$port" 2>/dev/null &
        forwarder=$!
    done
}
follow &
follower=$!
status=0
"$@" || status=$?
kill "$follower"
wait "$follower"
exit "$status"
