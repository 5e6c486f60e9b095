#!/usr/bin/python3
"""Draws the framework's alert icons (warning, question, information) as 32 x 32 PNGs.

The icons are checked in; run this only to change them:
    tools/make_alert_icons.py framework/ui/graphics/icons/resources
"""
import sys

from PIL import Image, ImageDraw

SIZE = 32
SCALE = 8  # drawn large, then reduced, for smooth edges


def canvas():
    image = Image.new("RGBA", (SIZE * SCALE, SIZE * SCALE), (0, 0, 0, 0))
    return image, ImageDraw.Draw(image)


def scaled(*points):
    return [p * SCALE for p in points]


def finish(image, path):
    image.resize((SIZE, SIZE), Image.LANCZOS).save(path, optimize=True)


def warning(path):
    image, draw = canvas()
    draw.polygon(scaled(16, 2, 31, 29, 1, 29), fill=(236, 180, 20, 255), outline=(120, 80, 0, 255))
    draw.rounded_rectangle(scaled(14.2, 9, 17.8, 21), radius=1.5 * SCALE, fill=(30, 30, 30, 255))
    draw.ellipse(scaled(14, 23, 18, 27), fill=(30, 30, 30, 255))
    finish(image, path)


def disc(draw, colour):
    draw.ellipse(scaled(1, 1, 31, 31), fill=colour, outline=(20, 50, 110, 255), width=SCALE)


def question(path):
    image, draw = canvas()
    disc(draw, (50, 110, 200, 255))
    white = (255, 255, 255, 255)
    draw.arc(scaled(10, 6, 22, 17), start=180, end=60, fill=white, width=int(3.4 * SCALE))
    draw.line(scaled(20, 15, 16, 18.5, 16, 21), fill=white, width=int(3.4 * SCALE), joint="curve")
    draw.ellipse(scaled(14, 23, 18, 27), fill=white)
    finish(image, path)


def information(path):
    image, draw = canvas()
    disc(draw, (50, 110, 200, 255))
    white = (255, 255, 255, 255)
    draw.ellipse(scaled(14, 6, 18, 10), fill=white)
    draw.rounded_rectangle(scaled(14.2, 12.5, 17.8, 26), radius=1.2 * SCALE, fill=white)
    finish(image, path)


def main(folder):
    warning(f"{folder}/exclamation.png")
    question(f"{folder}/question.png")
    information(f"{folder}/asterisk.png")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
