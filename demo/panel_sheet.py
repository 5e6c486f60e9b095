#!/usr/bin/python3
"""Writes the sheet of every touch-panel page that a demonstration run showed.

Usage: panel_sheet.py FOLDER

Takes every picture of the panel's size (800 x 480) under FOLDER, in the order of their paths,
and lays them out two to a row at half size, each labelled with its path under FOLDER, as
FOLDER/panel-sheet.png. Prints the sheet's path; exits with 1 when FOLDER holds no panel
picture.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

PANEL_SIZE = (800, 480)
SHEET_NAME = "panel-sheet.png"
COLUMNS = 2
SCALE = 2
LABEL_HEIGHT = 20
MARGIN = 8
BACKGROUND = (32, 32, 32)
LABEL_COLOUR = (230, 230, 230)
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def panel_pictures(folder):
    """The paths of the panel's pictures under folder, the sheet itself left out."""
    found = []
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            if not name.endswith(".png") or os.path.relpath(path, folder) == SHEET_NAME:
                continue
            with Image.open(path) as image:
                if image.size == PANEL_SIZE:
                    found.append(path)
    return sorted(found)


def write_sheet(folder, pictures):
    cell_width = PANEL_SIZE[0] // SCALE
    cell_height = PANEL_SIZE[1] // SCALE + LABEL_HEIGHT
    rows = (len(pictures) + COLUMNS - 1) // COLUMNS
    columns = min(COLUMNS, len(pictures))
    sheet = Image.new("RGB", (MARGIN + columns * (cell_width + MARGIN), MARGIN + rows * (cell_height + MARGIN)),
                      BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(LABEL_FONT, 12) if os.path.exists(LABEL_FONT) else ImageFont.load_default()
    for index, path in enumerate(pictures):
        x = MARGIN + (index % COLUMNS) * (cell_width + MARGIN)
        y = MARGIN + (index // COLUMNS) * (cell_height + MARGIN)
        with Image.open(path) as image:
            sheet.paste(image.convert("RGB").resize((cell_width, cell_height - LABEL_HEIGHT)), (x, y))
        draw.text((x, y + cell_height - LABEL_HEIGHT + 3), os.path.relpath(path, folder), fill=LABEL_COLOUR,
                  font=font)
    path = os.path.join(folder, SHEET_NAME)
    sheet.save(path)
    return path


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = sys.argv[1]
    pictures = panel_pictures(folder)
    if not pictures:
        print("panel_sheet.py: no picture of the panel under %s" % folder, file=sys.stderr)
        return 1
    print("the touch-panel pages it showed, %d on one sheet: %s" % (len(pictures), write_sheet(folder, pictures)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
