#!/usr/bin/python3
"""Checks that the texts of the pictures a demonstration wrote can be read.

    legible_pictures.py FOLDER|PICTURE...

Every picture under the folders or named (PNG and JPEG) is checked, each text found on it where
it stands, numbers too: each active one must stand at MIN_CONTRAST or more against what is
behind it (the contrast ratio of the web's accessibility rules, of the relative luminances). A
disabled control's label (drawn desaturated, label and face: its ink and ground both greys) and
a text under the veil of a popup (its ink no lighter than the veil leaves white) are left out of
the ratio and listed as such. A text whose look its page fixes over a ground no art draws
(FIXED_LOOKS: the Channel page's number on the host's channel colour) is listed by name with its
contrast where that is below MIN_CONTRAST and at FIXED_CONTRAST or more, and fails below that.

A picture's expected texts are the words its page shows: the skin's words of the page (the labels
of its bitmaps and the static words of its background, with their places, read as the skin's art
tool reads them) and the page's own texts (EXPECTED: a fader strip's picture shows its channel's
number and name from the demonstration's project; a viewer's snapshot, the page of the viewers'
scene that it shows); each must be found, where it stands when its place is known, or the
picture fails naming it, a text a page shows on a disabled control too, which is then left
out of the ratio and listed as inactive. A text the reading cannot find so never drops out of
the count.

The texts are found by a closer reading: the picture enlarged and cut to its dark ink and to
its light ink, as the panel tests' check of their golden pictures reads them
(extension/panel/tests/golden_words.py), and to its dim light ink, each cut with a margin of its
ground (a unit's display picture, already enlarged, read at half its size); where an expected
text is not found, the cuts are read again in bands and the picture at its own size. Beside
the expected texts, its numbers and the words that the skins, the pages' code, the host or the
demonstration's projects write (two letters at least, as high as a letter) are checked for their
contrast, so that what tesseract makes of a sign or an icon is not asked for, nor two letters it
reads for a number's digits ("oo"); a word that several cuts read at one place counts once. A
word's ink is its pixels' colour farthest from its ground, the colour most of its box has.
Plain `tesseract --psm 11`, without any preprocessing, reads the picture too: the line says how
many of its words that reading finds where they stand, which tells how a plain reader does but
fails no picture.
Sheets of other pictures (their names end in "sheet.png"), reduced copies of what is checked, are
left out. The pictures are read several at once, as many as there are cores. Prints how many it
reads, then a line a picture, and exits 0 when every one passes.
"""
import fnmatch
import functools
import itertools
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from PIL import Image, ImageOps

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
sys.path.insert(0, str(ROOT / "extension" / "panel" / "tests"))
import draw_skin_art  # noqa: E402
import golden_words  # noqa: E402

