#!/usr/bin/python3
"""legible_pictures.py over pictures of a panel's captions: light words on a dark key face pass;
the same words black on it (1.5:1) are named with their contrast, and so are a scale's faint
digits and a faint label, while a disabled control's grey label is listed as inactive; an
expected text that is faint or missing fails the picture named, however few words the picture
has, and the communication page's "Talkback On/Off" faded to 1.6:1 is not found in the words of
the captions beside it; an expected text of a disabled control is looked for too, left out of
the ratio where it is found and failing the picture where it is not (the communication page's
"Cue 3" painted out); the Channel page's number on the host's channel colour, a look its page
fixes, is listed with its contrast from 3:1 on and fails below that; a fader strip's picture
shows its channel's number and name; a folder is
searched, and its sheets are left out; a time's large digits are not asked for as words; what
plain tesseract reads is counted where it stands, a hyphenated word read without the hyphen too,
and fails no picture."""

import os
import subprocess
import sys
import tempfile
import unittest

from unittest import mock

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import legible_pictures  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "legible_pictures.py")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
PAGE = (28, 32, 40)
FACE = (43, 48, 56)
LIGHT = (220, 224, 230)
# A caption at 1.6:1 on the key face.
FAINT = (74, 78, 84)
# A disabled key's face, greyed.
GREYED = (32, 32, 32)
# The communication page's disabled "Cue 3" key's caption, within its face.
CUE_3_CAPTION = (226, 368, 274, 390)
# Words that the skins write, laid out as a page's keys.
CAPTIONS = ["Talkback", "Listen", "Control Room", "Reference Level", "Click", "Mute"]


