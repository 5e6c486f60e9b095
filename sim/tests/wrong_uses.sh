#!/usr/bin/env bash
# The simulators' wrong uses, each refused at once with its reason and exit code 2: every
# number option given a word, a number out of its range and no value; every file it reads
# given a missing file, a folder and a FIFO without a writer (which a file read as it comes
# may be, not waited on; which a file read whole may not), and a file read whole that opens
# as regular but whose reads fail (the process's memory file), or that is longer than its
# format holds (a sparse file of 3 GiB, a file of the process folder that reads on without
# end), refused without holding much memory; a command file whose reads fail or whose line
# does not end, once the program runs; a list of wrong form, a word outside its choices, a
# needed option left out, an unknown option, a word that is no option. A peer that cannot be
# reached ends with exit code 1, saying why. A wrong line of the frames' text is shown with
# its control characters escaped, and the stage box's usage prints its escapes as they are
# typed, with no control character.
# Arguments: the folder of the simulators' build.
set -uo pipefail
sims=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/locked.txt"
: >"$work/empty.txt"
chmod 000 "$work/locked.txt"
missing="$work/missing.txt"
folder="$work/folder"
fifo="$work/fifo"
mkdir "$folder"
mkfifo "$fifo"
failures=0
# expect_status STATUS PROGRAM MESSAGE ARGUMENT...: the program ends within 5 s with STATUS
# and its error output holds "PROGRAM: MESSAGE".
expect_status() {
    local expected=$1 program=$2 message=$3
    shift 3
    local status=0
    timeout 5 "$sims/$program" "$@" >"$work/out.txt" 2>"$work/err.txt" </dev/null || status=$?
    if [[ $status -ne $expected ]] || ! grep -qF "$program: $message" "$work/err.txt"; then
        echo "FAILED: $program $* ended with $status ($expected expected), its error output:"
        cat "$work/err.txt"
        echo "  (\"$program: $message\" expected)"
        failures=$((failures + 1))
    fi
}
# expect PROGRAM MESSAGE ARGUMENT...: a wrong use, refused with 2.
expect() {
    expect_status 2 "$@"
}

# PROGRAM OPTION OUTSIDE WANTED: the number option refused as "--OPTION VALUE: wants WANTED"
# for a word and for OUTSIDE, a number just out of its range, and as needing a value.
ms="a time in ms from 0 to 2147483647"
period="a period in ms from 1 to 2147483647"
hex="a hex number from 0x0 to 0xffffffffffffffff"
hexOutside=0x10000000000000000
clock="a clock reading in microseconds from 0 to 9223372036854775807"
while read -r program option outside wanted; do
    expect "$program" "--$option word: wants $wanted" "--$option" word
    expect "$program" "--$option $outside: wants $wanted" "--$option" "$outside"
    expect "$program" "--$option needs a value" "--$option"
