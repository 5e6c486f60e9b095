"""The scenes' pictures against their golden pictures, within a tolerance, and the master
unit's panel taken through its relay by gvnccapture, an RFB client of its own."""

import collections
import os
import shutil
import subprocess
import time

from PIL import Image, ImageChops

# The scenes' own golden pictures.
GOLDEN_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden")

# A pixel differs when one of its channels in mode is off by more than level; a picture matches
# when at most share of its pixels differ.
Tolerance = collections.namedtuple("Tolerance", "mode level share")
# The touch panel's pages against the panel tests' golden pictures and the scenes' own.
PANEL = Tolerance("RGB", 2, 0.001)
# The units' display sheets and the pictures taken beside them, compared in grey.
GREY = Tolerance("L", 16, 0.0002)
# A page that has just changed may still be fading in (a cross-fade takes 250 ms of the host's
# clock, longer on a loaded machine) or arriving band by band at the relay's copy, so a
# picture of it counts once the one taken this long after it is the same.
SETTLE_PAUSE = 0.3
# The host's idle passes (10 ms each) that must run between two such pictures where the scene
# counts them: a tenth of a second of the host's drawing.
SETTLE_PASSES = 10


def mismatch(picture, golden, tolerance=PANEL):
    """Why picture (a path or an image) is not the golden picture at golden within tolerance;
    None when it is."""
    image = Image.open(picture) if isinstance(picture, str) else picture
    image, expected = image.convert(tolerance.mode), Image.open(golden).convert(tolerance.mode)
    if image.size != expected.size:
        return "the picture is %d x %d, its golden picture %s %d x %d" % (image.size + (golden,) + expected.size)
    bands = ImageChops.difference(image, expected).split()
    largest = bands[0]
    for band in bands[1:]:
        largest = ImageChops.lighter(largest, band)
    differing = sum(largest.histogram()[tolerance.level + 1:])
    if differing > tolerance.share * image.size[0] * image.size[1]:
        return "%d pixels differ from %s" % (differing, golden)
    return None


def renewed_mismatch(path, golden, tolerance=PANEL):
    """mismatch for the picture written at path; QM_UPDATE_GOLDEN=1 first writes it as the
    golden picture."""
    if os.environ.get("QM_UPDATE_GOLDEN") == "1":
        shutil.copyfile(path, golden)
    return mismatch(path, golden, tolerance)


def take_panel(port, path, timeout, program="gvnccapture"):
    """gvnccapture (program) takes the panel served on the relay's port into path; why it
    could not, or None."""
    if os.path.exists(path):
        os.remove(path)
    # gvnccapture names the port as a display, counted from 5900.
    result = subprocess.run([program, "--quiet", "127.0.0.1:%d" % (port - 5900), path],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=timeout)
    if result.returncode != 0 or not os.path.exists(path):
        return "gvnccapture took the panel: %s" % result.stdout.decode(errors="replace").strip()
    return None


def take_settled_panel(port, path, timeout, program="gvnccapture", passes=None):
    """take_panel again until two pictures SETTLE_PAUSE apart are the same, so that a fade or
    an update under way has ended (after timeout, the last one counts); why a picture could
    not be taken, or None. Given passes, the count of the host's idle passes so far, the two
    count only when the host ran SETTLE_PASSES of them between the pictures: a host whose
    main thread stood still (on a loaded machine) has a fade that stands still too."""
    deadline = time.monotonic() + timeout
    failure = take_panel(port, path, timeout, program)
    while failure is None and time.monotonic() < deadline:
        with Image.open(path) as image:
            before = image.convert("RGB").tobytes()
        ran = passes() if passes else 0
        time.sleep(SETTLE_PAUSE)
        host_ran = not passes or passes() - ran >= SETTLE_PASSES
        failure = take_panel(port, path, timeout, program)
        if failure is None and host_ran:
            with Image.open(path) as image:
                if image.convert("RGB").tobytes() == before:
                    break
    return failure
