#!/bin/bash
# Runs a test with TMPDIR at a new empty folder of its own, and fails when the test left
# anything in it, listing what: a test removes what it made. The folder goes however the test
# ended; SIGTERM (CTest's timeout) is passed on to the test, which is then waited for.
# usage: in-own-temporary-folder.sh COMMAND [ARGUMENT...]
set -u
[[ $# -gt 0 ]] || { echo "usage: in-own-temporary-folder.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/qm-run-XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
TMPDIR=$folder "$@" &
test=$!
trap 'kill -TERM $test 2>/dev/null' TERM
status=0
wait $test || status=$?
# A wait that SIGTERM ended comes back before the test has: it is waited for once more.
while kill -0 $test 2>/dev/null; do
    wait $test || status=$?
done
left=$(cd "$folder" && find . -mindepth 1 | sort)
if [[ -n $left ]]; then
    echo "in-own-temporary-folder: the test left in its temporary folder:"
    echo "$left"
    exit 1
fi
exit $status
