#!/usr/bin/python3
"""Draws the bitmaps of a skin from their description and gathers the skin for packing.

    tools/draw_skin_art.py DESCRIPTION SKIN FOLDER

DESCRIPTION lists one bitmap a line ('#' starts a comment line):

    name width height kind states tone label

kind      button, switch, key, lamp, tab, check, page, cell, drawer, frame, icon, bar, cap,
          plate, knob or meter: how the bitmap is drawn (a key is a button or switch whose words
          the code writes black on its mid-tone unlit face and white on its pressed or lit face;
          a lamp is a switch whose face is light, lit in its function's colour in full, under
          black words in every state; a knob's pointer and a meter's lit length grow frame by
          frame).
states    the state of each frame from the top, joined by commas: off, pressed, on,
          on-pressed, disabled, on-disabled, or plain for a bitmap of one look; 'state*N'
          stands for N frames of that state. A film strip has as many frames as states, each
          'height' high.
tone      the colour of its function: one of TONES below, or #RRGGBB.
label     the rest of the line: the words it carries ('|' breaks a line), ':glyph' for a
          drawn sign of GLYPHS, ':pointer' for a marker filling the bitmap, or '-' for none.

A page may be followed by lines of its static words, placed where the page puts them:

    + x y width height text

or, for a caption of its controls, drawn in bold and larger:

    * x y width height text

A cell may be followed by patches of another ground, where the code writes a text whose
colour does not read on the cell's own tone (a black number above a grey name):

    = x y width height tone

Each bitmap is drawn with Cairo, its words with Pango in the panel's font, into
FOLDER/images/<name>.png; SKIN is copied to FOLDER/skin.xml. A bitmap path of the skin
("images/<name>.png") that the description leaves out, and a line that is not a whole
description, are errors.
"""
import math
import re
import shutil
import sys
from pathlib import Path

import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402

MAX_SIDE = 4096
# The height of a whole film strip: a knob stacks many frames.
MAX_STRIP = 8192
FONT = "Liberation Sans"
KINDS = ("button", "switch", "key", "lamp", "tab", "check", "page", "cell", "drawer", "frame", "icon", "bar", "cap",
         "plate", "knob", "meter")
STATES = ("plain", "off", "pressed", "on", "on-pressed", "disabled", "on-disabled")

# The function colours consoles use: lit "on" faces and the icons' inks.
TONES = {
    "mute": (0.95, 0.62, 0.12),
    "solo": (0.96, 0.88, 0.18),
    "record": (0.90, 0.18, 0.16),
    "select": (0.22, 0.80, 0.32),
    "listen": (0.25, 0.78, 0.95),
    "automation": (0.55, 0.42, 0.92),
    "monitor": (0.30, 0.62, 0.98),
    "talkback": (0.55, 0.88, 0.30),
    "cue": (0.92, 0.45, 0.70),
    "insert": (0.35, 0.85, 0.70),
    "bypass": (0.98, 0.78, 0.30),
    "transport": (0.30, 0.85, 0.45),
    "neutral": (0.70, 0.78, 0.86),
    "page": (0.11, 0.13, 0.16),
}

