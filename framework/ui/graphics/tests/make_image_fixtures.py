#!/usr/bin/python3
"""Writes image files for the codec tests with PIL, and beside each one NAME.rgba: the
pixels PIL reads from it (little-endian width and height as 32-bit numbers, then R, G, B,
A bytes row by row, top row first). Also writes damaged files that must not decode.

Usage: make_image_fixtures.py FOLDER"""

import io
import os
import struct
import sys
import zlib

from PIL import Image


def dump(path, image):
    """Writes the pixels of image as PIL gives them in RGBA."""
    if image.mode in ("I;16", "I"):
        values = list(image.getdata())
        image = Image.new("L", image.size)
        image.putdata([v >> 8 for v in values])
    rgba = image.convert("RGBA")
    with open(path, "wb") as out:
        out.write(struct.pack("<II", *rgba.size))
        out.write(rgba.tobytes())


def save(folder, name, image, **options):
    path = os.path.join(folder, name)
    image.save(path, **options)
    with Image.open(path) as read:
        read.load()
        dump(os.path.splitext(path)[0] + "." + name.rsplit(".", 1)[1] + ".rgba", read)
    return path


def gradient(mode, size, alpha=False):
    width, height = size
    image = Image.new("RGBA", size)
    image.putdata([((x * 37 + y * 11) % 256, (x * 5 + y * 53) % 256, (x * y * 7) % 256,
                    ((x * 29 + y * 17) % 256) if alpha else 255)
                   for y in range(height) for x in range(width)])
    return image.convert(mode) if mode != "RGBA" else image


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def interlaced_png(image):
    """An 8-bit RGB PNG in Adam7 order, which PIL does not write itself."""
    width, height = image.size
    pixels = image.convert("RGB").load()
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            row = b"".join(bytes(pixels[x, y]) for x in range(x0, width, dx))
            if row:
                raw += b"\0" + row
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 1)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
            + chunk(b"IEND", b""))


def segments_without(data, marker):
    """The JPEG data without its segments of that marker (before the image data)."""
    out, at = bytearray(data[:2]), 2
    while at < len(data) and data[at] == 0xFF and data[at + 1] != 0xDA:
        length = struct.unpack_from(">H", data, at + 2)[0]
        if data[at + 1] != marker:
            out += data[at: at + 2 + length]
        at += 2 + length
    return bytes(out + data[at:])


def rle_rows(indices, width, height, bits):
    """Run-length data of the palette indices (rows top first), bottom row first: runs of
    equal indices, absolute stretches of three or more, an end of line after each row and
    an end of bitmap."""
    out = bytearray()
    per_byte = 8 // bits
    for y in reversed(range(height)):
        row = indices[y * width: (y + 1) * width]
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 255 and row[x + run] == row[x]:
                run += 1
            if run >= 3 or width - x < 3:
                out += bytes([run, row[x] if bits == 8 else row[x] << 4 | row[x]])
                x += run
                continue
            stretch = x
            while stretch < width and stretch - x < 254 and not (
                    stretch + 2 < width and row[stretch] == row[stretch + 1] == row[stretch + 2]):
                stretch += 1
            count = min(max(stretch - x, 3), width - x)
            if bits == 4 and count % 2:
                # The peer reads whole bytes of an absolute stretch alone: an odd one
                # gives its last pixel as a run of one.
                count -= 1
            if count < 3:
                out += bytes([1, row[x] if bits == 8 else row[x] << 4])
                x += 1
                continue
            pixels = row[x: x + count]
            if bits == 8:
                data = bytes(pixels)
            else:
                padded = list(pixels) + [0] * (len(pixels) % 2)
                data = bytes(padded[i] << 4 | padded[i + 1] for i in range(0, len(padded), 2))
            out += bytes([0, count]) + data + b"\0" * (len(data) % 2)
            x += count
        out += b"\0\0"
    return out + b"\0\1"


