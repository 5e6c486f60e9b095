# The processes of a run of the demonstration, sourced by scripts/demo after
# `set -euo pipefail`. Every program the run starts carries the run's mark in its
# environment, QM_DEMO_RUN, and the part that started it, QM_DEMO_PART (run_part): a program
# inherits both from whatever starts it, in any process group or session (a daemon that
# detaches keeps them), while a process of the run's caller, a sibling of this shell, has
# neither. A shell's /proc environment is the one it started with, so this shell and the
# subshells it forks carry no mark. Whatever ends the run, its end, an error, SIGTERM,
# SIGHUP, SIGINT or its output closed (SIGPIPE), ends every process that carries the mark
# (end_own, the EXIT trap: a script that sets an EXIT trap of its own calls it there).
export QM_DEMO_RUN="$$-$(date +%s%N)"
# What the run starts outside a part names none.
unset QM_DEMO_PART
# A process told to end gets this many tenths of a second before it is killed.
END_GRACE=50
# A scene's daemon told to end may still be ending when its scene is over: what is left gets
# this many half seconds to go before it counts as left behind.
LEFT_GRACE=10

# own_processes: sets own_pids to the run's processes and own_lines to a line for each,
# "PID COMMAND (started by PART)". Read with builtins only, so that it starts none itself.
own_processes() {
    local environ pid var marked part
    local -a command
    own_pids=()
    own_lines=()
    for environ in /proc/[0-9]*/environ; do
        marked= part=
        while IFS= read -r -d '' var; do
            case $var in
            "QM_DEMO_RUN=$QM_DEMO_RUN") marked=1 ;;
            QM_DEMO_PART=*) part=${var#*=} ;;
            esac
        done 2>/dev/null <"$environ" || continue
        [[ -n $marked ]] || continue
        pid=${environ//[^0-9]/}
        mapfile -d '' -t command 2>/dev/null <"/proc/$pid/cmdline" || continue
        own_pids+=("$pid")
        own_lines+=("$pid ${command[*]} (started by ${part:-the run itself})")
    done
}

# A process in the midst of an exec shows no environment for a moment: own_processes_seen is
# own_processes, save that nothing found counts only once a second look, this many seconds
# later, finds nothing either.
EXEC_PAUSE=0.2
own_processes_seen() {
    own_processes
    [[ ${#own_pids[@]} -eq 0 ]] || return 0
    sleep "$EXEC_PAUSE"
    own_processes
}

# run_part PART COMMAND...: runs the command as the part PART, in the background and waited
# for, so that a signal to the run is handled at once: bash keeps a trap until the command in
# the foreground is over. (A background command's input is /dev/null.)
run_part() {
    QM_DEMO_PART=$1 waited "${@:2}"
}
# waited COMMAND...: runs the command in the background and waits for it, with its status.
waited() {
    "$@" &
    wait $!
}

# left_behind: sets left to the run's processes still there after LEFT_GRACE, "; " between
# them; empty when none is.
left_behind() {
    local tries=0
    own_processes_seen
    while [[ ${#own_pids[@]} -gt 0 && $tries -lt $LEFT_GRACE ]]; do
        sleep 0.5
        tries=$((tries + 1))
        own_processes_seen
    done
    left=$(printf '%s; ' "${own_lines[@]}")
    left=${left%; }
}

# end_own: ends this shell's jobs and every process of the run: SIGTERM to each once, SIGKILL
# to those still there after END_GRACE. Prints nothing, as the run's output may be closed.
end_own() {
    local pid tries=0
    local -A told=()
    # shellcheck disable=SC2046 # one word a job
    kill $(jobs -p) 2>/dev/null || true
    own_processes_seen
    while [[ ${#own_pids[@]} -gt 0 ]]; do
        for pid in "${own_pids[@]}"; do
            if [[ $tries -ge $END_GRACE ]]; then
                kill -KILL "$pid" 2>/dev/null || true
            elif [[ -z ${told[$pid]:-} ]]; then
                kill -TERM "$pid" 2>/dev/null || true
                told[$pid]=1
            fi
        done
        sleep 0.1
        tries=$((tries + 1))
        own_processes_seen
    done
}
trap end_own EXIT
# A signal ends the run with the status a shell gives for it; the EXIT trap then ends the rest.
for signal in TERM HUP INT PIPE; do
    # shellcheck disable=SC2064 # the status is the signal's, fixed here
    trap "exit $((128 + $(kill -l "$signal")))" "$signal"
done