MIN_CONTRAST = 4.5
# The least contrast of a text whose look its page fixes where no art lies under it.
FIXED_CONTRAST = 3.0
SCALE = 3
# A unit's display picture is written enlarged four times: its large digits and names read best
# at half that size.
DISPLAY_PICTURE = (384, 156)
DISPLAY_SCALE = 0.5
# Each cut is read with a margin of its ground round it, so that a text at the picture's edge
# (a display's number at its top) is read too.
CUT_MARGIN = 20
# Where an expected text is not found, the cuts are read again in bands this high (in the
# picture's pixels), half of one apart.
BAND = 60
# The closer reading's inks: as golden_words.py cuts them, and dim light inks above the pages'
# grounds and faces and above those, so that a faint text is found too.
DARK_INK = 24
LIGHT_INKS = (64, 96, 140, 170)
# A disabled control's label, greyed with its face, may be too dim and small for those cuts (the
# rack window's "Delete"): where one is not found, the picture is cut at this dim ink, above the
# pages' grounds and the keys' faces, enlarged this much and read in bands.
DIM_INK = 48
DIM_SCALE = 6
# A colour is a grey when no channel of it is farther than this from another.
GREY_SPREAD = 6
# A disabled control is drawn desaturated at half its opacity over the page: its face keeps at
# most this share of the page's tint, and its label differs from its face by a grey.
INACTIVE_TINT_SHARE = 0.6
# The popups' veil, black at alpha 192, keeps 63/255 of what lies under it: a light text no
# lighter than white keeps, on a ground no lighter than the pages' grounds and faces keep, lies
# under it.
VEILED_INK = 68
VEILED_GROUND = 24
# An expected text is found where it stands when the closer reading finds it within this many
# pixels of its place.
PLACE_MARGIN = 6
# A word of a text follows the one before it on its line at most this many of its heights
# after it, or on the next line at most this many heights below it and this many pixels to a
# side of it (a caption wrapped and centred).
WORD_GAP = 3
LINE_STEP = 2.5
TEXT_SPAN = 100
# The skin's description of the panel's bitmaps and the size of a page drawn at the origin, whose
# static words stand where the description places them.
DESCRIPTION = ROOT / "skins" / "deskbridge" / "bitmaps.txt"
PANEL_SIZE = (800, 480)
# The label pane's strip at the bottom of a panel picture, where a slot of a pane that does not
# drive the knobs writes in grey (no lighter than this) under a veil of its own: inactive.
PANE_TOP = 414
PANE_INACTIVE_INK = 0x78
# A word the closer reading is less sure of than this (tesseract's confidence) is left out, and
# so is one lower than this in the picture's pixels (what it makes of an icon's strokes) that
# is not an expected text.
MIN_CONFIDENCE = 60
MIN_HEIGHT = 7
# A word's ink: the colour of its pixels at this share of the way to the farthest from its
# ground, so that a stray pixel of a neighbour does not count.
INK_SHARE = 0.97
# Letters the closer reading takes large digits for: a word of two such letters ("oo" for "00",
# "os" for "05", "lo" for "10") is a number the page draws, not a word it is asked for.
DIGIT_LETTERS = set("oilszb")
# tesseract's threads wait for each other by spinning: on busy cores one thread is faster.
ONE_THREAD = dict(os.environ, OMP_THREAD_LIMIT="1")

# Where the words that may stand on a picture come from: the skins' descriptions and files,
# the texts of the pages', the units' and the host's code, the demonstration's projects.
VOCABULARY_SOURCES = [("skins", "*.txt"), ("skins", "*.xml"), ("extension", "*.cpp"), ("extension", "*.h"),
                      ("host", "*.cpp"), ("headamp", "*.cpp"), ("demo", "*.studio"), ("demo", "*.py")]
# A C++ or Python string, a skin's attribute value or a description's label.
QUOTED = re.compile(r'"((?:[^"\\\n]|\\.)*)"')

# The communication page's function captions as the demonstration's host names its commands.
COMMUNICATION_CAPTIONS = ["Talkback On/Off", "Talkback Dim On/Off", "Listen On/Off", "Listen Dim On/Off",
                          "Control Room Mute", "Control Room Dim", "Reference Level On/Off", "Click On/Off",
                          "Talk to Drums", "Talk to Vocals", "Cue 3 Talkback On/Off", "Cue 4 Talkback On/Off"]
CHANNEL_TABS = ["ch_main_tab", "ch_eq_tab", "ch_dyn_tab", "ch_sends_tab", "ch_cues_tab", "ch_pan_tab", "ch_insert_tab",
                "ch_quickcontrol_tab"]
# The transport page's main tab: its tabs and keys, not the other tabs' keys.
TRANSPORT_MAIN = ["trans_back_main", "trans_main_tab", "trans_marker_tab", "trans_overview_tab"] + \
    ["trans_btn_" + key for key in ("l", "r", "punchin", "punchout", "preroll", "postroll", "lock", "click", "tempo",
                                    "sync", "previous", "next", "rewind", "forward", "cycle", "stop", "start", "rec")]