OFF_FACE = (0.17, 0.19, 0.22)
# A key's unlit face: black words stand at 4.5:1 on it down to its gradient's darker end, and a
# white number at a tenth of full opacity still shows over it. A key is shaded further than
# another face while it is held, so that its white words read on it.
KEY_FACE = (0.58, 0.60, 0.63)
KEY_PRESSED = 0.62
# A lamp's unlit face: light enough for black words at 4.5:1 over its whole gradient, and
# apart from the lit faces by its want of hue. A held lamp is shaded less than another face,
# so that its words still read.
LAMP_FACE = (0.72, 0.75, 0.78)
LAMP_PRESSED = 0.9
FACE_PRESSED = 0.72
# The unlit face and the shade while held of the kinds that differ from a button's.
UNLIT_FACES = {"key": KEY_FACE, "lamp": LAMP_FACE}
PRESSED_SHADES = {"key": KEY_PRESSED, "lamp": LAMP_PRESSED}
OFF_INK = (0.86, 0.88, 0.90)
ON_INK = (0.06, 0.06, 0.07)
DISABLED_ALPHA = 0.38
# A disabled control's label: dimmer than a usable one's, still at 4.5:1 or more on the
# dimmed face over the darkest and the lightest page ground.
DISABLED_INK = (0.64, 0.66, 0.69)
# A lit face is its function's colour darkened until the light label stands at this contrast
# on the face's lightest part: every label is then light on a dark face, which plain OCR
# reads as it reads the rest of a dark page; the lit bar below the label keeps the function's
# full colour, the frame a lighter shade of the face. The fader unit's one-bit displays and
# the faces that carry a sign, not words, keep faces lit in full.
LIT_CONTRAST = 7.0
# No channel of a face, lit or not, nor of a frame, is lighter than this: OCR's threshold of
# a page, which a large graph may draw down, then leaves them all ground.
LIT_MAX_CHANNEL = 0.33
LIT_BAR = 3
LIT_FRAME = 1.15
FRAME_LINE = (0.27, 0.29, 0.33)
PAGE_INK = (0.78, 0.82, 0.86)
TITLE_INK = (0.70, 0.76, 0.82)
# A page's title size: plain OCR misses a smaller title above a page's large figures (the set
# page's "Set Cycle · Bars" over its times).
TITLE_SIZE = 16.0
# The largest size of a page's words, and of a caption of its controls: plain OCR takes short
# captions of capitals at the words' size, regular, for others ("LED" for "LCD", "AIT" for "ATT").
WORDS_SIZE = 14.0
CAPTION_SIZE = 16.0
# A page's or a dark cell's ground is darkened until its title or label stands at this
# contrast or more on it, a little above the 4.5:1 that every text must reach.
TEXT_CONTRAST = 5.0
# An icon of words is drawn in its tone this share of the way to white, as large as the icon
# holds it up to this size: plain OCR misses words much smaller ("INV" on a label-pane button).
ICON_WORDS_TINT = 0.6
ICON_WORDS_SIZE = 13.0

