#!/usr/bin/python3
"""Viewers of the master unit's panel through the unit's relay, as a user opens them.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and a small project; the simulated
master unit joins both unit sessions and its relay, the tunnel's one RFB client, serves viewers
on 127.0.0.1 from its copy of the panel. The unit shows the automation page (display mode 3);
two viewers of the scene's own take it at once. The first presses the page's trim switch and
leaves with the button down: the relay lets it go where it was pressed, and the second viewer
still gets pictures after a page change that reached the unit's tunnel. vncsnapshot then
stays in one connection for six snapshots while the unit switches its display mode five
times, each snapshot another page; with three viewers on the relay a fourth (vncsnapshot) is
refused and prints the relay's reason; once every viewer left, gvnccapture is served. The
pictures go to --out. Exits 0 when all of that was seen.
"""

import glob
import os
import re
import struct
import subprocess
import sys
import time

from keypad_session import FADE, STEP_TIMEOUT, run_scene
import golden_pictures
from head_amp_knob import PanelViewer
from PIL import Image, ImageChops, ImageStat

PROJECT = """channel Vox; colour E53935
channel Guitar; colour 1E88E5
"""
AUTOMATION_MODE = 3
# The display modes the unit switches to while vncsnapshot stays: the Channel, control-room,
# transport, track-list and monitor-source pages.
SWITCHES = (2, 4, 8, 1, 5)
# vncsnapshot takes a picture a second (its own default is one a minute, which is why a viewer
# left with its defaults seems to get one frame and then nothing). It writes its pictures in
# pairs, each the frame it was sent a period or two before, so a switch counts as seen in the
# first picture after it that shows another page than the last before it, within a few
# seconds; the scene ends vncsnapshot after the last.
SNAPSHOT_PERIOD = 1
SNAPSHOTS_AFTER = 12
SNAPSHOTS = 100
# The tunnel is quiet this long once a page is drawn (its cross-fade over).
QUIET = 0.4
# The automation page's trim switch, where the first viewer presses.
TRIM_SWITCH = (622, 54)
# How far two pictures of different pages are at least apart: the mean difference of their
# grey levels.
PAGES_APART = 3
REFUSAL = r"relay serves 3 viewers at once"
PICTURES = ("viewer-automation.png", "viewer-after-press.png", "snapshot*.jpg", "viewer-last.png")


def mean_difference(one, other):
    return ImageStat.Stat(ImageChops.difference(one.convert("L"), other.convert("L"))).mean[0]


def show_mode(session, master, mode):
    """The unit chooses the display mode; true once the host reported the page."""
    seen = os.path.getsize(master.trace)
    master.pipe.send("display-mode %d" % mode)
    return bool(session.expect("the host reports display mode %d" % mode, master.trace,
                               r"^\S+ host\s+display mode %d on port \d+$" % mode, STEP_TIMEOUT, seen))


def viewer_picture(session, viewer, path):
    try:
        return viewer.picture(path).convert("RGB")
    except (OSError, RuntimeError) as error:
        session.failures.append("a picture for %s: %s" % (os.path.basename(path), error))
        return None


def press_and_leave(session, master, viewer):
    """The viewer presses the trim switch and leaves without letting it go; the relay lets
    it go there."""
    seen = os.path.getsize(master.trace)
    viewer.socket.sendall(struct.pack(">BBHH", 5, 1, *TRIM_SWITCH))
    time.sleep(0.3)
    viewer.close()
    session.expect("the relay letting the press go", master.trace,
                   r"^\S+ relay\s+viewer \d+ left with buttons held: let go at %d,%d$" % TRIM_SWITCH, STEP_TIMEOUT,
                   seen)
    print("a viewer pressed the trim switch and left; the relay let the press go")


def tunnel_after(session, master, mode):
    """Switches the page; true once the host sent the tunnel the change."""
    if not show_mode(session, master, mode):
        return False
    seen = os.path.getsize(master.trace)
    return bool(session.expect("a page change in the unit's tunnel", master.trace,
                               r"^\S+ host\s+framebuffer \d+ bytes on port 3$", STEP_TIMEOUT, seen))


def snapshots(session, master, args, port):
    """vncsnapshot in one connection while the unit switches pages: for each switch, its
    last picture before and the first after it that shows another page, or the last taken."""
    for old in glob.glob(os.path.join(args.out, "snapshot*.jpg")):
        os.remove(old)
    command = ["vncsnapshot", "-quiet", "-count", str(SNAPSHOTS), "-fps", str(SNAPSHOT_PERIOD),
               "127.0.0.1:%d" % (port - 5900), os.path.join(args.out, "snapshot.jpg")]
    snapshot = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pairs = []
    try:
        taken = wait_for_snapshots(session, args, 1)
        for mode in SWITCHES:
            if taken is None or not show_mode(session, master, mode) or not tunnel_quiet(session, master):
                break
            before = taken[-1]
            taken = picture_after(session, args, before, len(taken))
            if taken:
                pairs.append((before, taken[-1]))
    finally:
        snapshot.terminate()
        snapshot.wait()
    return pairs


def wait_for_snapshots(session, args, count):
    """vncsnapshot's pictures once there are count of them; None (noted) when they do not come."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        taken = sorted(glob.glob(os.path.join(args.out, "snapshot*.jpg")))
        if len(taken) >= count:
            return taken
        time.sleep(0.05)
    session.failures.append("vncsnapshot's picture %d" % count)
    return None


def snapshot_image(path):
    """vncsnapshot's picture, once it has written it whole."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while True:
        try:
            image = Image.open(path)
            image.load()
            return image
        except OSError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.1)