# The demonstration's project, whose channels the fader units' banks show in mixer order, 16 a
# unit: a strip picture "unitN-strip-NN.png" shows its channel's number and name; the first
# strip touched, the value under the finger, 0 dB.
PROJECT = ROOT / "demo" / "project.studio"
STRIPS = 16
STRIP_PICTURE = re.compile(r"unit([0-9]+)-strip-([0-9]+)(-touched)?\.png$")
TOUCHED_TEXTS = ["0.00", "dB"]


@functools.lru_cache(maxsize=None)
def project_channels():
    """The names of the demonstration project's channels, in mixer order, read once."""
    return [line.split(";")[0][len("channel "):] for line in PROJECT.read_text().splitlines()
            if line.startswith("channel ")]


def strip_texts(name):
    """A fader strip's picture's texts: its channel's number and name, or the touched strip's
    value."""
    unit, strip, touched = STRIP_PICTURE.match(name).groups()
    if touched:
        return TOUCHED_TEXTS
    index = int(unit) * STRIPS + int(strip)
    return ["%03d" % (index + 1), project_channels()[index]]


# vncsnapshot's pictures of the relay's viewers' scene, each one of the pages the unit switches
# through, named for pictures of those pages: the automation, Channel, control-room, transport,
# track-list and monitor-source pages.
SNAPSHOTS = "snapshot*.jpg"
SNAPSHOT_PAGES = ["viewer-automation.png", "viewer-after-press.png", "tabs-control-room.png", "locate-before.png",
                  "track-select.png", "viewer-last.png"]
