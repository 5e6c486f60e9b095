#!/usr/bin/python3
"""panel_sheet.py over a folder of a run: the panel's pictures on one sheet, the rest left out."""

import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "panel_sheet.py")


def run(folder):
    return subprocess.run([sys.executable, SCRIPT, folder], capture_output=True, text=True)


class PanelSheetTest(unittest.TestCase):
    def test_the_panel_pictures_of_every_subfolder_are_laid_out_in_order(self):
        with tempfile.TemporaryDirectory() as folder:
            os.makedirs(os.path.join(folder, "channel"))
            Image.new("RGB", (800, 480), (255, 0, 0)).save(os.path.join(folder, "master-panel.png"))
            Image.new("RGB", (800, 480), (0, 0, 255)).save(os.path.join(folder, "channel", "channel-panel.png"))
            Image.new("RGB", (800, 480), (0, 255, 0)).save(os.path.join(folder, "zz-panel.png"))
            Image.new("RGB", (240, 64), (0, 255, 0)).save(os.path.join(folder, "unit0-strip-00.png"))
            result = run(folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("3 on one sheet", result.stdout)
            with Image.open(os.path.join(folder, "panel-sheet.png")) as sheet:
                sheet = sheet.convert("RGB")
                # Two to a row at half size, each with its label: two rows.
                self.assertEqual(sheet.size, (8 + 2 * 408, 8 + 2 * 268))
                # In the order of their paths: channel/ first, then master-panel, then zz-panel.
                self.assertEqual(sheet.getpixel((100, 100)), (0, 0, 255))
                self.assertEqual(sheet.getpixel((516, 100)), (255, 0, 0))
                self.assertEqual(sheet.getpixel((100, 376)), (0, 255, 0))
            # A second run leaves the sheet it wrote out of the next one.
            self.assertIn("3 on one sheet", run(folder).stdout)

    def test_a_folder_without_a_panel_picture_fails(self):
        with tempfile.TemporaryDirectory() as folder:
            Image.new("RGB", (240, 64)).save(os.path.join(folder, "unit0-strip-00.png"))
            result = run(folder)
            self.assertEqual(result.returncode, 1)
            self.assertIn("no picture of the panel", result.stderr)
            self.assertFalse(os.path.exists(os.path.join(folder, "panel-sheet.png")))


if __name__ == "__main__":
    unittest.main()