def panel(ink, path, extra=None, faint=None):
    """A page of keys with the captions in ink, written to path; extra, (caption, ink, face), is
    one more key below them; the caption faint is drawn in FAINT."""
    image = Image.new("RGB", (800, 480), PAGE)
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 14)
    keys = [(caption, FAINT if caption == faint else ink, FACE) for caption in CAPTIONS]
    keys += [extra] if extra else []
    for index, (caption, colour, face) in enumerate(keys):
        left, top = 10 + (index % 3) * 260, 60 + (index // 3) * 120
        draw.rounded_rectangle((left, top, left + 240, top + 70), 5, fill=face)
        draw.text((left + 40, top + 26), caption, fill=colour, font=font)
    image.save(path)


def run(*paths):
    return subprocess.run([sys.executable, SCRIPT, *paths], capture_output=True, text=True)


class LegiblePicturesTest(unittest.TestCase):
    def test_light_captions_on_dark_keys_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            panel((220, 224, 230), os.path.join(folder, "keys.png"))
            # A sheet is a reduced copy of what is checked: left out.
            panel((0, 0, 0), os.path.join(folder, "unit0-sheet.png"))
            result = run(folder)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertTrue(result.stdout.startswith("reading the texts of 1 pictures"), result.stdout)
            self.assertIn("1 of 1 pictures legible", result.stdout)

    def test_black_captions_on_dark_keys_are_named_with_their_contrast(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "keys.png")
            panel((0, 0, 0), path)
            result = run(path)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            self.assertIn("NOT LEGIBLE: " + path, result.stdout)
            self.assertRegex(result.stdout, r"below 4\.5:1: .*talkback 1\.[0-9]")

    def test_each_text_stands_at_its_least_contrast(self):
        # (the key below the captions, what the line says of it, or None where it passes)
        cases = [
            # A fader scale's digits.
            (("0  6  12  18  24  36", (80, 80, 80), PAGE), r"below 4\.5:1: .*\b36 2\.0"),
            # A disabled control's label, greyed with its face: listed, whatever its contrast.
            (("Delete", (90, 90, 90), GREYED), r"inactive: delete 2\.[0-9]"),
            (("Delete", (130, 134, 140), FACE), r"below 4\.5:1: delete 3\.[0-9]"),
        ]
        for extra, said in cases:
            with self.subTest(key=extra), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "keys.png")
                panel(LIGHT, path, extra)
                result = run(path)
                self.assertEqual(result.returncode, 0 if "inactive" in said else 1, result.stdout + result.stderr)
                self.assertRegex(result.stdout, said)

    def test_an_expected_text_faint_or_missing_fails_the_picture_named(self):
        # The page's captions and a key "Delete" are expected; one of them repainted faint, or
        # left out, fails the picture named, where the words that are found all pass.
        expected = [(caption, None, False) for caption in CAPTIONS + ["Delete"]]
        # (the caption repainted faint, the key below the captions, what the line says)
        cases = [
            (None, ("Delete", LIGHT, FACE), r": 7 of 7 expected texts found;"),
            ("Talkback", ("Delete", LIGHT, FACE), r"(not: Talkback|below 4\.5:1: talkback 1\.[0-9])"),
            (None, ("Delete", FAINT, FACE), r"(not: Delete|below 4\.5:1: delete 1\.[0-9])"),
            (None, None, r"6 of 7 expected texts found, not: Delete;"),
        ]
        for faint, extra, said in cases:
            with self.subTest(faint=faint, key=extra), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "keys.png")
                panel(LIGHT, path, extra, faint=faint)
                passed, line = legible_pictures.check(path, legible_pictures.vocabulary(), expected)
                self.assertEqual(passed, faint is None and extra is not None and extra[1] == LIGHT, line)
                self.assertRegex(line, said)

    def test_a_strip_picture_shows_its_channels_number_and_name(self):
        # Strip 5 of unit 0 shows the project's sixth channel, "006" "Guitar L"; another
        # channel's name, or no number, fails the picture named.
        font = ImageFont.truetype(FONT, 44)
        cases = [(("006", "Guitar L"), None), (("006", "Bass"), "not: Guitar L;"), (("", "Guitar L"), "not: 006;")]
        for (number, name), said in cases:
            with self.subTest(number=number, name=name), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "unit0-strip-05.png")
                image = Image.new("RGB", legible_pictures.DISPLAY_PICTURE, (0, 0, 0))
                draw = ImageDraw.Draw(image)
                draw.text((150, 4), number, fill=(255, 255, 255), font=font)
                draw.text((12, 84), name, fill=(255, 255, 255), font=font)
                image.save(path)
                passed, line = legible_pictures.check(path, legible_pictures.vocabulary())
                self.assertEqual(passed, said is None, line)
                self.assertIn(said or ": 2 of 2 expected texts found;", line)

    def test_a_page_caption_repainted_faint_fails_the_page_named(self):
        # The communication page's first caption, "Talkback On/Off", black on its key, faded
        # to 1.6:1 on it, which the closer reading then no longer finds: its words stand in
        # other captions ("Talkback Dim On/Off"), which do not stand for it.
        golden = os.path.join(ROOT, "demo", "golden", "communication-panel.png")
        image = Image.open(golden).convert("RGB")
        pixels = image.load()
        face = pixels[30, 100]
        for x in range(40, 170):
            for y in range(115, 135):
                if sum(pixels[x, y]) < sum(face) - 60:
                    pixels[x, y] = tuple(int(f + (c - f) * 0.16) for c, f in zip(pixels[x, y], face))
        known = legible_pictures.vocabulary()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "communication-panel.png")
            image.save(path)
            passed, line = legible_pictures.check(path, known)
        self.assertFalse(passed, line)
        self.assertIn("18 of 19 expected texts found, not: Talkback On/Off;", line)
        passed, line = legible_pictures.check(golden, known)
        self.assertTrue(passed, line)

    def test_a_disabled_controls_text_is_looked_for(self):
        # The communication page's disabled "Cue 3" key: found and left out of the ratio as it
        # stands; painted over with its face, the picture fails naming it.
        golden = os.path.join(ROOT, "demo", "golden", "communication-panel.png")
        known = legible_pictures.vocabulary()
        passed, line = legible_pictures.check(golden, known)
        self.assertTrue(passed, line)
        self.assertRegex(line, r"inactive: .*\bCue 3\b")
        image = Image.open(golden).convert("RGB")
        ImageDraw.Draw(image).rectangle(CUE_3_CAPTION, fill=image.getpixel(CUE_3_CAPTION[:2]))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "communication-panel.png")
            image.save(path)
            passed, line = legible_pictures.check(path, known)
        self.assertFalse(passed, line)
        self.assertIn("18 of 19 expected texts found, not: Cue 3;", line)

    def test_a_look_its_page_fixes_is_listed_from_3_to_1(self):
        # The Channel page's number, black on the host's channel colour in its colour box:
        # (the colour, what the line says, whether the picture passes)
        cases = [((140, 80, 180), r"as its page fixes it: channel number 12 3\.[0-9]", True),
                 ((110, 50, 150), r"below 4\.5:1: 12 2\.[0-9]", False)]
        font = ImageFont.truetype(FONT, 24)
        for colour, said, passes in cases:
            with self.subTest(colour=colour), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "channel-panel.png")
                image = Image.new("RGB", legible_pictures.PANEL_SIZE, PAGE)
                draw = ImageDraw.Draw(image)
                draw.rectangle((5, 3, 72, 39), fill=colour)
                draw.text((36, 8), "12", fill=(0, 0, 0), font=font)
                image.save(path)
                passed, line = legible_pictures.check(path, legible_pictures.vocabulary(), [])
                self.assertEqual(passed, passes, line)
                self.assertRegex(line, said)

    def test_large_digits_are_not_asked_for_as_words(self):
        # The keypad's offset page: the closer reading takes its time's "00" and "05" for the
        # letters "oo" and "os", which plain tesseract reads as the digits they are.
        result = run(os.path.join(ROOT, "extension", "panel", "tests", "golden", "locate-offset.png"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_word_is_read_where_the_text_read_at_its_place_holds_it(self):
        box = (10, 10, 80, 24)
        close = [("pan", box), ("left", box), ("right", box)]
        for plain, reading in (("LeftRight", "3 of 3 words read plainly"),
                               ("LeftRght", "2 of 3 words read plainly")):
            with self.subTest(plain=plain), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "pane.png")
                Image.new("RGB", (100, 40), PAGE).save(path)
                read = [("pan", 90.0, box, "pan")]
                read += [(word, 90.0, box, plain.lower()) for word in legible_pictures.words_of(plain)]
                with mock.patch.object(legible_pictures, "closer_reading", return_value=close), \
                        mock.patch.object(legible_pictures, "tesseract_words", return_value=read):
                    _, line = legible_pictures.check(path, {"pan", "left", "right"}, [])
                # The blank picture's words stand at 1:1 on it: the line goes on with them.
                self.assertIn("; " + reading, line)

    def test_a_word_read_wrong_at_one_place_is_not_read_there(self):
        # "On/Off" read right on one key, as "Onlott" on the other: counted so, and no reason to
        # fail the picture.
        first, second = (10, 10, 80, 24), (10, 50, 80, 64)
        close = [("on", first), ("off", first), ("on", second), ("off", second)]
        read = [("on", 90.0, first, "onoff"), ("off", 90.0, first, "onoff"), ("onlott", 40.0, second, "onlott")]
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "keys.png")
            Image.new("RGB", (100, 80), PAGE).save(path)
            with mock.patch.object(legible_pictures, "closer_reading", return_value=close), \
                    mock.patch.object(legible_pictures, "tesseract_words", return_value=read):
                _, line = legible_pictures.check(path, {"on", "off"}, [])
            self.assertIn("; 3 of 4 words read plainly;", line)

    def test_no_picture_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(run(folder).returncode, 1)


if __name__ == "__main__":
    unittest.main()