# The expected texts of the demonstration's pictures, by name: (name patterns, the skin's bitmaps
# the page shows with their words, the page's own texts, or the function that answers them for
# a picture's name, the texts it shows on disabled controls); golden_words.PAGES names the
# bitmaps of the pages that its pictures share.
EXPECTED = [
    (["setup-panel.png", "setup-tab0.png"], golden_words.PAGES["setup-tab0"], [], []),
    (["setup2-panel.png", "setup-tab1.png"], golden_words.PAGES["setup-tab1"], [], []),
    (["setup3-panel.png", "setup-tab2.png"], golden_words.PAGES["setup-tab2"], [], []),
    (["communication-panel.png"], golden_words.PAGES["communication"], COMMUNICATION_CAPTIONS,
     ["Cue 3", "Cue 4"]),
    (["speakers-panel.png", "controlroom-speakercontrol.png", "tabs-control-room-again.png"],
     golden_words.PAGES["controlroom-speakercontrol"], [], []),
    (["tabs-control-room.png"], golden_words.PAGES["controlroom-main"], [], []),
    (["master-panel.png", "viewer-automation.png", "viewer-second.png", "wheel-automation-page.png"],
     golden_words.PAGES["automation-page"], [], []),
    (["plugin-panel.png"], golden_words.PAGES["channel-plugin"], [], []),
    (["quickcontrol-panel.png"], golden_words.PAGES["channel-quickcontrol"], [], []),
    # The simulated host gives Kick and Mic 1 no target for these.
    (["channel-panel.png", "head-amp-panel-*.png", "viewer-after-press.png"],
     ["ch_main_back", "ch_main_btn_mute", "ch_main_btn_l"] + CHANNEL_TABS, [],
     ["Bypass", "List", "Phase", "Sum", "On", "Monitor", "Rec"]),
    (["sends-panel.png"], ["ch_sends_back"] + CHANNEL_TABS, [], []),
    (["dynamics-panel.png"], ["ch_dyn_btn_push_list", "ch_btn_bypass"] + CHANNEL_TABS,
     ["Kick", "Quietkeeper", "Plain Squeeze", "SibilTamer", "Fluxreel II", "Hardstop Clamp", "Gate Type", "Threshold",
      "Release", "Attack", "Range"], []),
    # A MIDI channel's pan page and that of a channel without a panner have no panner to list.
    (["pan-page-midi.png", "pan-page-none.png"], CHANNEL_TABS, [], []),
    (["pan-panel.png", "pan-page-*.png"], ["ch_pan_btn_push_list"] + CHANNEL_TABS, [], ["Bypass"]),
    (["insert-page.png"], CHANNEL_TABS, ["Kick", "Tape Echo"], ["On", "Bypass", "Edit", "Rec"]),
    # Under a popup's veil the page's texts are not asked for, the popup's are.
    (["insert-chooser.png"], [], ["No Effect", "Dynamics", "Delay", "Tape Echo", "Ping Pong"], []),
    (["locate-popup.png"], ["popup_bartsp"], [], []),
    (["set-page.png"], ["popup_set_cycle_bartsp"], [], []),
    (["locate-before.png", "locate-after.png", "set-insert-before.png"], TRANSPORT_MAIN, [], []),
    (["tabs-marker.png"], golden_words.PAGES["marker-tab"] + ["trans_btn_push_function", "trans_btn_scroll*"],
     ["Tessly", "Track", "Type", "Sort", "Song", "All", "Position", "Intro", "Verse", "Chorus", "Loop", "Select",
      "Locate", "Invert Sort", "Auto Scroll"], ["Up", "Down"]),
    (["tabs-adr.png"], ["adr_back", "adr_btn_*", "trans_*_tab"],
     ["Tessly", "Assign", "Move Event Up", "Ins Marker", "Mute Guide CR", "Mute Guide CUE 1", "Move Event Down",
      "Ins Cycle Marker", "ADR Status", "Start", "End", "Marker ID", "Length", "Take No", "Pre-Roll", "Post-Roll"],
     ["Cue 2", "Cue 3", "Cue 4"]),
    (["tabs-overview.png"], ["trans_back_overview", "trans_*_tab", "trans_btn_move", "trans_btn_move_zoom",
                             "trans_btn_left", "trans_btn_right"], [], []),
    (["viewer-last.png"], ["monitorsource", "button_ms_ext", "button_ms_cues", "button_ms_mix"],
     ["CUE 1", "CUE 2", "CUE 3", "CUE 4", "Phones", "Control Room"],
     ["Ext", "Cues", "Studio 1", "Studio 2", "Studio 3", "Studio 4"]),
    (["unit*-strip-*.png"], [], strip_texts, []),
    # The control-room level knob's display, turned down from 0 dB.
    (["wheel-level-knob.png"], [], ["-15.32"], []),
    (["track-select.png"], ["tl_trackselect_back", "tl_overview_btn", "tl_folder_btn", "tl_file_btn",
                            "tl_trackselect_btn", "tl_mute_btn", "tl_solo_btn", "tl_trackarming_btn",
                            "tl_trackvisib_btn"], [], []),
    # No preset is chosen: nothing to delete.
    (["rack-window.png"], ["hs_set_back_bass_management", "hs_set_btn_bm_onoff", "hs_set_btn_file_plus",
                           "hs_set_btn_file_minus"], [], ["Delete"]),
]

# The texts whose look a page fixes over a ground that no art draws, by the pictures that show
# them: (name patterns, the text's name, its place). The Channel page's header writes the
# channel's number and speaker arrangement in black, or white where black stands under 3:1, on
# the host's channel colour.
CHANNEL_PICTURES = ["channel-panel.png", "head-amp-panel-*.png", "viewer-after-press.png", "pan-panel.png",
                    "pan-page-*.png", "sends-panel.png", "sendspan-panel.png", "dynamics-panel.png",
                    "compressor-panel.png", "plugin-panel.png", "quickcontrol-panel.png", "insert-page.png",
                    "insert-chooser.png"]
FIXED_LOOKS = [(CHANNEL_PICTURES, "channel number", (5, 3, 73, 40))]


def fixed_look(name, size, box):
    """The name of the fixed look that the word in box of the picture of that name is, or None."""
    for names, look, place in FIXED_LOOKS:
        if size == PANEL_SIZE and any(fnmatch.fnmatchcase(name, pattern) for pattern in names) \
                and overlaps(box, place):
            return look
    return None


def words_of(text):
    """The words of text in lower case, letters and digits apart ("Cue1" is "cue" and "1")."""
    return [word.lower() for word in re.findall(r"[A-Za-z]+|[0-9]+", text)]


