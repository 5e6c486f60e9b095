# The helpers of the scene scripts that run studio-host beside simulators, sourced after
# `set -eu` with scene set to the script's name: a work folder ($work), removed at exit once
# the host on its control socket ($work/host) was told to quit and the processes started
# into $pids were ended; say, which prints a line of the scene; await, which waits up to
# 30 s for a command to succeed and otherwise prints the end of the host's record
# ($work/host.txt) through host_record_end, which a scene may define anew; control, which
# sends the host one command and prints its answer. The host answers its modal dialogs and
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
    say "not seen: $what; the host's record ends:"
    host_record_end
    return 1
}
