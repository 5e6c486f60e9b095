# The helpers of the scene scripts that run studio-host beside simulators, sourced after
# `set -eu` with scene set to the script's name: a work folder ($work), removed at exit once
# the host on its control socket ($work/host) was told to quit and the processes started
# into $pids were ended; say, which prints a line of the scene; await, which waits up to
# 30 s for a command to succeed and otherwise prints the lines of the records in $work in which
# a party says why one of its links ended (link_ends) and the end of the host's record
# ($work/host.txt) through host_record_end, which a scene may define anew; control, which
# sends the host one command and prints its answer; start_display, which starts an Xvfb display
# of the scene's own, its number in $work/display. The host answers its modal dialogs and
# alerts by script on a display too, as the scenes have no user.
export QM_MODAL_ANSWERS=scripted
work=$(mktemp -d)
pids=()
cleanup() {
    [ -S "$work/host" ] && echo quit | socat - "UNIX-CONNECT:$work/host" >/dev/null 2>&1 || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait "${pids[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
say() { echo "$scene: $*"; }
host_record_end() { tail -20 "$work/host.txt"; }
# What the host and the simulated units write where one of their links ends, and why.
link_ends() {
    say "why the parties' links ended, in their own records:"
    grep -s -H "link ended: " "$work"/*.txt "$work"/*.out || say "no party's record says a link ended"
}
# control COMMAND: the answer is waited for as long as await waits, as a loaded host may
# take longer than socat's half second after the command's end.
control() { echo "$1" | socat -t 30 - "UNIX-CONNECT:$work/host"; }
# await WHAT COMMAND...: WHAT names what is waited for.
await() {
    local what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    say "not seen: $what"
    link_ends
    say "the host's record ends:"
    host_record_end
    return 1
}
# The display, on the abstract socket alone: a socket file in /tmp/.X11-unix is shared with the
# servers of other network namespaces. The servers of the machine start one at a time, under
# the lock the tests' servers take: those of other namespaces take the same display numbers,
# and each compiles its keymap into a file named after its number that all share, which it has
# deleted again when it tells its display.
start_display() {
    exec 8>/tmp/quillmark-xvfb-start.lock
    flock 8
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -nolisten unix 5>"$work/display" 8>&- 2>"$work/xvfb.txt" &
    pids+=($!)
    await "Xvfb gives its display" test -s "$work/display"
    exec 8>&-
}