done <<EOF
sim_dante port 65536 a port from 0 to 65535
sim_dante tx 256 a channel count from 0 to 255
sim_dante rx 256 a channel count from 0 to 255
sim_dante page 256 a count of records (0 for all) from 0 to 255
sim_dante id $hexOutside $hex
sim_dante_local cmm-port 0 a port from 1 to 65535
sim_dante_local conmon-port 65536 a port from 1 to 65535
sim_dante_local conmon-version 0x10000 a version from 0 to 65535
sim_faderunit daw-port 0 a port from 1 to 65535
sim_faderunit monitor-port 65536 a port from 1 to 65535
sim_faderunit index 3 a unit index from 0 to 2
sim_faderunit id $hexOutside $hex
sim_faderunit timeout 2147483648 $ms
sim_faderunit exit-after 2147483648 $ms
sim_faderunit scale 17 a pixel size from 1 to 16
sim_faderunit clock-origin 9223372036854775808 $clock
sim_masterunit daw-port 65536 a port from 1 to 65535
sim_masterunit monitor-port 0 a port from 1 to 65535
sim_masterunit id $hexOutside $hex
sim_masterunit relay-port 65536 a port from 0 to 65535
sim_masterunit timeout 2147483648 $ms
sim_masterunit exit-after 2147483648 $ms
sim_masterunit clock-origin 9223372036854775808 $clock
sim_stagebox inputs 256 a count of inputs from 0 to 255
sim_unit model 65536 a presence model from 0 to 65535
sim_unit id $hexOutside $hex
sim_unit port 65536 a port from 0 to 65535
sim_unit presence-port 0 a port from 1 to 65535
sim_unit interval 0 $period
sim_unit led-bytes 65536 a byte count from 0 to 65535
sim_unit daw-port 0 a port from 1 to 65535
sim_unit items 4294967296 a count of items from 0 to 4294967295
sim_unit drop 65536 an item number (0 for none) from 0 to 65535
sim_unit keepalive 0 $period
sim_unit silent-after 2147483648 $ms
sim_unit exit-after 2147483648 $ms
sim_wgsim workgroup $hexOutside $hex
sim_wgsim role 32768 a host role from 0 to 32767
sim_wgsim presence-port 0 a port from 1 to 65535
sim_wgsim keepalive 2147483648 $ms
sim_wgsim id $hexOutside $hex
sim_wgsim port 0 a port from 1 to 65535
sim_headamp unit 256 a unit ID from 1 to 255
sim_iounit daw-port 0 a port from 1 to 65535
sim_iounit timeout 2147483648 $ms
sim_iounit exit-after 2147483648 $ms
sim_dawhost model 65536 a presence model from 0 to 65535
sim_dawhost id $hexOutside $hex
sim_dawhost port 65536 a port from 0 to 65535
sim_dawhost unit-port 65536 a port from 0 to 65535
sim_dawhost presence-port 0 a port from 1 to 65535
sim_dawhost interval 0 $period
EOF
expect sim_headamp "--unit 0: wants a unit ID from 1 to 255" --unit 0

# PROGRAM OPTION NEXT: the file option refused when missing or a folder; a FIFO is taken
# without a wait, as the refusal of NEXT (a number option given a word) after it shows.
stream="a file or FIFO to read"
while read -r program option next wanted; do
    expect "$program" "--$option $missing: wants $stream (No such file or directory)" "--$option" "$missing"
    expect "$program" "--$option $folder: wants $stream (it is a folder)" "--$option" "$folder"
    expect "$program" "--$next word: wants $wanted" "--$option" "$fifo" "--$next" word
done <<EOF
sim_faderunit commands daw-port a port from 1 to 65535
sim_masterunit commands timeout $ms
sim_wgsim commands keepalive $ms
EOF
# Root reads a file of mode 000, so the unreadable file is a case for others only.
if [[ $(id -u) -ne 0 ]]; then
    expect sim_wgsim "--commands $work/locked.txt: wants $stream (Permission denied)" --commands "$work/locked.txt"
