#!/usr/bin/python3
"""A settled picture of the panel: two pictures in a row that are the same count only when the
host ran its idle passes between them, so that a host that stood still in the middle of a
cross-fade (its main thread not run, as on a loaded machine) is not taken for one whose page
has faded in. Played against a stand-in for gvnccapture that writes the pictures given, and a
count of the host's passes given for each picture."""

import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import golden_pictures  # noqa: E402
from PIL import Image  # noqa: E402

SIZE = (4, 4)
MID_FADE = (40, 40, 40)
PAGE = (90, 90, 90)
# Passes that a running host makes between two pictures; none while it stands still.
RUNNING = 20


class TakenPictures:
    """Writes the colour of each picture in turn (the last one again once they run out), and
    answers the host's passes at each look in turn: before and after each pause between two
    pictures."""

    def __init__(self, colours, passes):
        self.colours = colours
        self.counts = iter(passes)
        self.taken = 0

    def take(self, port, path, timeout, program):
        Image.new("RGB", SIZE, self.colours[min(self.taken, len(self.colours) - 1)]).save(path)
        self.taken += 1
        return None

    def passes(self):
        return next(self.counts)


class SettledPanel(unittest.TestCase):
    def settled(self, colours, passes):
        """The colour of the picture that counts, and how many were taken."""
        pictures = TakenPictures(colours, passes)
        with tempfile.TemporaryDirectory() as folder, \
                mock.patch.object(golden_pictures, "take_panel", pictures.take), \
                mock.patch.object(golden_pictures, "SETTLE_PAUSE", 0):
            path = os.path.join(folder, "panel.png")
            self.assertIsNone(golden_pictures.take_settled_panel(0, path, 10, passes=pictures.passes))
            with Image.open(path) as image:
                return image.getpixel((0, 0)), pictures.taken

    def test_pictures_count_as_settled_only_across_the_hosts_passes(self):
        cases = [
            # The host runs and its page stays: the second picture counts.
            ([PAGE], [0, RUNNING], PAGE, 2),
            # The host stands still mid-fade over two pauses, then runs and ends the fade.
            ([MID_FADE, MID_FADE, MID_FADE, PAGE], [0, 0, 0, 0, 0, RUNNING, RUNNING, 2 * RUNNING], PAGE, 5),
        ]
        for colours, passes, colour, taken in cases:
            with self.subTest(passes=passes):
                self.assertEqual(self.settled(colours, passes), (colour, taken))


if __name__ == "__main__":
    unittest.main()
