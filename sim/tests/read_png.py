"""Reads a PNG file from the standard input with PIL and checks it.

Usage: read_png.py WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM VALUE]...

Exits 0 when the picture is a grey image of that size and every pixel of each rectangle
(right and bottom excluded) has the value; otherwise prints what differs and exits 1."""

import io
import sys

from PIL import Image


def main():
    image = Image.open(io.BytesIO(sys.stdin.buffer.read()))
    image.load()
    width, height = int(sys.argv[1]), int(sys.argv[2])
    if image.size != (width, height) or image.mode != "L":
        print(f"size {image.size} mode {image.mode}, not ({width}, {height}) L")
        return 1
    values = [int(word) for word in sys.argv[3:]]
    for at in range(0, len(values), 5):
        left, top, right, bottom, value = values[at:at + 5]
        seen = set(image.crop((left, top, right, bottom)).getdata())
        if seen != {value}:
            print(f"rectangle {left} {top} {right} {bottom} holds {sorted(seen)}, not {value}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