fi
regular="a regular file to read"
for path in "$missing:No such file or directory" "$folder:it is a folder" "$fifo:it is no regular file" \
    "/proc/self/mem:Input/output error"; do
    file=${path%%:*} reason=${path#*:}
    expect sim_unit "--setup $file: wants $regular ($reason)" --setup "$file"
    expect sim_unitframes "$file: wants $regular ($reason)" encode "$file" "$work/out.bin"
    expect sim_unitframes "$file: wants $regular ($reason)" decode "$file" "$work/out.txt"
    expect sim_unitframes "$file: wants $regular ($reason)" master "$file" "$work/out.txt"
    expect sim_faderunit "$file: wants $regular ($reason)" decode "$file" "$work/out.txt"
    expect sim_wgsim "$file: wants $regular ($reason)" decode-presence "$file" "$work/out.txt"
    expect sim_wgsim "$file: wants $regular ($reason)" decode-message "$file" "$work/out.txt"
done

# A file read whole that is longer than its format holds: refused by its size (a sparse
# file) or once more than the bound came (a file of the process folder, which reads on for
# hundreds of GiB), within 5 s and under mostKilobytes of memory (the program's peak, a
# sanitizer's own included), where reading it whole takes GiBs. PROGRAM WANTED|ARGUMENTS,
# FILE standing for the file among the arguments.
sparse="$work/sparse.bin"
truncate -s 3G "$sparse"
endless=/proc/self/pagemap
mostKilobytes=262144
recording="of at most 16777216 bytes"
# peak_kilobytes PROGRAM ARGUMENT...: the peak resident memory of the program as it ran, in
# KiB; nothing when it did not end within 5 s.
peak_kilobytes() {
    python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=5)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$@" 2>/dev/null
}
while IFS='|' read -r head arguments; do
    program=${head%% *} wanted=${head#* }
    for file in "$sparse" "$endless"; do
        read -r -a given <<<"${arguments//FILE/$file}"
        named="$file"
        [[ $program == sim_unit ]] && named="--setup $file"
        expect "$program" "$named: wants $wanted" "${given[@]}"
        peak=$(peak_kilobytes "$sims/$program" "${given[@]}")
        if [[ -z $peak || $peak -gt $mostKilobytes ]]; then
            echo "FAILED: $program ${given[*]} held ${peak:-an unknown amount of} KiB ($mostKilobytes at most)"
            failures=$((failures + 1))
        fi
    done
done <<EOF
sim_unitframes a text of lines $recording|encode FILE $work/out.bin
sim_unitframes a recording of frames $recording|decode FILE $work/out.txt
sim_unitframes a text of lines $recording|master FILE $work/out.txt
sim_faderunit a recording of packets $recording|decode FILE $work/out.txt
sim_wgsim a presence datagram of at most 6280 bytes|decode-presence FILE $work/out.txt
sim_wgsim a message of at most 1048576 bytes|decode-message FILE $work/out.txt
sim_unit a setup document of 1 to 1048576 bytes|--setup FILE
EOF
# The longest presence datagram is read, one byte more is not.
head -c 6280 /dev/zero >"$work/presence.bin"
if ! timeout 5 "$sims/sim_wgsim" decode-presence "$work/presence.bin" "$work/out.txt"; then
    echo "FAILED: sim_wgsim decode-presence refused a presence datagram of 6280 bytes"
    failures=$((failures + 1))
fi
head -c 6281 /dev/zero >"$work/presence.bin"
expect sim_wgsim "$work/presence.bin: wants a presence datagram of at most 6280 bytes" \
    decode-presence "$work/presence.bin" "$work/out.txt"

# A wrong line of the frames' text is shown with its control characters escaped.
printf 'vrsm 0 0 zz\e[31m\tred\n' >"$work/lines.txt"
expect_status 1 sim_unitframes 'no frame is "vrsm 0 0 zz\x1b[31m\x09red"' encode "$work/lines.txt" "$work/out.bin"
if grep -q $'[\e\t]' "$work/err.txt"; then
    echo "FAILED: sim_unitframes encode wrote a control character:"
    cat -A "$work/err.txt"
    failures=$((failures + 1))
fi

# Values of a form of their own, with a number where a word stands.
expect sim_dante "--subscribe 05@: wants CHANNEL@DEVICE,..." --name dev --subscribe 05@
expect sim_dante_local "--interface vA:word:10.0.0.1: wants NAME:INDEX:ADDRESS, INDEX from 1 to 4294967295" \
    --interface vA:word:10.0.0.1
expect sim_dante_local "--interface vA:1:word: wants NAME:INDEX:ADDRESS" --interface vA:1:word
expect sim_dante_local "--device dev:word:1: wants NAME:ID:PROCESS, ID up to 16 hex digits" --device dev:word:1
expect sim_dante_local "--device dev:0011223344556677:65536: wants NAME:ID:PROCESS" \
    --device dev:0011223344556677:65536
expect sim_dante_local "--interface needs a value" --interface
expect sim_dawhost "--slot-list dev:1=word: wants DEVICE:SLOT=CHANNEL,..." --slot-list dev:1=word
expect sim_dawhost "--slot-list dev:256=1: wants DEVICE:SLOT=CHANNEL,..." --slot-list dev:256=1
expect sim_iounit "--models 80,word: wants 1 to 8 of 80, 81, 82 and 83" --daw ::1 --daw-port 1 --models 80,word
expect sim_stagebox "--family xyz: wants voa or qvm" --family xyz
expect sim_unit "--setup $work/empty.txt: wants a setup document of 1 to 1048576 bytes" --setup "$work/empty.txt"

# Peers that cannot be reached: no address, and nothing listening at the port (the test has
# a network of its own).
expect_status 1 sim_faderunit "could not join the DAW host nothost port 1: nothost is no IPv6 address" \
    --daw nothost --daw-port 1
expect_status 1 sim_faderunit "could not join the DAW host ::1 port 1: Connection refused" --daw ::1 --daw-port 1
expect_status 1 sim_wgsim "could not connect to ::1 port 1: Connection refused" --connect ::1 --port 1
expect_status 1 sim_iounit "could not join the DAW host ::1 port 1: rack 0 key 0011223344550050 role 96: Connection refused" \
    --daw ::1 --daw-port 1
expect_status 1 sim_masterunit "could not join the DAW host ::1 ports 1 and 2: Connection refused" \
    --daw ::1 --daw-port 1 --monitor-port 2
expect_status 1 sim_unit "could not join the DAW host ::1 port 1: Connection refused" --daw ::1 --daw-port 1

expect_status 1 sim_wgsim "could not connect to  port 1:  is no IPv6 address" --connect '' --port 1

# A command file that fails once the program runs, joined to a DAW host of the test's own:
# reads that fail (the process's memory file), a line without an end (/dev/zero).
exec {host}< <(exec "$sims/sim_dawhost" 2>&1)
hostProcess=$!
read -r -t 5 -u "$host" _ sessionPort _ unitPort || echo "FAILED: sim_dawhost did not tell its ports"
mem="/proc/self/mem: wants $stream (Input/output error)"
expect sim_wgsim "--commands $mem" --connect ::1 --port "$sessionPort" --commands /proc/self/mem
expect sim_faderunit "--commands $mem" --daw ::1 --daw-port "$unitPort" --commands /proc/self/mem
expect sim_masterunit "--commands $mem" --daw ::1 --daw-port "$unitPort" --monitor-port "$unitPort" \
    --commands /proc/self/mem
expect sim_wgsim "--commands /dev/zero: wants lines of at most 65536 bytes" --connect ::1 --port "$sessionPort" \
    --commands /dev/zero
kill "$hostProcess"
exec {host}<&-

for program in sim_faderunit sim_wgsim sim_masterunit sim_unit sim_iounit sim_dawhost sim_stagebox sim_dante \
    sim_dante_local sim_headamp sim_unitframes; do
    expect "$program" "unknown option --bogus" --bogus
done
expect sim_stagebox "unknown option --bogus" --bogus value
expect sim_stagebox "--address needs a value" --address
expect sim_faderunit "stray is no option" stray
expect sim_faderunit "--daw-port is needed" --daw ::1
expect sim_unitframes "wants encode, decode or master and two files" encode "$missing"
if ! "$sims/sim_stagebox" --help >"$work/help.txt" || grep -q $'\r' "$work/help.txt" ||
    ! grep -qF 'TEXT as it stands, \n and \r for line ends' "$work/help.txt"; then
    echo "FAILED: sim_stagebox --help does not print \\n and \\r as typed:"
    cat -A "$work/help.txt"
    failures=$((failures + 1))
fi
[[ $failures -eq 0 ]] && echo "every wrong use was refused"
exit $((failures > 0))