# One-bit signs of 15 x 15 pixels ('#' lit), drawn for the channel kinds, the listen, solo and
# solo-defeat marks, the folders and the level-drawer's arrows; scaled for larger icons.
GLYPHS = {
    "audio": """
        ...............
        ...............
        .......#.......
        .......#.......
        ...#...#...#...
        ...#..###..#...
        .#.#..###..#.#.
        ####.#####.####
        .#.#..###..#.#.
        ...#..###..#...
        ...#...#...#...
        .......#.......
        .......#.......
        ...............
        ...............""",
    "input": """
        ...............
        .........######
        .........#....#
        ....#....#....#
        .....#...#....#
        ......#..#....#
        ########.#....#
        ########.#....#
        ......#..#....#
        .....#...#....#
        ....#....#....#
        .........#....#
        .........######
        ...............
        ...............""",
    "output": """
        ...............
        ######.........
        #....#.........
        #....#....#....
        #....#.....#...
        #....#......#..
        #....#.#######.
        #....#.########
        #....#......#..
        #....#.....#...
        #....#....#....
        #....#.........
        ######.........
        ...............
        ...............""",
    "group": """
        ...............
        ###############
        #.............#
        #.#####.#####.#
        #.............#
        #.#####.#####.#
        #.............#
        #.#####.#####.#
        #.............#
        #.#####.#####.#
        #.............#
        ###############
        ...............
        ...............
        ...............""",
    "fx": """
        ...............
        ...............
        #####..#.....#.
        #......##...##.
        #.......##.##..
        #........###...
        ####.....###...
        #.......##.##..
        #......##...##.
        #......#.....#.
        #..............
        ...............
        ...............
        ...............
        ...............""",
    "inst": """
        ...............
        ###############
        #..#.#.#..#.#.#
        #..#.#.#..#.#.#
        #..#.#.#..#.#.#
        #..#.#.#..#.#.#
        #..###.#..###.#
        #...#..#...#..#
        #...#..#...#..#
        #...#..#...#..#
        #...#..#...#..#
        ###############
        ...............
        ...............
        ...............""",
    "midi": """
        ...............
        .....#####.....
        ...##.....##...
        ..#.........#..
        .#...#...#...#.
        .#...........#.
        #..#.......#..#
        #.............#
        #...#.....#...#
        .#.....#.....#.
        .#...........#.
        ..#.........#..
        ...##.....##...
        .....##.##.....
        ...............""",
    "rewire": """
        ...............
        ...##.....##...
        ...##.....##...
        ...##.....##...
        .###########...
        .#.........#...
        .#.........#...
        ..#.......#....
        ...#.....#.....
        ....#####......
        ......#........
        ......#........
        ......#######..
        ............#..
        ............#..""",
    "vca": """
        ...............
        ...............
        #.....#........
        #.....#........
        .#...#.........
        .#...#..#####..
        ..#.#...#...#..
        ..#.#...#####..
        ...#......#....
        ...#......#....
        ..........#....
        ..........#....
        ..........#....
        ...............
        ...............""",
    "sample": """
        ...............
        ..######.......
        .#.............
        .#.............
        ..#####........
        .......#.......
        .......#.......
        .######........
        ...............
        ..........#....
        ..#....#.###.#.
        .###..#########
        ..#....#.###.#.
        ..........#....
        ...............""",
    "video": """
        ...............
        ...............
        ...............
        ##########.....
        #........#...##
        #........#..###
        #........#.####
        #........######
        #........#.####
        #........#..###
        #........#...##
        ##########.....
        ...............
        ...............
        ...............""",
    "listen": """
        ...............
        .....#####.....
        ...##.....##...
        ..#.........#..
        .#...........#.
        .#...........#.
        .#...........#.
        ###.........###
        ###.........###
        ###.........###
        ###.........###
        ###.........###
        ...............
        ...............
        ...............""",
    "solo": """
        ###############
        #.............#
        #....#####....#
        #...#.....#...#
        #...#.........#
        #....###......#
        #.......##....#
        #.........#...#
        #...#.....#...#
        #....#####....#
        #.............#
        ###############
        ...............
        ...............
        ...............""",
    "defeat": """
        ###############
        ##............#
        #.#..#####....#
        #..##.....#...#
        #...##........#
        #....###......#
        #......###....#
        #.......###...#
        #...#.....##..#
        #....#####..#.#
        #............##
        ###############
        ...............
        ...............
        ...............""",
    "folder-closed": """
        ...............
        ...............
        .#####.........
        #.....#........
        #######.######.
        #.............#
        #.............#
        #.............#
        #.............#
        #.............#
        #.............#
        .#############.
        ...............
        ...............
        ...............""",
    "folder-open": """
        ...............
        ...............
        .#####.........
        #.....#........
        #......######..
        #............#.
        #..############
        #.#...........#
        #.#..........#.
        ##..........#..
        ##.........#...
        .##########....
        ...............
        ...............
        ...............""",
    "arrow-up": """
        ...............
        ...............
        ...............
        .......#.......
        ......###......
        .....#####.....
        ....#######....
        ...#########...
        ..###########..
        .......#.......
        .......#.......
        .......#.......
        ...............
        ...............
        ...............""",
    "arrow-down": """
        ...............
        ...............
        ...............
        .......#.......
        .......#.......
        .......#.......
        ..###########..
        ...#########...
        ....#######....
        .....#####.....
        ......###......
        .......#.......
        ...............
        ...............
        ...............""",
    "arrow-left": """
        ...............
        ...............
        ...............
        .......#.......
        ......##.......
        .....###.......
        ....##########.
        ...###########.
        ....##########.
        .....###.......
        ......##.......
        .......#.......
        ...............
        ...............
        ...............""",
    "ball": """
        ...............
        .....#####.....
        ...#########...
        ..###########..
        .#############.
        .#############.
        ###############
        ###############
        ###############
        .#############.
        .#############.
        ..###########..
        ...#########...
        .....#####.....
        ...............""",
    "check": """
        ...............
        ...............
        .............#.
        ............##.
        ...........##..
        ..........##...
        .#.......##....
        .##.....##.....
        ..##...##......
        ...##.##.......
        ....###........
        .....#.........
        ...............
        ...............
        ...............""",
    "lock": """
        ...............
        .....#####.....
        ....#.....#....
        ...#.......#...
        ...#.......#...
        ..###########..
        ..#.........#..
        ..#....#....#..
        ..#...###...#..
        ..#....#....#..
        ..#....#....#..
        ..#.........#..
        ..###########..
        ...............
        ...............""",
    "phase": """
        ...............
        .....#####...#.
        ...##.....###..
        ..#.......##...
        .#.......#..#..
        .#......#....#.
        #......#......#
        #.....#.......#
        #....#........#
        .#..#.........#
        .#.#.........#.
        ..##........#..
        .###.....##....
        .#..#####......
        ...............""",
}
GLYPH_SIDE = 15
POINTER = ":pointer"


