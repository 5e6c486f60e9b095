#!/usr/bin/env bash
# The simulators' wrong uses, each refused at once with its reason and exit code 2: a command
# file that is missing or cannot be read, an unknown option, an option without its value. And
# the stage box's usage prints its escapes as they are typed, with no control character.
# Arguments: the folder of the simulators' build.
set -uo pipefail
sims=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/locked.txt"
chmod 000 "$work/locked.txt"
missing="$work/missing.txt"
failures=0
# expect PROGRAM MESSAGE ARGUMENT...: the program ends within 5 s with 2 and its error output
# holds "PROGRAM: MESSAGE".
expect() {
    local program=$1 message=$2
    shift 2
    local status=0
    timeout 5 "$sims/$program" "$@" >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
    if [[ $status -ne 2 ]] || ! grep -qF "$program: $message" "$work/err.txt"; then
        echo "FAILED: $program $* ended with $status (2 expected), its error output:"
        cat "$work/err.txt"
        echo "  (\"$program: $message\" expected)"
        failures=$((failures + 1))
    fi
}
daw=(--daw ::1 --daw-port 1)
expect sim_faderunit "cannot read $missing (--commands): No such file or directory" "${daw[@]}" --commands "$missing"
expect sim_masterunit "cannot read $missing (--commands): No such file or directory" "${daw[@]}" --monitor-port 2 \
    --commands "$missing"
expect sim_wgsim "cannot read $missing (--commands): No such file or directory" --connect ::1 --port 1 \
    --commands "$missing"
expect sim_unit "cannot read $missing (--setup): No such file or directory" --setup "$missing"
# Root reads a file of mode 000, so the unreadable file is a case for others only.
if [[ $(id -u) -ne 0 ]]; then
    expect sim_wgsim "cannot read $work/locked.txt (--commands): Permission denied" --commands "$work/locked.txt"
fi
for program in sim_faderunit sim_wgsim sim_masterunit sim_unit sim_iounit sim_dawhost sim_stagebox sim_dante; do
    expect "$program" "unknown option --bogus" --bogus
done
expect sim_stagebox "unknown option --bogus" --bogus value
expect sim_stagebox "--address needs a value" --address
expect sim_faderunit "stray is no option" stray
if ! "$sims/sim_stagebox" --help >"$work/help.txt" || grep -q $'\r' "$work/help.txt" ||
    ! grep -qF 'TEXT as it stands, \n and \r for line ends' "$work/help.txt"; then
    echo "FAILED: sim_stagebox --help does not print \\n and \\r as typed:"
    cat -A "$work/help.txt"
    failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "every wrong use was refused"
exit $((failures > 0))
