#!/bin/bash
# Runs the command in a process group of its own and ends with its status, or with 1 when a
# process of that group is still there a moment after it ended: the list of the group's
# processes is printed then.
# usage: leaves_nothing.sh COMMAND [ARGUMENT...]
set -u
[[ $# -gt 0 ]] || { echo "usage: leaves_nothing.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
setsid --wait "$@" &
leader=$!
wait $leader
status=$?
# What the command's own ending ends goes within this time.
sleep 0.5
left=$(ps -e -o pid=,pgid=,args= | awk -v group=$leader '$2 == group && $0 !~ /<defunct>/')
if [[ -n $left ]]; then
    echo "leaves_nothing: processes of the command's group are left:"
    echo "$left"
    exit 1
fi
exit $status
