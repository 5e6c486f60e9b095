#!/usr/bin/env bash
# crewlink started where no display can be reached, in a runtime folder of its own: it says
# that no display was found, ends with 1 and leaves no lock file. Cases: DISPLAY unset; and,
# in a network namespace of its own (where one can be made), a DISPLAY with no server behind
# it, by local socket and by TCP.
# Arguments: the crewlink program.
set -uo pipefail
crewlink=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# expect CASE COMMAND...: crewlink ends within 20 s with 1, says why, and its runtime folder
# stays empty.
expect() {
    local case=$1
    shift
    rm -rf "$work/run" && mkdir -m 700 "$work/run"
    local status=0
    timeout 20 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/run" HOME="$work" "$@" "$crewlink" \
        >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
    local left
    left=$(ls -A "$work/run")
    if [[ $status -ne 1 ]] || ! grep -q '^crewlink: no display was found' "$work/err.txt" || [[ -n $left ]]; then
        echo "FAILED: $case: exit $status (1 expected), left in its runtime folder: ${left:-nothing}; its error output:"
        cat "$work/err.txt"
        failures=$((failures + 1))
    fi
}
expect "DISPLAY unset" env -u DISPLAY
# A display number whose local socket is not there; the namespace has its own abstract
# sockets and a loopback that is down, so no server can answer either way.
number=700
while [[ -e /tmp/.X11-unix/X$number ]]; do
    number=$((number + 1))
done
if unshare -rn true 2>/dev/null; then
    expect "DISPLAY=:$number without a server" unshare -rn env DISPLAY=":$number"
    expect "DISPLAY=127.0.0.1:$number without a server" unshare -rn env DISPLAY="127.0.0.1:$number"
else
    echo "no network namespace can be made here: only the case without DISPLAY was played"
fi
[[ $failures -eq 0 ]] && echo "crewlink said that no display was found and left no lock"
exit $((failures > 0))