def fail(where, message):
    raise SystemExit(f"{where}: {message}")


def parse_tone(where, text):
    if text in TONES:
        return TONES[text]
    if re.fullmatch(r"#[0-9A-Fa-f]{6}", text):
        return tuple(int(text[i : i + 2], 16) / 255 for i in (1, 3, 5))
    fail(where, f"tone '{text}' is neither a function of {', '.join(TONES)} nor #RRGGBB")


def expand_states(where, text):
    """The frames' states of a states field, 'state*N' repeated N times."""
    states = []
    for item in text.split(","):
        state, _, count = item.partition("*")
        if count and not (count.isdigit() and int(count) > 0):
            fail(where, f"'{item}' is not state*N")
        states += [state] * (int(count) if count else 1)
    return states


def read_description(path):
    bitmaps = {}
    last_page = None
    last_cell = None
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path}:{number}"
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line[0] in "+*":
            words = line[1:].split(None, 4)
            if last_page is None or len(words) != 5:
                fail(where, f"expected after a page: {line[0]} x y width height text")
            last_page["words"].append((*map(int, words[:4]), words[4], line[0] == "*"))
            continue
        if line[0] == "=":
            fields = line[1:].split()
            if last_cell is None or len(fields) != 5:
                fail(where, "expected after a cell: = x y width height tone")
            last_cell["patches"].append((*map(int, fields[:4]), parse_tone(where, fields[4])))
            continue
        fields = line.split(None, 6)
        if len(fields) != 7:
            fail(where, "expected: name width height kind states tone label")
        name, width, height, kind, states, tone, label = fields
        width, height, states = int(width), int(height), expand_states(where, states)
        if kind not in KINDS:
            fail(where, f"kind '{kind}' is not one of {', '.join(KINDS)}")
        if any(state not in STATES for state in states):
            fail(where, f"states '{','.join(states)}' are not of {', '.join(STATES)}")
        if not (0 < width <= MAX_SIDE and 0 < height and height * len(states) <= MAX_STRIP):
            fail(where, "size out of range")
        if label.startswith(":") and label[1:] not in GLYPHS and label != POINTER:
            fail(where, f"no glyph '{label[1:]}'")
        bitmap = {"name": name, "width": width, "height": height, "kind": kind, "states": states,
                  "tone": parse_tone(where, tone), "label": label, "words": [], "patches": []}
        bitmaps[name] = bitmap
        last_page = bitmap if kind == "page" else None
        last_cell = bitmap if kind == "cell" else None
    return bitmaps


def rounded_rectangle(context, x, y, width, height, radius, top_only=False):
    radius = min(radius, width / 2, height / 2)
    context.new_sub_path()
    context.arc(x + width - radius, y + radius, radius, -math.pi / 2, 0)
    if top_only:
        context.line_to(x + width, y + height)
        context.line_to(x, y + height)
    else:
        context.arc(x + width - radius, y + height - radius, radius, 0, math.pi / 2)
        context.arc(x + radius, y + height - radius, radius, math.pi / 2, math.pi)
    context.arc(x + radius, y + radius, radius, math.pi, 3 * math.pi / 2)
    context.close_path()


def shade(colour, factor):
    return tuple(max(0.0, min(1.0, c * factor)) for c in colour)


def text_layout(context, text, size, bold):
    layout = PangoCairo.create_layout(context)
    font = Pango.FontDescription.from_string(f"{FONT} {'Bold' if bold else ''}")
    font.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(font)
    layout.set_alignment(Pango.Alignment.CENTER)
    layout.set_text(text.replace("|", "\n"), -1)
    return layout


def draw_text(context, text, box, ink, size, bold=True, centred=True):
    """Draws the text in the box, as large as size allows and shrunk until it fits."""
    x, y, width, height = box
    while True:
        layout = text_layout(context, text, size, bold)
        _, logical = layout.get_pixel_extents()
        if (logical.width <= width and logical.height <= height) or size <= 6:
            break
        size -= 0.5
    left = x + (width - logical.width) / 2 if centred else x
    top = y + (height - logical.height) / 2 - logical.y
    context.set_source_rgb(*ink)
    context.move_to(left - logical.x, top)
    PangoCairo.show_layout(context, layout)


