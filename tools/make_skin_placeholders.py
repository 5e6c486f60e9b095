#!/usr/bin/python3
"""Draws the placeholder bitmaps of a skin and gathers the skin for packing.

    tools/make_skin_placeholders.py MANIFEST SKIN FOLDER

MANIFEST lists one bitmap a line: name, width, height and fill colour (#RRGGBB), and for a
film strip the number of its frames; '#' starts a comment line. Each bitmap is drawn into
FOLDER/images/<name>.png as a filled rectangle with a lighter one-pixel border; a film strip
is a column of such frames of the given height, frame n filled with the colour lightened by
n steps, so that a probe tells bitmap and frame apart. SKIN is copied to FOLDER/skin.xml. A bitmap path of the
skin ("images/<name>.png") that the manifest does not list is an error.
"""
import re
import shutil
import struct
import sys
import zlib
from pathlib import Path

MAX_SIDE = 4096


def read_manifest(path):
    bitmaps = {}
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) not in (4, 5) or not re.fullmatch(r"#[0-9A-Fa-f]{6}", fields[3]):
            raise SystemExit(f"{path}:{number}: expected: name width height #RRGGBB [frames]")
        name, width, height = fields[0], int(fields[1]), int(fields[2])
        frames = int(fields[4]) if len(fields) == 5 else 1
        if not (0 < width <= MAX_SIDE and 0 < height and 0 < frames and height * frames <= MAX_SIDE):
            raise SystemExit(f"{path}:{number}: size out of range")
        colour = tuple(int(fields[3][i : i + 2], 16) for i in (1, 3, 5))
        bitmaps[name] = (width, height, colour, frames)
    return bitmaps


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


FRAME_STEP = 40


def frame_colour(colour, frame):
    return tuple(min(255, c + frame * FRAME_STEP) for c in colour)


def placeholder_png(width, height, colour, frames=1):
    rows = []
    for frame in range(frames):
        fill = frame_colour(colour, frame)
        border = tuple(min(255, c + 96) for c in fill)
        for y in range(height):
            row = bytearray([0])
            for x in range(width):
                edge = x in (0, width - 1) or y in (0, height - 1)
                row += bytes(border if edge else fill) + b"\xff"
            rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", width, height * frames, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b""))


def main(manifest, skin, folder):
    bitmaps = read_manifest(manifest)
    used = re.findall(r'path="images/([^"/]+)\.png"', Path(skin).read_text(encoding="utf-8"))
    missing = sorted(set(used) - set(bitmaps))
    if missing:
        raise SystemExit(f"{skin}: bitmaps missing from {manifest}: {', '.join(missing)}")
    images = Path(folder) / "images"
    shutil.rmtree(images, ignore_errors=True)
    images.mkdir(parents=True)
    for name, (width, height, colour, frames) in bitmaps.items():
        (images / f"{name}.png").write_bytes(placeholder_png(width, height, colour, frames))
    shutil.copyfile(skin, Path(folder) / "skin.xml")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
