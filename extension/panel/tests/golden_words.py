#!/usr/bin/python3
"""Reads the touch pages' golden pictures back with tesseract and checks that each shows the
words its description puts on it.

    golden_words.py DESCRIPTION GOLDEN_FOLDER

For each page of PAGES, the words are the labels of the bitmaps it shows (the description's
last column, glyphs and '-' left out) and the static words of its background, lone digits
left out (tesseract's sparse reading does not find one on a key reliably); at least
MIN_FOUND of them must be read from the page's golden picture. The picture is read enlarged,
cut to its dark ink and to its light ink, so that both dark words on lit
faces and light words on dark ones are found. Exits 0 when every page passes.
"""
import fnmatch
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools"))
import draw_skin_art as skin_art  # noqa: E402

MIN_FOUND = 0.9
SCALE = 3
# The grey level below which a pixel counts as dark ink (the lit faces' labels, darker than
# every page's ground), and those above which it counts as light ink (dim titles and bright
# labels read best at different levels).
DARK_INK = 24
LIGHT_INKS = (140, 170)

# The golden pictures of the pages and the bitmaps (name patterns) each shows with a label.
PAGES = {
    "automation-page": ["automation", "btn_lumbra_mark_1", "button_auto_*"],
    "controlroom-main": ["controlroom_main", "tab_controlroom_main", "tab_controlroom_speakercontrol",
                         "tab_controlroom_insert", "button_cr_clk", "button_cr_le", "button_cr_phones",
                         "button_cr_monitor", "button_cr_ref", "button_cr_dim", "button_cr_solo", "button_cr_afl",
                         "button_cr_pfl", "button_cr_listenactive"],
    "controlroom-insert": ["controlroom_insert", "tab_controlroom_main", "tab_controlroom_speakercontrol",
                           "tab_controlroom_insert", "ctrl_main_btn", "ctrl_phones_btn", "ctrl_talkback_btn",
                           "ctrl_external_btn", "ctrl_cue1_btn", "ctrl_monitors_btn"],
    "cues": ["cues", "button_cue_*"],
    "monitorsource": ["monitorsource", "button_ms_*"],
    "transport-main-tab": ["trans_back_main", "trans_*_tab", "trans_btn_*"],
    "edit": ["edit_back", "edit_bank*_tab"],
    "userassignable": ["ua_back", "ua_bank*_tab"],
    "setup-tab0": ["setup_p1", "setup_tab_p*"],
    "setup-tab1": ["setup_p2", "setup_tab_p*"],
    "setup-tab2": ["setup_p3", "setup_tab_p*"],
    "marker-tab": ["trans_back_marker", "trans_main_tab", "trans_marker_tab", "trans_overview_tab"],
    "channel-main": ["ch_main_back", "ch_main_tab", "ch_eq_tab", "ch_dyn_tab", "ch_sends_tab", "ch_cues_tab", "ch_pan_tab",
                     "ch_insert_tab", "ch_quickcontrol_tab", "ch_main_btn_mute", "ch_main_btn_solo"],
    "channel-sends": ["ch_sends_back", "ch_main_tab", "ch_eq_tab", "ch_dyn_tab", "ch_sends_tab", "ch_cues_tab",
                      "ch_pan_tab", "ch_insert_tab", "ch_quickcontrol_tab", "ch_sends_btn_*", "ch_btn_link"],
    "controlroom-speakercontrol": ["controlroom_speakercontrol", "tab_controlroom_main",
                                   "tab_controlroom_speakercontrol", "tab_controlroom_insert", "button_cr_[1-4]",
                                   "button_cr_[ab]", "button_cr_lr", "button_cr_front", "button_cr_rear",
                                   "button_cr_ch_*"],
    "channel-plugin": ["ch_plugin_back", "ch_insertplugin_btn_up", "ch_insertplugin_btn_on", "ch_insertplugin_btn_bypass",
                       "ch_insertplugin_btn_read", "ch_insertplugin_btn_write", "ch_insertplugin_btn_push_list",
                       "btn_lumbra_mark_2"],
    "channel-quickcontrol": ["ch_qc_back", "ch_quickcontrol_tab", "btn_lumbra_mark_1"],
    "communication": ["communication", "comm_btn_on_off_cue*", "comm_btn_talkback", "btn_lumbra_mark_1"],
    "overview-tab-mute": ["tl_back_mute", "tl_overview_btn", "tl_folder_btn", "tl_file_btn", "tl_trackselect_btn",
                          "tl_mute_btn", "tl_solo_btn", "tl_trackarming_btn", "tl_trackvisib_btn"],
}

# Bitmaps that the pictures' state leaves out: a switch the host of the test offers no value
# for, the states the page draws disabled (dimmed, which the reader is not asked to read), and
# the marker tab's tool row, which the main tab's pattern takes in but does not show.
HIDDEN = {"button_auto_auto_latch", "button_cue_cue4", "button_ms_ext5", "button_ms_ext6", "button_ms_studio4",
          "trans_btn_pulldown", "trans_btn_push_function", "trans_btn_scrollup", "trans_btn_scrolldown",
          "comm_btn_on_off_cue3", "comm_btn_on_off_cue4"}


def read_description(path):
    """The label of each bitmap, and the static words of each page background, as the skin's
    art tool reads them."""
    bitmaps = skin_art.read_description(path)
    labels = {name: bitmap["label"] for name, bitmap in bitmaps.items()}
    words = {name: [placed[4] for placed in bitmap["words"]] for name, bitmap in bitmaps.items() if bitmap["words"]}
    return labels, words


def words_of(text):
    return [word.lower() for word in re.findall(r"[A-Za-z0-9]+", text.replace("|", " "))]


def expected_words(patterns, labels, words):
    expected = Counter()
    for name, label in labels.items():
        if name in HIDDEN or not any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
            continue
        if not label.startswith(":") and label != "-":
            expected.update(set(words_of(label)))
        for text in words.get(name, []):
            expected.update(words_of(text))
    return {word for word in expected if not (len(word) == 1 and word.isdigit())}


# tesseract's threads wait for each other by spinning: on cores that other programs keep busy
# one picture took five times as long as with one thread.
ONE_THREAD = dict(os.environ, OMP_THREAD_LIMIT="1")


def read_words(picture):
    image = Image.open(picture).convert("L")
    image = image.resize((image.width * SCALE, image.height * SCALE), Image.LANCZOS)
    dark = image.point(lambda v: 0 if v < DARK_INK else 255)
    lights = [image.point(lambda v, level=level: 0 if v > level else 255) for level in LIGHT_INKS]
    found = set()
    with tempfile.TemporaryDirectory() as folder:
        for index, variant in enumerate([dark] + lights):
            path = Path(folder) / f"{index}.png"
            variant.save(path)
            text = subprocess.run(["tesseract", str(path), "-", "--psm", "11"], capture_output=True, text=True,
                                  check=True, env=ONE_THREAD).stdout
            found.update(words_of(text))
    return found


def main(description, golden):
    labels, words = read_description(description)
    failed = False
    for page, patterns in PAGES.items():
        expected = expected_words(patterns, labels, words)
        missing = sorted(expected - read_words(Path(golden) / f"{page}.png"))
        share = 1 - len(missing) / len(expected)
        print(f"{page}: {len(expected) - len(missing)} of {len(expected)} words read"
              + (f", not: {' '.join(missing)}" if missing else ""))
        failed |= share < MIN_FOUND
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
