#!/usr/bin/python3
"""Checks that the texts of the pictures a demonstration wrote can be read.

    legible_pictures.py FOLDER|PICTURE...

Every picture under the folders or named (PNG and JPEG) is checked, each word found on it where
it stands, numbers too: each must stand at MIN_CONTRAST or more against what is behind it (the
contrast ratio of the web's accessibility rules, of the relative luminances), a dimmed one (a
disabled control's label) at MIN_DIMMED_CONTRAST; and plain `tesseract --psm 11`, without any
preprocessing, must read at least MIN_READ of its words, each where it stands: a word counts as
read where the letters of a text tesseract reads at its place hold it ("LeftRight" for
"Left-Right").

The words are found by a closer reading: the picture enlarged and cut to its dark ink and to
its light ink, as the panel tests' check of their golden pictures reads them
(extension/panel/tests/golden_words.py), and to its dim light ink. A picture's words are the
numbers of that reading and its words that the skins, the pages' code, the host or the
demonstration's projects write (the words of their texts, two letters at least, as high as a
letter), so that what tesseract makes of a sign or an icon is not asked for, nor two letters it
reads for a number's digits ("oo"); a word that several cuts read at one place counts once. A
word's ink is its pixels' colour farthest from its ground, the colour most of its box has; the
displays' one-bit pictures and the panel's alike. A disabled control is drawn
desaturated, label and face: a word whose ink and ground are both greys is a dimmed one. Sheets
of other pictures (their names end in "sheet.png"), reduced copies of what is checked, are left
out. The pictures are read several at once, as many as there are cores. Prints how many it
reads, then a line a picture, and exits 0 when every one passes.
"""
import itertools
import os
import re
import subprocess
import sys
import tempfile
from collections import Counter
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
MIN_CONTRAST = 4.5
MIN_DIMMED_CONTRAST = 3.0
MIN_READ = 0.9
SCALE = 3
# The closer reading's inks: as golden_words.py cuts them, and dim light inks above the pages'
# grounds and faces and above those, so that a faint text is found too.
DARK_INK = 24
LIGHT_INKS = (64, 96, 140, 170)
# A colour is a grey when no channel of it is farther than this from another.
GREY_SPREAD = 6
# A word the closer reading is less sure of than this (tesseract's confidence), or lower than
# this in the picture's pixels (what it makes of an icon's strokes), is left out.
MIN_CONFIDENCE = 60
MIN_HEIGHT = 7
# A word's ink: the colour of its pixels at this share of the way to the farthest from its
# ground, so that a stray pixel of a neighbour does not count.
INK_SHARE = 0.97
# Letters the closer reading takes large digits for: a word of two such letters ("oo" for "00",
# "os" for "05", "lo" for "10") is a number the page draws, not a word it is asked for.
DIGIT_LETTERS = set("oilszb")
# tesseract's threads wait for each other by spinning: on busy cores one thread is faster.
ONE_THREAD = dict(os.environ, OMP_THREAD_LIMIT="1")

# Where the words that may stand on a picture come from: the skins' descriptions and files,
# the texts of the pages', the units' and the host's code, the demonstration's projects.
VOCABULARY_SOURCES = [("skins", "*.txt"), ("skins", "*.xml"), ("extension", "*.cpp"), ("extension", "*.h"),
                      ("host", "*.cpp"), ("headamp", "*.cpp"), ("demo", "*.studio"), ("demo", "*.py")]
# A C++ or Python string, a skin's attribute value or a description's label.
QUOTED = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def words_of(text):
    """The words of text in lower case, letters and digits apart ("Cue1" is "cue" and "1")."""
    return [word.lower() for word in re.findall(r"[A-Za-z]+|[0-9]+", text)]


def vocabulary():
    """Every word of two letters or more that the sources may put on a picture."""
    found = set()
    for folder, pattern in VOCABULARY_SOURCES:
        for path in (ROOT / folder).rglob(pattern):
            text = path.read_text(encoding="utf-8", errors="replace")
            texts = text.splitlines() if path.suffix in (".txt", ".studio") else QUOTED.findall(text)
            for piece in texts:
                found.update(word for word in words_of(piece) if sum(c.isalpha() for c in word) >= 2)
    return found