def rle_bmp(image, bits):
    """A run-length BMP of a palette image (at most 2^bits colours)."""
    width, height = image.size
    palette = image.getpalette()[: 3 * (1 << bits)]
    palette += [0] * (3 * (1 << bits) - len(palette))
    table = b"".join(bytes([palette[i + 2], palette[i + 1], palette[i], 0]) for i in range(0, len(palette), 3))
    data = rle_rows(list(image.getdata()), width, height, bits)
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 1 if bits == 8 else 2, len(data), 2835, 2835,
                       1 << bits, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + table + data


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    save(folder, "grey.png", gradient("L", (13, 7)))
    palette = gradient("RGB", (11, 9)).quantize(16)
    save(folder, "palette.png", palette, transparency=3)
    save(folder, "rgba.png", gradient("RGBA", (17, 5), alpha=True))
    deep = Image.new("I;16", (9, 4))
    deep.putdata([(x * 7919 + y * 15013) % 65536 for y in range(4) for x in range(9)])
    save(folder, "grey16.png", deep)
    write(folder, "interlaced.png", interlaced_png(gradient("RGB", (19, 11))))
    with Image.open(os.path.join(folder, "interlaced.png")) as read:
        dump(os.path.join(folder, "interlaced.png.rgba"), read)
    save(folder, "photo.jpg", gradient("RGB", (33, 21)), quality=85)
    save(folder, "grey.jpg", gradient("L", (16, 8)), quality=90)
    bottom_up = save(folder, "rgb24.bmp", gradient("RGB", (13, 7)))
    save(folder, "rgba32.bmp", gradient("RGBA", (6, 5), alpha=True))
    save(folder, "palette8.bmp", gradient("RGB", (7, 3)).quantize(50))
    save(folder, "mono1.bmp", gradient("L", (21, 3)).convert("1"))

    # CMYK as Adobe writes it (inks inverted, with its marker), and the same data without
    # the marker, which readers take as inverted inks too.
    inks = Image.new("CMYK", (15, 9))
    inks.putdata([((x * 17) % 256, (y * 29) % 256, (x * y * 5) % 256, (x * 7 + y * 23) % 256)
                  for y in range(9) for x in range(15)])
    adobe = save(folder, "cmyk.jpg", inks, quality=95)
    write(folder, "cmyk-plain.jpg", segments_without(open(adobe, "rb").read(), 0xEE))
    with Image.open(os.path.join(folder, "cmyk-plain.jpg")) as read:
        dump(os.path.join(folder, "cmyk-plain.jpg.rgba"), read)

    # Run-length BMPs of 8 and 4 bits, runs and absolute stretches.
    bands = Image.new("RGB", (21, 6))
    bands.putdata([((x // 4) * 40, y * 40, (x * y * 13) % 256) if y % 2 else ((x // 5) * 50, 200, 30)
                   for y in range(6) for x in range(21)])
    for name, bits in (("rle8.bmp", 8), ("rle4.bmp", 4)):
        write(folder, name, rle_bmp(bands.quantize(1 << bits), bits))
        with Image.open(os.path.join(folder, name)) as read:
            dump(os.path.join(folder, name + ".rgba"), read)

    # The same 24-bit image stored top-down: rows reversed, height negative.
    data = open(bottom_up, "rb").read()
    offset, width, height = struct.unpack_from("<I", data, 10)[0], 13, 7
    stride = (width * 3 + 3) // 4 * 4
    rows = [data[offset + i * stride: offset + (i + 1) * stride] for i in range(height)]
    top_down = bytearray(data[:offset]) + b"".join(reversed(rows))
    struct.pack_into("<i", top_down, 22, -height)
    write(folder, "topdown24.bmp", bytes(top_down))
    with Image.open(os.path.join(folder, "topdown24.bmp")) as read:
        dump(os.path.join(folder, "topdown24.bmp.rgba"), read)

    # Damaged files: sizes beyond the limits and data cut short.
    rgba = open(os.path.join(folder, "rgba.png"), "rb").read()
    write(folder, "truncated.png", rgba[: len(rgba) // 2])
    write(folder, "huge.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 20000, 20000, 8, 6, 0, 0, 0))
          + chunk(b"IDAT", zlib.compress(b"\0" * 100)) + chunk(b"IEND", b""))
    write(folder, "wide.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16384, 16384, 8, 6, 0, 0, 0))
          + chunk(b"IEND", b""))
    photo = open(os.path.join(folder, "photo.jpg"), "rb").read()
    write(folder, "truncated.jpg", photo[: len(photo) // 2])
    sof = photo.index(b"\xff\xc0")
    huge = bytearray(photo)
    struct.pack_into(">HH", huge, sof + 5, 30000, 30000)
    write(folder, "huge.jpg", bytes(huge))
    bmp = bytearray(data)
    struct.pack_into("<ii", bmp, 18, 20000, 20000)
    write(folder, "huge.bmp", bytes(bmp))
    write(folder, "truncated.bmp", data[: len(data) - 10])
    rle = open(os.path.join(folder, "rle8.bmp"), "rb").read()
    write(folder, "truncated-rle.bmp", rle[: len(rle) - 12])
    # Top-down run-length data does not exist.
    top_down_rle = bytearray(rle)
    struct.pack_into("<i", top_down_rle, 22, -6)
    write(folder, "topdown-rle.bmp", bytes(top_down_rle))
    write(folder, "header.bmp", data[:20])


if __name__ == "__main__":
    main(sys.argv[1])
