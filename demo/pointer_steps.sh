# The I/O rack's setup window under the display's own pointer and keyboard (xdotool), sourced
# by rack_scene.sh --pointer once the window is open: the host's user expands the
# direct-monitoring page's matrix, whose 19 rows leave the last one below the 18 that fit, and
# brings the last row into view the four ways of window_pointer.sh, each from the matrix's top.
# Every wait is for what the host draws. Then the user clicks monitor B's speaker 1
# attenuation field on the attenuation and delay page, types 4.5, clicks again at the field's
# left end, which puts the open editor's caret there, and types - and Return: the field's
# value is -4.5. After each gesture the window on the display's screen must show the window's
# own picture.
page=RUX_DirectMonitoringViewController
rows=RUX_AttDelayViewController/RUX_AttDelayMonitorViewController_MONITORB
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
source "$(dirname "${BASH_SOURCE[0]}")/window_pointer.sh"
find_window 'VORDA I/O Setup'
# Places in the window's client area: the matrix's vertical bar, with its arrows at its ends
# and the thumb that fills all of its track but the part above the down arrow; a point over
# the rows; monitor B's speaker 1 attenuation field.
bar_x=483
up_arrow=146
down_arrow=416
track=398
thumb=270
rows_x=250
rows_y=280
att_x=375
att_y=177
# The matrix's rows in the window's picture: left, top, right, bottom.
rows_box=(8 140 470 420)
# The matrix's vertical bar is shown: the down arrow's black glyph on its white face.
bar_shown() { looks $bar_x $down_arrow 0,0,0 && looks $((bar_x - 3)) $((down_arrow - 5)) 255,255,255; }
# The attenuation field's white face.
field_shown() { looks $((att_x - 20)) $att_y 255,255,255; }
say "the host's user switches to the direct-monitoring page: $(control "value mode 2")"
say "the host's user expands the matrix: $(control "value $page/show_channels 1 0")"
# The page rebuilds its matrix on its next ticks.
await "the matrix shows its vertical bar" bar_shown
shown "the matrix's expansion"
last_row_four_ways

say "the host's user switches to the attenuation and delay page: $(control "value mode 1")"
await "the page shows the attenuation field" field_shown
press_at $att_x $att_y
pointer type --delay 20 -- 4.5
shown "the click on the attenuation field and the typed 4.5"
# A click at the field's left end, inside the open editor, puts the caret before the text.
press_at $((att_x - 25)) $att_y
pointer type --delay 20 -- -
pointer key Return
typed() { [ "$(control "value $rows/att1")" = -4.5 ]; }
await "monitor B's speaker 1 attenuation takes the typed -4.5" typed
shown "the typed attenuation"
say "the host's user clicks monitor B's speaker 1 attenuation field, types 4.5, clicks before it, types - and" \
    "Return: the field holds $(control "value $rows/att1")"
