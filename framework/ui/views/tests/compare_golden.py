#!/usr/bin/python3
"""Compares a rendered picture with its golden PNG, read with PIL.

Usage: compare_golden.py ACTUAL.rgb GOLDEN.png TOLERANCE ALLOWED [--update]

ACTUAL.rgb holds the width and height as little-endian 32-bit numbers, then R, G, B bytes
row by row, top row first. A pixel differs when one of its channels differs by more than
TOLERANCE; the pictures match when at most ALLOWED pixels differ. With --update the
golden PNG is written from the actual picture. Exits 0 on a match, 1 on a mismatch (and
writes the actual picture as ACTUAL.png, to look at), 2 on bad input."""

import os
import struct
import sys

from PIL import Image, ImageChops


def read_actual(path):
    with open(path, "rb") as source:
        data = source.read()
    width, height = struct.unpack("<II", data[:8])
    return Image.frombytes("RGB", (width, height), data[8:8 + width * height * 3])


def main(actual_path, golden_path, tolerance, allowed, update):
    actual = read_actual(actual_path)
    if update:
        actual.save(golden_path, optimize=True)
        return 0
    if not os.path.exists(golden_path):
        print("no golden picture", golden_path)
        return 2
    with Image.open(golden_path) as golden:
        golden = golden.convert("RGB")
    if golden.size != actual.size:
        print("size", actual.size, "golden", golden.size)
        return 1
    difference = ImageChops.difference(actual, golden).getdata()
    differing = sum(1 for pixel in difference if max(pixel) > tolerance)
    if differing > allowed:
        actual.save(os.path.splitext(actual_path)[0] + ".png")
        print(differing, "pixels differ")
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 5:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), "--update" in sys.argv[5:]))
