# The stage that crewlink_window.sh and crewlink_road.sh share, read by them with ".": a run
# folder of its own below an output folder, a home inside it, a virtual display with a tray,
# the computer's simulated Dante services on vA, the window's picture, and its Save command
# typed as a person would. Each function fails the run with what it saw. $stage names the script in its
# messages; $pids lists what the run started, ended when the run ends; $crewlink is crewlink's
# process, whose windows are waited for.

# Makes a fresh run folder below the folder named, as $out, with a home of its own.
stage_begin() {
    mkdir -p "$1"
    out=$(mktemp -d "$1/run-XXXX")
    echo "$stage: the run's files are in $out"
    mkdir -p "$out/home"
    chmod 700 "$out/home"
    export HOME="$out/home" XDG_RUNTIME_DIR="$out/home" XDG_CONFIG_HOME="$out/home/config" XDG_DATA_HOME="$out/home/data"
    export QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=none DBUS_SESSION_BUS_ADDRESS=disabled:
    pids=""
    trap 'for pid in $pids; do kill "$pid" 2>/dev/null || true; done' EXIT
}

# Waits until the file holds the pattern; prints the file and fails after the seconds.
await() {
    tries=$(($3 * 10))
    until grep -q "$2" "$1" 2>/dev/null; do
        tries=$((tries - 1))
        if [ "$tries" -le 0 ]; then
            echo "$stage: no '$2' in $1 after $3 s; it holds:" >&2
            cat "$1" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
}

# Sets $window to the first window whose name matches the pattern given, found with the
# further xdotool search options given, while crewlink ($crewlink) runs, for WINDOW_WAIT
# seconds at most (a start under the sanitizers beside a build on two cores has taken more
# than a minute); fails naming how crewlink ended, or that the time passed, and what crewlink
# said.
WINDOW_WAIT=300
# Where each thread of a program that hangs waits, into the run's folder and the output.
stage_stacks() {
    command -v gdb >/dev/null || return 0
    gdb -batch -p "$crewlink" -ex 'thread apply all bt' >"$out/crewlink-stacks.txt" 2>&1 || true
    echo "$stage: the threads of crewlink wait in (all in $out/crewlink-stacks.txt):" >&2
    grep -E '^(Thread|#[0-9] )' "$out/crewlink-stacks.txt" | head -n 60 >&2 || true
}

stage_window() {
    pattern=$1
    shift
    deadline=$(($(date +%s) + WINDOW_WAIT))
    until window=$(xdotool search "$@" --name "$pattern" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        state=$(cut -d" " -f3 "/proc/$crewlink/stat" 2>/dev/null || true)
        if [ -z "$state" ] || [ "$state" = Z ]; then
            status=0
            wait "$crewlink" || status=$?
            echo "$stage: crewlink ended with status $status before a window '$pattern' showed; it said:" >&2
            tail -n 20 "$out/crewlink.txt" >&2
            exit 1
        fi
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "$stage: no window '$pattern' within $WINDOW_WAIT s; crewlink said:" >&2
            tail -n 20 "$out/crewlink.txt" >&2
            stage_stacks
            exit 1
        fi
        sleep 0.1
    done
}

# Xvfb with trayer's tray at its bottom edge, as $DISPLAY; on the abstract socket alone,
# private to the network namespace (a socket file in /tmp/.X11-unix is shared with others').
# The servers of the machine start one at a time, under the lock the tests' servers take: those
# of other namespaces take the same display numbers, and each compiles its keymap into a file
# named after its number that all share, which it has deleted again when it tells its display.
stage_display() {
    exec 8>/tmp/quillmark-xvfb-start.lock
    flock 8
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix 3>"$out/display" 8>&- 2>"$out/xvfb.txt" &
    pids="$pids $!"
    await "$out/display" '[0-9]' 10
    exec 8>&-
    sleep 0.2
    DISPLAY=:$(head -n 1 "$out/display")
    # The server asks for no authority: its clients read none of the user's either.
    XAUTHORITY=/dev/null
    export DISPLAY XAUTHORITY
    trayer --edge bottom --height 24 >/dev/null 2>&1 &
    pids="$pids $!"
}

# Waits until vA's link-local address is no longer tentative (presence goes out from it),
# then starts the simulated Dante services of the build folder named on vA, reading their
# commands from a FIFO the run holds open.
stage_dante() {
    tries=100
    while ip -6 addr show dev vA | grep -q tentative && [ "$tries" -gt 0 ]; do
        tries=$((tries - 1))
        sleep 0.1
    done
    mkfifo "$out/dante.in"
    "$1/sim/sim_dante_local" --interface "vA:$(cat /sys/class/net/vA/ifindex):10.77.0.1" <"$out/dante.in" >"$out/dante.txt" 2>&1 &
    pids="$pids $!"
    exec 4>"$out/dante.in"
    await "$out/dante.txt" ready 10
}

# Brings crewlink's window to the display's top left corner and takes its picture as
# $out/NAME, the name given.
stage_photograph() {
    stage_window '^VORDA Crew Link$'
    xdotool windowmap "$window" windowactivate --sync "$window" windowmove "$window" 0 0 2>/dev/null || true
    sleep 2
    import -window root -crop 520x550+0+0 +repage "$out/$1"
    echo "$stage: the window's picture: $out/$1"
}

# Saves the workgroup through the Save command of crewlink's window, typing saved.vkwm into
# the file dialog, and checks that $out/saved.VKWM names each device id given.
stage_save() {
    stage_window '^VORDA Crew Link$'
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+s
    stage_window '^Save Workgroup File$'
    dialog=$window
    xdotool windowfocus --sync "$dialog"
    sleep 1
    xdotool key ctrl+a
    xdotool type --delay 20 "$out/saved.vkwm"
    xdotool key Return
    tries=50
    until [ -s "$out/saved.VKWM" ] || [ "$tries" -le 0 ]; do
        tries=$((tries - 1))
        sleep 0.1
    done
    for id in "$@"; do
        if ! grep -q "deviceID=\"$id\"" "$out/saved.VKWM" 2>/dev/null; then
            echo "$stage: the workgroup was not saved as $out/saved.VKWM with $id; crewlink said:" >&2
            cat "$out/crewlink.txt" >&2
            exit 1
        fi
    done
    echo "$stage: the workgroup was saved as $out/saved.VKWM"
}
