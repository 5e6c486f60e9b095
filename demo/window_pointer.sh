# The helpers of the scenes that drive the display's own pointer and keyboard (xdotool) over
# a host window, sourced after scene_helpers.sh with DISPLAY exported: find_window, which
# sets window to the X window of a title; picture, the window's own picture (the control
# command "shot"); and shown, which waits until the window on the display's screen (as
# `import` takes it from the X server) shows that picture pixel for pixel and otherwise
# ends the scene naming the gesture: what a user sees, not only what the host drew.
# last_row_four_ways brings the last row of a list under a vertical bar into view four ways,
# each from the list's top: a press on the bar's track below the thumb, which pages to the
# bar's end, presses on its down arrow, each moving the rows, until they are the end's, the
# thumb dragged to the bar's end and wheel notches over the rows. The end's rows are those of
# the top moved up, the last row whole; each way shows them, and the up arrow brings the top
# back, each press moving the rows. The list is described in the window's client area by
# bar_x, the bar's up_arrow and down_arrow, a point of its track below the thumb (track) and
# one of the thumb (thumb), a point over the rows (rows_x, rows_y) and the rows' box in the
# window's picture (rows_box: left, top, right, bottom).
pointer() { xdotool "$@"; }
press_at() { pointer mousemove --window "$window" "$1" "$2" click 1; }
# find_window TITLE: the window of TITLE on the display, waited for up to 30 s.
find_window() {
    window=$(timeout 30 xdotool search --sync --name "$1" | head -n 1)
    [ -n "$window" ] || { say "no window '$1' on the display within 30 s"; exit 1; }
}
# picture NAME: the window's picture in the work folder, its path printed.
picture() {
    local file=$work/$1.png
    [ "$(control "shot $file")" = ok ] || { say "the host wrote no picture $1" >&2; return 1; }
    echo "$file"
}
# screen_shows_picture: the window on the display's screen shows the window's picture; why
# not goes to $work/screen.txt.
screen_shows_picture() {
    local shot
    shot=$(picture drawn) || return 1
    import -window "$window" "$work/screen.png" 2>"$work/screen.txt" || return 1
    /usr/bin/python3 - "$work/screen.png" "$shot" "$(dirname "${BASH_SOURCE[0]}")" >"$work/screen.txt" <<'PYTHON'
import sys
sys.path.insert(0, sys.argv[3])
from golden_pictures import Tolerance, mismatch
why = mismatch(sys.argv[1], sys.argv[2], Tolerance("RGB", 0, 0))
if why:
    print(why)
    sys.exit(1)
PYTHON
}
# shown GESTURE: after GESTURE the screen shows what the window drew.
shown() {
    await "the screen showing the window's picture after $1" screen_shows_picture && return 0
    say "after $1 the screen does not show the window's picture: $(tail -n 1 "$work/screen.txt")"
    exit 1
}
# same_rows A B: 0 when the pictures show the same rows.
same_rows() {
    /usr/bin/python3 - "$1" "$2" "${rows_box[@]}" <<'PYTHON'
import sys
from PIL import Image
box = tuple(int(v) for v in sys.argv[3:7])
a, b = (Image.open(p).convert("RGB").crop(box) for p in sys.argv[1:3])
sys.exit(0 if a.tobytes() == b.tobytes() else 1)
PYTHON
}
# moved_up TOP END: prints by how many pixels END's rows lie above TOP's (the rows that both
# show alike); fails when END is not TOP's rows moved up.
moved_up() {
    /usr/bin/python3 - "$1" "$2" "${rows_box[@]}" <<'PYTHON'
import sys
from PIL import Image
box = tuple(int(v) for v in sys.argv[3:7])
top, end = (Image.open(p).convert("RGB").crop(box) for p in sys.argv[1:3])
width, height = top.size
for shift in range(1, height // 2):
    if top.crop((0, shift, width, height)).tobytes() == end.crop((0, 0, width, height - shift)).tobytes():
        print(shift)
        sys.exit(0)
sys.exit(1)
PYTHON
}
# looks X Y COLOUR: the window's picture has the colour ("R,G,B") at X, Y.
looks() {
    local shot
    shot=$(picture look) || return 1
    /usr/bin/python3 -c 'import sys; from PIL import Image
x, y = int(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if Image.open(sys.argv[1]).convert("RGB").getpixel((x, y)) == tuple(int(v) for v in sys.argv[4].split(",")) else 1)' \
        "$shot" "$@"
}
# rows_differ NAME BEFORE, rows_match NAME EXPECTED: the window's picture, as NAME, shows
# other rows than BEFORE, the rows of EXPECTED.
rows_differ() {
    local shot
    shot=$(picture "$1") || return 1
    ! same_rows "$2" "$shot"
}
rows_match() {
    local shot
    shot=$(picture "$1") || return 1
    same_rows "$2" "$shot"
}
# press_moving NAME Y WHAT: a press on the bar at Y, WHAT, after which the window's picture, as
# NAME, must show other rows than NAME's last one, and the screen that picture.
press_moving() {
    cp "$work/$1.png" "$work/before.png"
    press_at $bar_x "$2"
    await "$3 moving the rows" rows_differ "$1" "$work/before.png" || exit 1
    shown "$3"
}
# Back to the list's top with the up arrow, as its user would: every press moves the rows.
to_top() {
    for _ in $(seq 40); do
        rows_match back "$top" && return 0
        press_moving back $up_arrow "the up arrow's press"
    done
    say "the up arrow does not bring the list's top back"
    exit 1
}
# act WHAT NAME: after the pointer's act the window shows the rows of the bar's end; then the
# list goes back to its top.
act() {
    await "$1 bringing the last row into view" rows_match "$2" "$end" || exit 1
    shown "$1"
    say "$1: the last row in view"
    to_top
}
# last_row_four_ways: the four ways from the list's top that the window shows now.
last_row_four_ways() {
    top=$(picture top)
    # The track below the thumb pages to the bar's end, the rows that every other way must show.
    press_at $bar_x $track
    await "the press on the bar's track moving the rows" rows_differ track "$top" || exit 1
    shown "the press on the bar's track"
    end=$work/end.png
    cp "$work/track.png" "$end"
    say "the host's user presses the bar's track below the thumb: the last row in view"
    to_top
    # The down arrow, each press moving the rows, until they are those of the bar's end.
    cp "$top" "$work/arrow.png"
    local moves=0 shifted
    until same_rows "$end" "$work/arrow.png"; do
        [ $moves -lt 40 ] || { say "40 presses of the down arrow do not bring the bar's end"; exit 1; }
        press_moving arrow $down_arrow "the down arrow's press $((moves + 1))"
        moves=$((moves + 1))
    done
    shifted=$(moved_up "$top" "$end") || { say "the down arrow does not scroll the list"; exit 1; }
    say "the host's user presses the bar's down arrow until the rows are the bar's end: $moves press(es) move" \
        "them up by $shifted pixels, the last row in view"
    to_top
    pointer mousemove --window "$window" $bar_x $thumb mousedown 1 mousemove --window "$window" $bar_x $((thumb + 100)) \
        mousemove --window "$window" $bar_x $((down_arrow + 40)) mouseup 1
    act "the host's user drags the bar's thumb to the bar's end" thumb
    pointer mousemove --window "$window" $rows_x $rows_y click --repeat 10 --delay 20 5
    act "the host's user turns the wheel 10 notches down over the rows" wheel
}
