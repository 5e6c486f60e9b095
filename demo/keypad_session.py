"""The master unit's side of the keypad scenes (locate_keys.py, marker_keys.py, track_keys.py,
set_insert_pages.py).

The simulated master unit joins both unit sessions of a VethSession, types on its keypad
through its command pipe and shows the panel through the RFB client on its relay; a picture
given a golden name must be the scenes' golden picture of it in demo/golden (QM_UPDATE_GOLDEN=1
writes it anew). `run_scene` plays a scene: studio-host with a project of the scene's own, the
workgroup program, the unit and the scene's play, then the session's report.
"""

import argparse
import os
import re
import struct
import sys
import time

DEMO = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(DEMO, "..", "extension", "net", "tests"))
from veth_session import (MONITOR_ANSWER, REMOTE_ANSWER, STEP_TIMEOUT, CommandPipe, VethSession,  # noqa: E402
                          master_unit_command, program_paths, relay_port)
from fader_scene import MASTER_KEY, MASTER_ROLE, PANEL_SIZE  # noqa: E402
import golden_pictures  # noqa: E402
from head_amp_knob import relay_picture  # noqa: E402
from PIL import Image  # noqa: E402

# The panel's text is drawn in the faces its golden pictures were made with.
PANEL_FONTS = os.path.join(DEMO, "..", "extension", "panel", "fonts.conf")
# The popup's fade in takes 250 ms and its fade out 500 ms: a picture waits for either.
FADE = 0.7
# A point of the page's background outside the popup, where the veil (black at alpha 192)
# keeps 63/255 of the page.
VEILED = (10, 250)
VEIL = (0, 0, 0)
VEIL_KEEPS = 63 / 255
TOLERANCE = 8
# A tap of the scene's viewer: the button held this long, then the page's cross-fade or the
# popup's fade in awaited.
TAP_HOLD = 0.1
TAP_SETTLE = 0.7


def near(colour, wanted):
    return max(abs(a - b) for a, b in zip(colour, wanted)) <= TOLERANCE


class Master:
    """The simulated master unit joined to both unit sessions, its command pipe and the RFB
    client on its relay; name tells its files apart from another unit's of the session."""

    def __init__(self, session, args, name="master"):
        self.session = session
        self.args = args
        self.trace = session.path(name + ".txt")
        self.relay_file = session.path(name + "-relay-port")
        self.pipe = CommandPipe(session.path(name + ".commands"))
        self.viewer = None

    def join(self):
        """Announces the unit to both sessions and starts it; true once it joined them and the
        tunnel greeted it."""
        session = self.session
        management = session.expect("the host's management session", session.wg_record, r"connected (\S+) port=")
        if not management:
            return False
        # A unit that joins again is answered anew: the answers of its first join are older.
        answers = os.path.getsize(session.wg_record)
        session.tell_workgroup(b"announce 0x%016x %d\n" % (MASTER_KEY, MASTER_ROLE))
        remote = session.expect("the host's answer to the master unit", session.wg_record, REMOTE_ANSWER % MASTER_KEY,
                                after=answers)
        session.tell_workgroup(b"announce-monitor 0x%016x %d\n" % (MASTER_KEY, MASTER_ROLE))
        monitor = session.expect("the host's answer to the master unit's monitor announcement", session.wg_record,
                                 MONITOR_ANSWER % MASTER_KEY, after=answers)
        if not remote or not monitor:
            return False
        session.start(master_unit_command(self.args.masterunit, management[1], remote[1], monitor[1], self.pipe.path,
                                          self.trace, self.relay_file))
        return bool(session.expect("the master unit joined both sessions", self.trace, r"^\S+ sim\s+joined both sessions ")
                    and session.expect("the tunnel's greeting", self.trace,
                                       r'^\S+ host\s+framebuffer 12 bytes on port 3 "RFB 003\.008\\n"$'))

    def picture(self, name, golden=None, tolerance=golden_pictures.PANEL):
        """The panel through the relay, written to the pictures' folder; None (noted) when
        none of the panel's size came. With golden, a picture that is not the scenes' golden
        picture of that name within tolerance is noted."""
        path = os.path.join(self.args.out, name)
        image = relay_picture(self, path)
        if not image:
            return None
        image = image.convert("RGB")
        self.check_golden(path, image, golden, tolerance)
        return image

    def capture(self, name, golden, tolerance=golden_pictures.PANEL):
        """gvnccapture, an RFB client beside the scene's own, takes the panel through the
        relay into the pictures' folder once it settled; the picture, None (noted) when it took none of the
        panel's size. A picture that is not the scenes' golden picture golden within tolerance
        is noted."""
        path = os.path.join(self.args.out, name)
        port = self.relay()
        if port is None:
            return None
        failure = golden_pictures.take_settled_panel(port, path, STEP_TIMEOUT)
        if failure:
            self.session.failures.append("%s: %s" % (name, failure))
            return None
        image = Image.open(path).convert("RGB")
        if image.size != PANEL_SIZE:
            self.session.failures.append("%s is %d x %d" % ((name,) + image.size))
            return None
        self.check_golden(path, image, golden, tolerance)
        return image

    def relay(self):
        """The port the unit's relay listens on; None (noted) when it does not."""
        port = relay_port(self.relay_file)
        if port is None:
            self.session.failures.append("the master unit's relay listening")
        return port

    def golden(self, name, tolerance=golden_pictures.PANEL, viewer=False):
        """The panel taken through the relay as name, by gvnccapture or, with viewer, by the
        scene's own viewer; true when it is the scenes' golden picture of that name within
        tolerance (a failure is noted when not)."""
        failures = len(self.session.failures)
        take = self.picture if viewer else self.capture
        return take(name, name, tolerance) is not None and len(self.session.failures) == failures

    def check_golden(self, path, image, golden, tolerance):
        if not golden:
            return
        mismatch = golden_pictures.renewed_mismatch(path, os.path.join(golden_pictures.GOLDEN_FOLDER, golden),
                                                    tolerance)
        if mismatch:
            self.session.failures.append("%s is not its golden picture: %s" % (os.path.basename(path), mismatch))

    def tap(self, point):
        """The scene's viewer (connected by the first picture) taps the panel at point and
        waits for the page's answer to settle."""
        self.viewer.socket.sendall(struct.pack(">BBHH", 5, 1, *point))
        time.sleep(TAP_HOLD)
        self.viewer.socket.sendall(struct.pack(">BBHH", 5, 0, *point))
        time.sleep(TAP_SETTLE)

    def type_keys(self, keys):
        """Types the keys; the offset of the trace from before them, where what they caused
        is looked for, or None (noted) when the unit did not type them all. The host's answer
        to a key may come into the trace before the unit's own line of the key."""
        seen = os.path.getsize(self.trace)
        self.pipe.send("key " + keys)
        last = re.escape(keys.split()[-1])
        typed = self.session.expect("the unit typing %s" % keys, self.trace,
                                    r"^\S+ unit\s+key %s \(keysym \S+\) pressed and let go on port 3$" % last,
                                    STEP_TIMEOUT, seen)
        return seen if typed else None

    def popup_reported(self, open_flags, after, what, mode=0):
        """Whether the host told the unit the popup's state in the keypad mode."""
        return bool(self.session.expect("the unit told the popup is %s" % what, self.trace,
                                        r"^\S+ host\s+numeric pad mode %d open %d on port \d+$" % (mode, open_flags),
                                        STEP_TIMEOUT, after))

    def key_entry(self, opening, rest, what, record, mode=0, look=None):
        """Opens the popup in the keypad mode with the key opening (look() then looks at it
        once it faded in), types the keys rest and waits for the host's line record (a pattern
        after its time); the trace's offset from before rest, or None (noted) when a step was
        not seen."""
        session = self.session
        seen = os.path.getsize(session.host_out)
        typed = self.type_keys(opening)
        if typed is None or not self.popup_reported(1, typed, "open", mode):
            return None
        if look:
            time.sleep(FADE)
            look()
        typed = self.type_keys(rest)
        if typed is None or not session.expect(what, session.host_out, r"^\S+ %s$" % record, STEP_TIMEOUT, seen):
            return None
        return typed

    def close(self):
        """Ends the viewer and the command pipe, which ends the unit; a second close does
        nothing."""
        if self.viewer:
            self.viewer.close()
            self.viewer = None
        if self.pipe:
            self.pipe.close()
            self.pipe = None