def tesseract_words(image):
    """The words tesseract --psm 11 reads on image, each (word, confidence, box, joined): joined
    is the letters and digits of the whole text it read there ("leftright" for "Left-Right")."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "picture.png"
        image.save(path)
        table = subprocess.run(["tesseract", str(path), "-", "--psm", "11", "tsv"], capture_output=True, text=True,
                               check=True, env=ONE_THREAD).stdout
    words = []
    for line in table.splitlines()[1:]:
        fields = line.split("\t")
        if len(fields) < 12 or not fields[11].strip():
            continue
        left, top, width, height = map(int, fields[6:10])
        joined = "".join(words_of(fields[11]))
        for word in words_of(fields[11]):
            words.append((word, float(fields[10]), (left, top, left + width, top + height), joined))
    return words


def closer_reading(image):
    """The words the enlarged, ink-cut picture gives, each (word, box in the picture)."""
    grey = image.convert("L").resize((image.width * SCALE, image.height * SCALE), Image.LANCZOS)
    variants = [grey.point(lambda v: 0 if v < DARK_INK else 255)]
    variants += [grey.point(lambda v, level=level: 0 if v > level else 255) for level in LIGHT_INKS]
    found = []
    for variant in variants:
        for word, confidence, box, _ in tesseract_words(variant):
            box = tuple(value // SCALE for value in box)
            if confidence >= MIN_CONFIDENCE and box[3] - box[1] >= MIN_HEIGHT:
                found.append((word, box))
    return found


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour[:3])
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def ratio(first, second):
    light, dark = max(first, second), min(first, second)
    return (light + 0.05) / (dark + 0.05)


def is_grey(colour):
    return max(colour[:3]) - min(colour[:3]) <= GREY_SPREAD


def word_contrast(image, box):
    """The contrast of the word in box against its ground, the colour most of the box, one
    pixel out, has (not its edge alone, which a word at the edge of its key lies across), and
    whether the word is dimmed; None for a box too small to tell."""
    left, top, right, bottom = max(box[0] - 1, 0), max(box[1] - 1, 0), min(box[2] + 1, image.width), \
        min(box[3] + 1, image.height)
    if right - left < 3 or bottom - top < 3:
        return None
    pixels = image.load()
    ground = Counter(pixels[x, y] for x in range(left, right) for y in range(top, bottom)).most_common(1)[0][0]
    inside = sorted((ratio(luminance(pixels[x, y]), luminance(ground)), pixels[x, y])
                    for x in range(left + 1, right - 1) for y in range(top + 1, bottom - 1))
    contrast, ink = inside[int(INK_SHARE * (len(inside) - 1))]
    return contrast, is_grey(ink) and is_grey(ground)


def is_read_number(word):
    """Whether the word is two letters that stand for digits, as a number's are read."""
    return len(word) == 2 and set(word) <= DIGIT_LETTERS


def overlaps(first, second):
    return first[0] < second[2] and second[0] < first[2] and first[1] < second[3] and second[1] < first[3]


def places(close):
    """The closer reading's words, each once at its place: the cuts that read a word there are
    one reading of it, and a word that another cut reads there within a longer one ("by" and
    "pass" in "bypass") is that one."""
    found = []
    for word, box in close:
        if not any(word == other and overlaps(box, place) for other, place in found):
            found.append((word, box))
    return [(word, box) for word, box in found
            if not any(word != other and word in other and overlaps(box, place) for other, place in found)]


def is_read(word, box, plain):
    """Whether plain tesseract reads the word at its place: the letters of a text it reads there
    hold it ("LeftRight" for "Left-Right", "inthe" for "in the")."""
    return any(overlaps(box, place) and word in joined for _, _, place, joined in plain)


def faint_words(image, words):
    """Each word of words below its least contrast, "WORD CONTRAST", a list for the undimmed
    and one for the dimmed."""
    faint, dimmed = [], []
    for word, box in words:
        measured = word_contrast(image, box)
        if measured is None:
            continue
        contrast, is_dimmed = measured
        if contrast < (MIN_DIMMED_CONTRAST if is_dimmed else MIN_CONTRAST):
            (dimmed if is_dimmed else faint).append("%s %.1f" % (word, contrast))
    return faint, dimmed


def check(path, known):
    """Whether the picture at path passes, and its line."""
    image = Image.open(path).convert("RGB")
    expected = [(word, box) for word, box in places(closer_reading(image))
                if (word in known or word.isdigit()) and not is_read_number(word)]
    plain = tesseract_words(image)
    # Numbers are not asked for: the closer reading takes a unit or a sign for digits ("dB" for
    # "45") and a digit for a letter ("o01" for "001"), so it cannot say which to ask for.
    asked = [(word, box) for word, box in expected if not word.isdigit()]
    missing = [word for word, box in asked if not is_read(word, box, plain)]
    faint, dimmed = faint_words(image, expected)
    share = 1 - len(missing) / len(asked) if asked else 1
    line = "%s: %d of %d words read plainly" % (path, len(asked) - len(missing), len(asked))
    line += (", not: " + " ".join(missing)) if missing else ""
    line += ("; below %.1f:1: %s" % (MIN_CONTRAST, ", ".join(faint))) if faint else ""
    line += ("; dimmed below %.1f:1: %s" % (MIN_DIMMED_CONTRAST, ", ".join(dimmed))) if dimmed else ""
    return share >= MIN_READ and not faint and not dimmed, line


def pictures(folders):
    for folder in folders:
        for path in [Path(folder)] if Path(folder).is_file() else sorted(Path(folder).rglob("*")):
            if path.suffix.lower() in (".png", ".jpg", ".jpeg") and not path.name.endswith("sheet.png"):
                yield path


def main(folders):
    known = vocabulary()
    paths = list(pictures(folders))
    # Each picture's tesseract runs one after the other on one core.
    workers = max(1, min(len(paths), len(os.sched_getaffinity(0))))
    print("reading the texts of %d pictures, %d at once" % (len(paths), workers), flush=True)
    failed = 0
    with ProcessPoolExecutor(workers) as pool:
        for passed, line in pool.map(check, paths, itertools.repeat(known)):
            failed += not passed
            print(("" if passed else "NOT LEGIBLE: ") + line, flush=True)
    print("%d of %d pictures legible" % (len(paths) - failed, len(paths)))
    return 1 if failed or not paths else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1:]))