def picture_after(session, args, before, count):
    """vncsnapshot's pictures up to the first after count that shows another page than the
    picture before; the pictures so far when none does within SNAPSHOTS_AFTER."""
    earlier = snapshot_image(before)
    taken = None
    for more in range(1, SNAPSHOTS_AFTER + 1):
        taken = wait_for_snapshots(session, args, count + more)
        if taken is None or mean_difference(earlier, snapshot_image(taken[-1])) >= PAGES_APART:
            return taken
    return taken


class TunnelData:
    """The master unit's trace read on from where it ends now, for framebuffer data through the
    tunnel. The unit's other items go on meanwhile (a page's blinking LEDs), so only the trace's
    framebuffer lines count."""

    def __init__(self, master):
        self.path = master.trace
        self.offset = os.path.getsize(self.path)

    def came(self):
        """Whether framebuffer data came since the last look, in the whole lines added."""
        with open(self.path, "rb") as trace:
            trace.seek(self.offset)
            grown = trace.read()
        whole = grown[:grown.rfind(b"\n") + 1]
        self.offset += len(whole)
        return b" framebuffer " in whole


def tunnel_quiet(session, master, quiet=QUIET, noted=True):
    """Waits until no framebuffer data came through the tunnel for quiet seconds; false when it
    did not within STEP_TIMEOUT, noted as a failure with noted."""
    deadline = time.monotonic() + STEP_TIMEOUT
    data = TunnelData(master)
    quiet_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.05)
        if data.came():
            quiet_since = time.monotonic()
        elif time.monotonic() - quiet_since >= quiet:
            return True
    if noted:
        session.failures.append("the tunnel quiet after a page change")
    return False


def check_switches(session, pairs):
    """Each switch seen: the picture after it differs from the last one before."""
    seen = sum(mean_difference(snapshot_image(before), snapshot_image(after)) >= PAGES_APART for before, after in pairs)
    if seen < len(SWITCHES):
        session.failures.append("vncsnapshot saw %d of %d page switches" % (seen, len(SWITCHES)))
        return
    print("vncsnapshot saw %d page switches in one connection" % seen)


def count_in_trace(master, pattern):
    return len(re.findall(pattern, open(master.trace, errors="replace").read(), re.MULTILINE))


def refused(session, port):
    """A viewer over the relay's limit is told why."""
    result = subprocess.run(["vncsnapshot", "127.0.0.1:%d" % (port - 5900), os.devnull], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=STEP_TIMEOUT)
    output = result.stdout.decode(errors="replace")
    if result.returncode == 0 or not re.search(REFUSAL, output):
        session.failures.append("a fourth viewer refused with the relay's reason: %s" % output.strip())
        return
    print("a fourth viewer was refused: %s" % output.strip().splitlines()[-1])


def relay_counts(session, master, what, done):
    """Waits until done(served, left) holds for the counts of viewers the relay served and saw
    leave; what names the wait in the failures."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while not done(count_in_trace(master, r" viewer \d+ served "), count_in_trace(master, r" viewer \d+ left$")):
        if time.monotonic() > deadline:
            session.failures.append(what)
            return False
        time.sleep(0.05)
    return True


def play(session, master, args):
    if not master.join() or not show_mode(session, master, AUTOMATION_MODE):
        return
    port = master.relay()
    if port is None:
        return
    time.sleep(FADE)
    first, second = PanelViewer(port), PanelViewer(port)
    try:
        automation = viewer_picture(session, first, os.path.join(args.out, PICTURES[0]))
        if not automation or not viewer_picture(session, second, os.path.join(args.out, "viewer-second.png")):
            return
        print("two viewers took the automation page at once")
        press_and_leave(session, master, first)
        if not tunnel_after(session, master, SWITCHES[0]):
            return
        time.sleep(FADE)
        after = viewer_picture(session, second, os.path.join(args.out, PICTURES[1]))
        if not after or mean_difference(after, automation) < PAGES_APART:
            session.failures.append("the second viewer's picture after the page change shows another page")
            return
        print("the second viewer got the next page after the press")
        if show_mode(session, master, AUTOMATION_MODE):
            time.sleep(FADE)
            check_switches(session, snapshots(session, master, args, port))
        if not relay_counts(session, master, "the relay seeing vncsnapshot leave", lambda served, left: left >= 2):
            return
        third = PanelViewer(port)
        holder = subprocess.Popen(["vncsnapshot", "-quiet", "-count", "2", "-fps", "10", "127.0.0.1:%d" % (port - 5900),
                                   os.path.join(session.work, "holder.jpg")], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        try:
            if relay_counts(session, master, "5 viewers served by the relay", lambda served, left: served >= 5):
                refused(session, port)
        finally:
            holder.kill()
            holder.wait()
            third.close()
    finally:
        first.close()
        second.close()
    if not relay_counts(session, master, "the relay seeing every viewer leave", lambda served, left: served == left):
        return
    last = os.path.join(args.out, PICTURES[3])
    failure = golden_pictures.take_panel(port, last, STEP_TIMEOUT)
    if failure:
        session.failures.append("served after the others left, %s" % failure)
        return
    print("gvnccapture was served once the others had left")


def main():
    # The unit's record holds every tunnel item of the viewers' pages: too long to print.
    return run_scene("viewers", PROJECT, PICTURES, play, show_trace=False)


if __name__ == "__main__":
    sys.exit(main())