def vocabulary():
    """Every word of two letters or more that the sources may put on a picture."""
    found = set()
    for folder, pattern in VOCABULARY_SOURCES:
        for path in (ROOT / folder).rglob(pattern):
            text = path.read_text(encoding="utf-8", errors="replace")
            texts = text.splitlines() if path.suffix in (".txt", ".studio") else QUOTED.findall(text)
            for piece in texts:
                found.update(word for word in words_of(piece) if sum(c.isalpha() for c in word) >= 2)
    return found


def skin_texts(patterns, bitmaps, size):
    """The texts of the skin's bitmaps that match patterns, each (text, place or None): a
    bitmap's label, and a page's static words, placed where a page as large as the picture puts
    them."""
    texts = []
    for name, bitmap in bitmaps.items():
        if not any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
            continue
        if not bitmap["label"].startswith(":") and bitmap["label"] != "-":
            texts.append((bitmap["label"].replace("|", " "), None))
        placed = (bitmap["width"], bitmap["height"]) == size == PANEL_SIZE
        for x, y, width, height, text, _ in bitmap["words"]:
            texts.append((text, (x, y, x + width, y + height) if placed else None))
    return texts


def expected_texts(name, size, bitmaps):
    """The texts the picture of that name is expected to show, each (text, place or None,
    inactive)."""
    for names, patterns, own, inactive in EXPECTED:
        if any(fnmatch.fnmatchcase(name, pattern) for pattern in names):
            own = own(name) if callable(own) else own
            texts = skin_texts(patterns, bitmaps, size) + [(text, None) for text in own]
            return [(text, place, text in inactive) for text, place in texts]
    return []


def asked_words(text):
    """The words of an expected text that a reading is asked to find: a text of one letter or
    digit is left out, as sparse OCR does not find one on a key reliably; one after a word
    ("Cue 3") is found beside it."""
    words = words_of(text)
    return words if len(words) > 1 and len(words[0]) > 1 else [word for word in words if len(word) > 1]