def glyph_rows(name):
    return [row.strip() for row in GLYPHS[name].strip().splitlines()]


def draw_glyph(context, name, box, ink):
    """Draws the glyph's pixels scaled by a whole factor into the centre of the box."""
    x, y, width, height = box
    scale = max(1, min(int(width) // GLYPH_SIDE, int(height) // GLYPH_SIDE))
    left = x + (width - GLYPH_SIDE * scale) // 2
    top = y + (height - GLYPH_SIDE * scale) // 2
    context.set_source_rgb(*ink)
    for row, line in enumerate(glyph_rows(name)):
        for column, pixel in enumerate(line):
            if pixel == "#":
                context.rectangle(left + column * scale, top + row * scale, scale, scale)
    context.fill()


# A label of two lines starts this much smaller than one of one line.
MULTILINE_SHRINK = 0.8


def label_size(height):
    return max(7.0, min(15.0, height * 0.42))


def draw_label(context, bitmap, box, ink):
    label = bitmap["label"]
    if label == "-":
        return
    if label.startswith(":"):
        draw_glyph(context, label[1:], box, ink)
        return
    size = label_size(box[3] * 1.2)
    draw_text(context, label, box, ink, size * MULTILINE_SHRINK if "|" in label else size)


def luminance(colour):
    """The relative luminance of a colour of channels 0 to 1, as the web's contrast rules
    take it."""
    def linear(channel):
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    light, dark = sorted((luminance(first), luminance(second)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


# How much lighter a face's gradient starts than the face.
FACE_HIGHLIGHT = 1.18


def darkened(colour, ink, ratio, highlight=1.0):
    """The colour darkened in steps until ink stands at ratio on it (lightened by highlight)."""
    factor = 1.0
    while factor > 0.05 and contrast(ink, shade(colour, factor * highlight)) < ratio:
        factor -= 0.05
    return shade(colour, factor)


def lit_face(tone):
    """The tone darkened until no channel of its highlight passes LIT_MAX_CHANNEL, and further
    until OFF_INK stands at LIT_CONTRAST on it."""
    capped = shade(tone, min(1.0, LIT_MAX_CHANNEL / (max(tone) * FACE_HIGHLIGHT)))
    return darkened(capped, OFF_INK, LIT_CONTRAST, FACE_HIGHLIGHT)


def frame_line(bitmap, face):
    """A lit face's frame: its tone on the one-bit displays, else a lighter shade of the face,
    as dark as an off face's frame, so that the label is not boxed in bright ink."""
    return shade(bitmap["tone"], 0.9) if face == bitmap["tone"] else dark_shade(face, LIT_FRAME)


def dark_shade(colour, factor):
    """The colour shaded by factor, no channel lighter than LIT_MAX_CHANNEL."""
    shaded = shade(colour, factor)
    return shade(shaded, min(1.0, LIT_MAX_CHANNEL / max(max(shaded), 0.01)))


def lightened(colour, share):
    """The colour moved share of the way to white."""
    return tuple(c + (1 - c) * share for c in colour)


def is_monochrome(bitmap):
    return bitmap["name"].startswith("oled_")


def draw_face(context, bitmap, state, top):
    """A button, switch, key, tab or check box in one state: off dark with a light label (a key
    mid-tone with a dark one), on in a dark shade of its function's colour with a bar and frame
    of that colour and a light label (on the one-bit displays lit in full with a dark label),
    pressed inset, disabled dimmed with a dim label that still reads. A lamp is light, lit in
    full, with a dark label."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    lit = state.startswith("on")
    pressed = state.endswith("pressed")
    disabled = state.endswith("disabled")
    tab = bitmap["kind"] == "tab"
    key = bitmap["kind"] == "key"
    lamp = bitmap["kind"] == "lamp"
    lit_in_full = lamp or is_monochrome(bitmap) or bitmap["label"].startswith(":")
    face = (tone if lit_in_full else lit_face(tone)) if lit else UNLIT_FACES.get(bitmap["kind"], OFF_FACE)
    if pressed:
        face = shade(face, PRESSED_SHADES.get(bitmap["kind"], FACE_PRESSED))
    context.push_group()
    rounded_rectangle(context, 1, top + 1, width - 2, height - (1 if tab else 2), 5, tab)
    gradient = cairo.LinearGradient(0, top, 0, top + height)
    gradient.add_color_stop_rgb(0, *shade(face, 0.85 if pressed else FACE_HIGHLIGHT))
    gradient.add_color_stop_rgb(1, *shade(face, 1.1 if pressed else 0.82))
    context.set_source(gradient)
    context.fill_preserve()
    context.set_line_width(1)
    context.set_source_rgb(*(frame_line(bitmap, face) if lit else FRAME_LINE))
    context.stroke()
    if pressed:
        context.set_source_rgba(0, 0, 0, 0.55)
        context.move_to(3, top + 2.5)
        context.line_to(width - 3, top + 2.5)
        context.stroke()
    if bitmap["kind"] == "check" and not lit:
        context.set_source_rgb(*tone)
        context.rectangle(4, top + height - 5, width - 8, 2)
        context.fill()
    if lit and not lit_in_full:
        context.set_source_rgb(*tone)
        context.rectangle(4, top + height - LIT_BAR - (1 if tab else 2), width - 8, LIT_BAR)
        context.fill()
    shift = 1 if pressed else 0
    box = (4 + shift, top + 2 + shift, width - 8, height - 5)
    ink = ON_INK if lamp or (lit and lit_in_full) or (key and not lit and not pressed) else OFF_INK
    if not disabled:
        draw_label(context, bitmap, box, ink)
    context.pop_group_to_source()
    context.paint_with_alpha(DISABLED_ALPHA if disabled else 1.0)
    if disabled:
        draw_label(context, bitmap, box, DISABLED_INK)


def draw_page(context, bitmap, top):
    """A page or popup background: a dark panel, darkened where its tone is too light for its
    title, its title at the top left and its words."""
    width, height = bitmap["width"], bitmap["height"]
    tone = darkened(bitmap["tone"], TITLE_INK, TEXT_CONTRAST)
    context.set_source_rgb(*tone)
    context.rectangle(0, top, width, height)
    context.fill()
    context.set_source_rgb(*shade(tone, 1.6))
    context.set_line_width(1)
    context.rectangle(0.5, top + 0.5, width - 1, height - 1)
    context.stroke()
    if bitmap["label"] != "-":
        draw_text(context, bitmap["label"], (8, top + 2, width - 16, min(20, height - 4)), TITLE_INK,
                  min(TITLE_SIZE, height * 0.5), centred=False)
    for x, y, w, h, text, caption in bitmap["words"]:
        size = min(CAPTION_SIZE if caption else WORDS_SIZE, h * 0.8)
        draw_text(context, text, (x, top + y, w, h), PAGE_INK, size, bold=caption, centred=False)


# How much darker a cell is drawn in a state than its tone.
CELL_SHADES = {"off": 0.45, "disabled": 0.45, "pressed": 0.8, "on-pressed": 0.8}


def draw_cell(context, bitmap, state, top):
    """A cell of a list or a pane: a flat field framed, its patches of another ground and its
    label inside."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    face = shade(tone, CELL_SHADES.get(state, 1.0))
    light = sum(face) > 1.6
    if not light and bitmap["label"] != "-":
        face = darkened(face, OFF_INK, TEXT_CONTRAST)
    context.set_source_rgb(*face)
    context.rectangle(0, top, width, height)
    context.fill()
    for x, y, w, h, ground in bitmap["patches"]:
        context.set_source_rgb(*shade(ground, CELL_SHADES.get(state, 1.0)))
        context.rectangle(x, top + y, w, h)
        context.fill()
    context.set_source_rgb(*(shade(face, 1.5) if light else dark_shade(face, 1.5)))
    context.set_line_width(1)
    context.rectangle(0.5, top + 0.5, width - 1, height - 1)
    context.stroke()
    ink = ON_INK if light else OFF_INK
    draw_label(context, bitmap, (3, top + 2, width - 6, height - 4), ink)


# A drawer's handle, at its top left: the column below it, left of the drawer's body, is clear,
# so that the page beside a closed drawer, of which only the handle column shows, is not
# covered by it.
DRAWER_HANDLE = (31, 42)


def draw_drawer(context, bitmap, state, top):
    """A drawer's back: a flat field across its top as high as its handle and down its body,
    framed, clear below the handle."""
    width, height = bitmap["width"], bitmap["height"]
    handle_width, handle_height = DRAWER_HANDLE
    face = shade(bitmap["tone"], CELL_SHADES.get(state, 1.0))

    def outline(inset):
        context.move_to(inset, top + inset)
        context.line_to(width - inset, top + inset)
        context.line_to(width - inset, top + height - inset)
        context.line_to(handle_width + inset, top + height - inset)
        context.line_to(handle_width + inset, top + handle_height - inset)
        context.line_to(inset, top + handle_height - inset)
        context.close_path()

    context.set_source_rgb(*face)
    outline(0)
    context.fill()
    context.set_source_rgb(*(shade(face, 1.5) if sum(face) > 1.6 else dark_shade(face, 1.5)))
    context.set_line_width(1)
    outline(0.5)
    context.stroke()


# The width of a frame's border.
FRAME_WIDTH = 2


def draw_frame(context, bitmap, state, top):
    """A border of its tone around a clear middle, drawn over a row that keeps its own look."""
    width, height = bitmap["width"], bitmap["height"]
    context.set_source_rgb(*shade(bitmap["tone"], CELL_SHADES.get(state, 1.0)))
    context.set_line_width(FRAME_WIDTH)
    context.rectangle(FRAME_WIDTH / 2, top + FRAME_WIDTH / 2, width - FRAME_WIDTH, height - FRAME_WIDTH)
    context.stroke()


def draw_icon(context, bitmap, state, top):
    """A sign on a clear ground, in its function's colour; dimmed when off."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    ink = shade(tone, 0.45) if state == "off" else tone
    if bitmap["label"] == POINTER:
        context.set_source_rgb(*ink)
        context.move_to(0, top)
        context.line_to(width, top + height / 2)
        context.line_to(0, top + height)
        context.close_path()
        context.fill()
        return
    if bitmap["label"].startswith(":"):
        draw_glyph(context, bitmap["label"][1:], (0, top, width, height), ink)
        return
    # Words: a light tint of the tone, and the tone itself when off, light enough on the
    # dark backs they are drawn over.
    words_ink = tone if state == "off" else lightened(tone, ICON_WORDS_TINT)
    draw_text(context, bitmap["label"], (0, top, width, height), words_ink, ICON_WORDS_SIZE)


def draw_bar(context, bitmap, state, top):
    """A bar of the colour of its function with a lit upper edge and a dark rim."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    colour = shade(tone, 0.5) if state == "off" else tone
    context.set_source_rgb(*colour)
    context.rectangle(0, top, width, height)
    context.fill()
    if min(width, height) >= 3:
        context.set_source_rgb(*shade(colour, 0.6))
        context.set_line_width(1)
        context.rectangle(0.5, top + 0.5, width - 1, height - 1)
        context.stroke()
        context.set_source_rgb(*shade(colour, 1.3))
        context.move_to(1, top + 1.5)
        context.line_to(width - 1, top + 1.5)
        context.stroke()
    if bitmap["label"] != "-":
        draw_label(context, bitmap, (1, top, width - 2, height), ON_INK)


def draw_cap(context, bitmap, state, top):
    """An end or the grip of a thumb or bar, rounded."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    context.set_source_rgb(*tone)
    rounded_rectangle(context, 0, top, width, height, min(width, height) / 2)
    context.fill()


def draw_plate(context, bitmap, state, top):
    """A clear ground framed in its function's colour, over which what lies below shows."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    context.set_source_rgba(*tone, 0.8)
    context.set_line_width(1)
    rounded_rectangle(context, 1.5, top + 1.5, width - 3, height - 3, 4)
    context.stroke()
    if bitmap["label"] != "-":
        draw_text(context, bitmap["label"], (4, top + height - 18, width - 8, 16), PAGE_INK, 10.0, bold=False)


# A knob's pointer turns from 225 degrees (lower left) clockwise through 270 degrees.
KNOB_START = math.radians(135)
KNOB_SWEEP = math.radians(270)


def frame_fraction(bitmap, top):
    frames = len(bitmap["states"])
    return (top // bitmap["height"]) / (frames - 1) if frames > 1 else 1.0


def draw_knob(context, bitmap, state, top):
    """A knob seen from above in one film-strip frame: a shaded cap ringed by the arc of its
    travel, lit in its function's colour up to the pointer."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    centre_x, centre_y = width / 2, top + height / 2
    radius = min(width, height) / 2 - 3
    angle = KNOB_START + KNOB_SWEEP * frame_fraction(bitmap, top)
    context.set_line_width(3)
    context.set_source_rgb(*FRAME_LINE)
    context.arc(centre_x, centre_y, radius, KNOB_START, KNOB_START + KNOB_SWEEP)
    context.stroke()
    context.set_source_rgb(*tone)
    context.arc(centre_x, centre_y, radius, KNOB_START, angle)
    context.stroke()
    gradient = cairo.RadialGradient(centre_x - 4, centre_y - 4, 2, centre_x, centre_y, radius - 3)
    gradient.add_color_stop_rgb(0, *shade(OFF_FACE, 1.9))
    gradient.add_color_stop_rgb(1, *OFF_FACE)
    context.set_source(gradient)
    context.arc(centre_x, centre_y, radius - 4, 0, 2 * math.pi)
    context.fill()
    context.set_source_rgb(*OFF_INK)
    context.move_to(centre_x + math.cos(angle) * 4, centre_y + math.sin(angle) * 4)
    context.line_to(centre_x + math.cos(angle) * (radius - 5), centre_y + math.sin(angle) * (radius - 5))
    context.stroke()


def draw_meter(context, bitmap, state, top):
    """A horizontal meter of segments lit from the left up to the frame's share, its last
    third in the warning colours."""
    width, height, tone = bitmap["width"], bitmap["height"], bitmap["tone"]
    segments = max(len(bitmap["states"]) - 1, 1)
    lit = round(segments * frame_fraction(bitmap, top))
    step = width / segments
    for segment in range(segments):
        colour = tone
        if segment >= segments * 0.8:
            colour = TONES["record"]
        elif segment >= segments * 0.6:
            colour = TONES["solo"]
        context.set_source_rgb(*(colour if segment < lit else shade(colour, 0.25)))
        context.rectangle(segment * step + 0.5, top + 1, step - 1, height - 2)
        context.fill()


DRAWERS = {"page": lambda c, b, s, t: draw_page(c, b, t), "cell": draw_cell, "drawer": draw_drawer, "frame": draw_frame,
           "icon": draw_icon,
           "bar": draw_bar, "cap": draw_cap, "plate": draw_plate, "knob": draw_knob, "meter": draw_meter}


def one_bit(surface):
    """Makes every pixel black or white by its lightness: the unit's displays are one bit."""
    surface.flush()
    data = surface.get_data()
    for offset in range(0, len(data), 4):
        lit = data[offset] + data[offset + 1] + data[offset + 2] >= 3 * 128
        data[offset : offset + 4] = b"\xff\xff\xff\xff" if lit else b"\x00\x00\x00\xff"
    surface.mark_dirty()


def draw(bitmap):
    width, height = bitmap["width"], bitmap["height"]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height * len(bitmap["states"]))
    context = cairo.Context(surface)
    monochrome = is_monochrome(bitmap)
    if monochrome:
        context.set_source_rgb(0, 0, 0)
        context.paint()
        context.set_antialias(cairo.ANTIALIAS_NONE)
    for frame, state in enumerate(bitmap["states"]):
        top = frame * height
        drawer = DRAWERS.get(bitmap["kind"])
        if drawer:
            drawer(context, bitmap, state, top)
        else:
            draw_face(context, bitmap, state, top)
    if monochrome:
        one_bit(surface)
    return surface


def main(description, skin, folder):
    bitmaps = read_description(description)
    used = re.findall(r'path="images/([^"/]+)\.png"', Path(skin).read_text(encoding="utf-8"))
    missing = sorted(set(used) - set(bitmaps))
    if missing:
        raise SystemExit(f"{skin}: bitmaps without a description in {description}: {', '.join(missing)}")
    images = Path(folder) / "images"
    shutil.rmtree(images, ignore_errors=True)
    images.mkdir(parents=True)
    for name, bitmap in bitmaps.items():
        draw(bitmap).write_to_png(str(images / f"{name}.png"))
    shutil.copyfile(skin, Path(folder) / "skin.xml")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