def check_veil(session, before, popup):
    """Notes a failure unless the page shows dimmed under the popup's veil."""
    veiled = tuple(round(c * VEIL_KEEPS + v * (1 - VEIL_KEEPS)) for c, v in zip(before.getpixel(VEILED), VEIL))
    if not near(popup.getpixel(VEILED), veiled):
        session.failures.append("the page under the popup's veil at %s: %s, not %s"
                                % (VEILED, popup.getpixel(VEILED), veiled))


def run_scene(name, project, pictures, play, parser=None, setup=None, show_trace=True, control=False,
              host_options=()):
    """Plays a keypad scene: the programs' paths and --out (the pictures' folder) from the
    command line (parser may add options of the scene's own), studio-host with the project
    text in name.project, the workgroup program and play(session, master, args). setup(args)
    may answer a setup document, which the console extension then reads as its setup file;
    host_options go to studio-host before its project. With control the host listens on the
    control socket session.path("control") too.
    A scene that fails prints the master unit's record unless show_trace is false (its
    end is printed then, with the other records'). The exit code."""
    parser = parser or argparse.ArgumentParser()
    parser.add_argument("--out", required=True, help="folder for the panel's pictures")
    args = program_paths(("studio-host", "deskbridge", "wgsim", "masterunit"), parser)
    os.makedirs(args.out, exist_ok=True)
    session = VethSession(name + "-keys-")
    project_file = session.path(name + ".project")
    with open(project_file, "w") as text:
        text.write(project)
    os.environ["FONTCONFIG_FILE"] = PANEL_FONTS
    # The extension's settings in a folder of the run's own.
    os.environ["XDG_CONFIG_HOME"] = session.path("config")
    master = Master(session, args)
    try:
        options = tuple(host_options) + ("--project", project_file)
        options += ("--control", session.path("control")) if control else ()
        session.start_host_and_workgroup(args, options, setup(args) if setup else None)
        session.tell_workgroup(b"await answer 1/1\n")
        play(session, master, args)
    finally:
        master.close()
        session.stop()
    if not session.failures and pictures:
        print("pictures in %s: %s" % (args.out, ", ".join(pictures)))
    return session.finish(show_host=False, trace=("the master unit's record", master.trace) if show_trace else None)