def tesseract_words(image):
    """The words tesseract --psm 11 reads on image, each (word, confidence, box, joined): joined
    is the letters and digits of the whole text it read there ("leftright" for "Left-Right")."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "picture.png"
        image.save(path)
        table = subprocess.run(["tesseract", str(path), "-", "--psm", "11", "tsv"], capture_output=True, text=True,
                               check=True, env=ONE_THREAD).stdout
    words = []
    for line in table.splitlines()[1:]:
        fields = line.split("\t")
        if len(fields) < 12 or not fields[11].strip():
            continue
        left, top, width, height = map(int, fields[6:10])
        joined = "".join(words_of(fields[11]))
        for word in words_of(fields[11]):
            words.append((word, float(fields[10]), (left, top, left + width, top + height), joined))
    return words


def closer_reading(image, in_bands=False, scale=None, light_inks=None):
    """The words the enlarged, ink-cut picture gives, each (word, box in the picture); in_bands,
    each cut read in overlapping bands BAND high, so that a small text that the sparse reading
    takes into a line of large digits beside it ("Bars" over a time) is read on its own; scale,
    how much the picture is enlarged, by default as its texts read best; light_inks, the light
    inks to cut alone, by default the dark ink and LIGHT_INKS."""
    scale = scale or (DISPLAY_SCALE if image.size == DISPLAY_PICTURE else SCALE)
    grey = image.convert("L").resize((round(image.width * scale), round(image.height * scale)), Image.LANCZOS)
    variants = [] if light_inks else [grey.point(lambda v: 0 if v < DARK_INK else 255)]
    variants += [grey.point(lambda v, level=level: 0 if v > level else 255) for level in light_inks or LIGHT_INKS]
    band = round(BAND * scale) if in_bands else grey.height
    tops = sorted(set(range(0, max(grey.height - band, 0), max(band // 2, 1))) | {max(grey.height - band, 0)})
    found = []
    for variant in variants:
        for top in tops:
            piece = ImageOps.expand(variant.crop((0, top, grey.width, min(top + band, grey.height))), CUT_MARGIN, 255)
            for word, confidence, (left, upper, right, lower), _ in tesseract_words(piece):
                box = (left - CUT_MARGIN, upper - CUT_MARGIN + top, right - CUT_MARGIN, lower - CUT_MARGIN + top)
                if confidence >= MIN_CONFIDENCE:
                    found.append((word, tuple(int(value / scale) for value in box)))
    return found


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour[:3])
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def ratio(first, second):
    light, dark = max(first, second), min(first, second)
    return (light + 0.05) / (dark + 0.05)


def tint(colour):
    return max(colour[:3]) - min(colour[:3])


def is_grey(colour):
    return tint(colour) <= GREY_SPREAD


def is_desaturated(ink, ground, page):
    """Whether a word of ink on ground is a disabled control's over the page's colour: its
    ground and ink no more tinted than a desaturated face at half opacity leaves them, and the
    two apart by a grey."""
    bound = max(GREY_SPREAD, INACTIVE_TINT_SHARE * tint(page))
    return tint(ground) <= bound and tint(ink) <= bound and is_grey([a - b for a, b in zip(ink, ground)])


def word_contrast(image, box, page):
    """The contrast of the word in box against its ground, the colour most of the box, one
    pixel out, has (not its edge alone, which a word at the edge of its key lies across), and
    what the word is: "inactive" (a disabled control's, desaturated over the page's colour),
    "veiled" (under a popup's veil) or "active"; None for a box too small to tell."""
    left, top, right, bottom = max(box[0] - 1, 0), max(box[1] - 1, 0), min(box[2] + 1, image.width), \
        min(box[3] + 1, image.height)
    if right - left < 3 or bottom - top < 3:
        return None
    pixels = image.load()
    ground = Counter(pixels[x, y] for x in range(left, right) for y in range(top, bottom)).most_common(1)[0][0]
    inside = sorted((ratio(luminance(pixels[x, y]), luminance(ground)), pixels[x, y])
                    for x in range(left + 1, right - 1) for y in range(top + 1, bottom - 1))
    contrast, ink = inside[int(INK_SHARE * (len(inside) - 1))]
    if max(ground) <= VEILED_GROUND and max(ground) < max(ink) <= VEILED_INK:
        return contrast, "veiled"
    pane_slot = image.size == PANEL_SIZE and box[1] >= PANE_TOP and max(ink) <= PANE_INACTIVE_INK
    return contrast, "inactive" if pane_slot or is_desaturated(ink, ground, page) else "active"


def is_read_number(word):
    """Whether the word is two letters that stand for digits, as a number's are read."""
    return len(word) == 2 and set(word) <= DIGIT_LETTERS


def overlaps(first, second):
    return first[0] < second[2] and second[0] < first[2] and first[1] < second[3] and second[1] < first[3]


def places(close):
    """The closer reading's words, each once at its place: the cuts that read a word there are
    one reading of it, and a word that another cut reads there within a longer one ("by" and
    "pass" in "bypass") is that one."""
    found = []
    for word, box in close:
        if not any(word == other and overlaps(box, place) for other, place in found):
            found.append((word, box))
    return [(word, box) for word, box in found
            if not any(word != other and word in other and overlaps(box, place) for other, place in found)]


def is_read(word, box, plain):
    """Whether plain tesseract reads the word at its place: the letters of a text it reads there
    hold it ("LeftRight" for "Left-Right", "inthe" for "in the")."""
    return any(overlaps(box, place) and word in joined for _, _, place, joined in plain)


def grown(box, margin):
    return (box[0] - margin, box[1] - margin, box[2] + margin, box[3] + margin)


def alike(word):
    """The word with the letters a sans-serif font draws alike made one: a capital I is a small
    l's stroke ("Fluxreel II" is read "Fluxreel Il"), and so is a 1 beside letters ("Cue 1" is
    read "Cuel")."""
    return word.replace("l", "i").replace("1", "i")


def holds(other, word):
    """Whether the word read as other holds word: within it ("left" in "leftright"), a letter
    or digit at its end ("1" in "cuel")."""
    return alike(word) in alike(other) if len(word) > 1 else alike(other).endswith(alike(word))


def found_at(word, place, close, taken):
    """The indexes of the closer reading's words that hold word, within PLACE_MARGIN of place
    when that is known, and that no other expected text took."""
    return [index for index, (other, box) in enumerate(close) if index not in taken and holds(other, word)
            and (place is None or overlaps(box, grown(place, PLACE_MARGIN)))]


def follows(previous, box):
    """Whether a word in box may follow the word in previous in one text: after it on its
    line, a space or so away (or within its box, which a cut may read wide: "Punch" over
    "Punch In"), or on the next line of a wrapped caption, below it."""
    height = max(previous[3] - previous[1], box[3] - box[1])
    rise = (box[1] + box[3] - previous[1] - previous[3]) / 2
    if abs(rise) <= height / 2:
        return previous[0] < box[0] and box[0] - previous[2] <= WORD_GAP * height
    return height / 2 < rise <= LINE_STEP * height and abs(box[0] + box[2] - previous[0] - previous[2]) / 2 <= TEXT_SPAN


def locate(text, place, close, taken):
    """The indexes of the closer reading's words where the text stands, each of its words once,
    each following the one before and taken by no other text; None where the text is not
    found."""
    words = asked_words(text)
    if not words:
        return []
    for first in found_at(words[0], place, close, taken):
        picked = [first]
        for word in words[1:]:
            # A word read within a longer one follows where that one stands ("back" in
            # "talkback" after "talk").
            near = [index for index in found_at(word, place, close, taken)
                    if (index not in picked and follows(close[picked[-1]][1], close[index][1]))
                    or close[index][1] == close[picked[-1]][1]]
            if not near:
                break
            picked.append(near[0])
        else:
            return picked
    return None


def find_expected(expected, close, taken):
    """The expected texts that the closer reading's words close, but those taken, do not hold
    where they stand, the inactive ones found and their words' boxes, and the words of the
    active ones found; taken gains the indexes of the words found."""
    missing, inactive, disabled, found = [], [], [], []
    # Each text takes the words where it stands, the texts of more words first, so that a text
    # is not found in the words of a longer one ("Talkback On/Off" in "Talkback Dim On/Off").
    for text, place, is_inactive in sorted(expected, key=lambda entry: -len(
            [word for word in asked_words(entry[0]) if len(word) > 1])):
        picked = locate(text, place, close, taken)
        taken.update(picked or [])
        if picked is None:
            missing.append(text)
        elif is_inactive:
            # A disabled control's text is looked for as any other, and left out of the ratio.
            inactive.append(text)
            disabled += [close[index][1] for index in picked]
        else:
            found += [close[index] for index in picked]
    return missing, inactive, disabled, found


def check(path, known, expected=None):
    """Whether the picture at path passes, and its line; expected, the picture's expected texts
    (text, place or None, inactive), by default those of EXPECTED."""
    image = Image.open(path).convert("RGB")
    close, taken = places(closer_reading(image)), set()
    name = Path(path).name
    if expected is None:
        bitmaps = draw_skin_art.read_description(DESCRIPTION)
        pages = SNAPSHOT_PAGES if fnmatch.fnmatchcase(name, SNAPSHOTS) else [name]
        # A snapshot's texts are those of the page of which the reading misses the fewest, the page
        # of more texts of two.
        expected = min((expected_texts(page, image.size, bitmaps) for page in pages),
                       key=lambda texts: (len(find_expected(texts, close, set())[0]), -len(texts)))
    missing, inactive, disabled, found = find_expected(expected, close, taken)
    if missing:
        # The texts not found are looked for in the words no text took and in the words that
        # the whole picture's reading did not read where they stand of the bands and of the
        # picture not enlarged (a text in a frame drawn close round it, the chosen row's).
        again = closer_reading(image, in_bands=True) + closer_reading(image, scale=1)
        close += [(word, box) for word, box in places(again)
                  if not any(word in other and overlaps(box, place) for other, place in close)]
        missing, more_inactive, more_disabled, more = find_expected(
            [entry for entry in expected if entry[0] in missing], close, taken)
        inactive += more_inactive
        disabled += more_disabled
        found += more
    dim = [entry for entry in expected if entry[2] and entry[0] in missing]
    if dim:
        # A disabled control's dim label is looked for in the dim cut alone, where no other text
        # was found; its words are not measured: it is left out of the ratio.
        held = [close[index][1] for index in taken]
        dim_reading = [(word, box) for word, box in places(
            closer_reading(image, in_bands=True, scale=DIM_SCALE, light_inks=(DIM_INK,)))
            if not any(overlaps(box, other) for other in held)]
        _, more_inactive, more_disabled, _ = find_expected(dim, dim_reading, set())
        missing = [text for text in missing if text not in more_inactive]
        inactive += more_inactive
        disabled += more_disabled
    # An expected text is asked for by name, however small; of the other words only those as
    # high as a letter.
    measured = [(word, box) for word, box in close if (word in known or word.isdigit())
                and not is_read_number(word) and box[3] - box[1] >= MIN_HEIGHT] + found
    faint, veiled, fixed = [], [], []
    page = image.getcolors(image.width * image.height)
    page = max(page)[1] if page else (0, 0, 0)
    for word, box in dict.fromkeys(measured):
        contrast = word_contrast(image, box, page)
        if contrast is None or contrast[0] >= MIN_CONTRAST or any(overlaps(box, other) for other in disabled):
            continue
        look = fixed_look(name, image.size, box)
        if look and contrast[0] >= FIXED_CONTRAST:
            fixed.append("%s %s %.1f" % (look, word, contrast[0]))
        elif contrast[1] == "inactive":
            inactive.append("%s %.1f" % (word, contrast[0]))
        elif contrast[1] == "veiled":
            veiled.append(word)
        else:
            faint.append("%s %.1f" % (word, contrast[0]))
    plain = tesseract_words(image)
    # Numbers are not counted: the closer reading takes a unit or a sign for digits ("dB" for
    # "45") and a digit for a letter ("o01" for "001").
    asked = [(word, box) for word, box in measured if not word.isdigit()]
    read = sum(is_read(word, box, plain) for word, box in asked)
    line = "%s: %d of %d expected texts found" % (path, len(expected) - len(missing), len(expected))
    line += (", not: " + ", ".join(missing)) if missing else ""
    line += "; %d of %d words read plainly" % (read, len(asked))
    line += ("; below %.1f:1: %s" % (MIN_CONTRAST, ", ".join(faint))) if faint else ""
    line += ("; as its page fixes it: " + ", ".join(fixed)) if fixed else ""
    line += ("; inactive: " + ", ".join(inactive)) if inactive else ""
    line += ("; under the veil: " + " ".join(veiled)) if veiled else ""
    return not missing and not faint, line


def pictures(folders):
    for folder in folders:
        for path in [Path(folder)] if Path(folder).is_file() else sorted(Path(folder).rglob("*")):
            if path.suffix.lower() in (".png", ".jpg", ".jpeg") and not path.name.endswith("sheet.png"):
                yield path


def main(folders):
    known = vocabulary()
    paths = list(pictures(folders))
    # Each picture's tesseract runs one after the other on one core.
    workers = max(1, min(len(paths), len(os.sched_getaffinity(0))))
    print("reading the texts of %d pictures, %d at once" % (len(paths), workers), flush=True)
    failed = 0
    with ProcessPoolExecutor(workers) as pool:
        for passed, line in pool.map(check, paths, itertools.repeat(known)):
            failed += not passed
            print(("" if passed else "NOT LEGIBLE: ") + line, flush=True)
    print("%d of %d pictures legible" % (len(paths) - failed, len(paths)))
    return 1 if failed or not paths else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1:]))
