#!/usr/bin/python3
"""legible_pictures.py over pictures of a panel's captions: light words on a dark key face pass;
the same words black on it (1.5:1) are named with their contrast; a folder is searched, and its
sheets are left out; a time's large digits are not asked for as words."""

import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageDraw, ImageFont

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

    def test_no_picture_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(run(folder).returncode, 1)


if __name__ == "__main__":
    unittest.main()
