#!/usr/bin/python3
"""legible_pictures.py over pictures of a panel's captions: light words on a dark key face pass;
the same words black on it (1.5:1) are named with their contrast; a folder is searched, and its
sheets are left out; a time's large digits are not asked for as words; the words of a
hyphenated text read without the hyphen count as read, not those of a text read wrong."""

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
# Words that the skins write, laid out as a page's keys.
CAPTIONS = ["Talkback", "Listen", "Control Room", "Reference Level", "Click", "Mute"]


def panel(ink, path):
    """A page of keys with the captions in ink, written to path."""
    image = Image.new("RGB", (800, 480), PAGE)
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, 14)
    for index, caption in enumerate(CAPTIONS):
        left, top = 10 + (index % 3) * 260, 60 + (index // 3) * 120
        draw.rounded_rectangle((left, top, left + 240, top + 70), 5, fill=FACE)
        draw.text((left + 40, top + 26), caption, fill=ink, font=font)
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
            self.assertIn("1 of 1 pictures legible", result.stdout)

    def test_black_captions_on_dark_keys_are_named_with_their_contrast(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "keys.png")
            panel((0, 0, 0), path)
            result = run(path)
            self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
            self.assertIn("NOT LEGIBLE: " + path, result.stdout)
            self.assertRegex(result.stdout, r"below 4\.5:1: .*talkback 1\.[0-9]")

    def test_large_digits_are_not_asked_for_as_words(self):
        # The keypad's offset page: the closer reading takes its time's "00" and "05" for the
        # letters "oo" and "os", which plain tesseract reads as the digits they are.
        result = run(os.path.join(ROOT, "extension", "panel", "tests", "golden", "locate-offset.png"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_hyphenated_text_read_without_its_hyphen_reads_its_words(self):
        box = (10, 10, 80, 24)
        close = [("pan", box, "pan"), ("left", box, "leftright"), ("right", box, "leftright")]
        for plain, reading in (("LeftRight", "3 of 3 words read plainly;"),
                               ("LeftRght", "1 of 3 words read plainly, not: left right;")):
            with self.subTest(plain=plain), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "pane.png")
                Image.new("RGB", (100, 40), PAGE).save(path)
                read = [("pan", 90.0, box, "pan")]
                read += [(word, 90.0, box, plain.lower()) for word in legible_pictures.words_of(plain)]
                with mock.patch.object(legible_pictures, "closer_reading", return_value=close), \
                        mock.patch.object(legible_pictures, "tesseract_words", return_value=read):
                    _, line = legible_pictures.check(path, {"pan", "left", "right"})
                # The blank picture's words stand at 1:1 on it: the line goes on with them.
                self.assertIn(": " + reading, line)

    def test_no_picture_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(run(folder).returncode, 1)


if __name__ == "__main__":
    unittest.main()
