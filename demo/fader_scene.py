#!/usr/bin/python3
"""The fader unit's first scene, end to end.

Runs inside a network namespace that holds the veth pair vA/vB, both up with link-local
addresses (extension/net/tests/in-veth-namespace.sh makes it). studio-host runs the console
extension with the demonstration's project of 48 named, coloured channels and is pumped every
10 ms through its control socket; the simulated workgroup program finds it on vB, opens the
management session as host role 0 and announces one to three fader units, which the
simulated fader units then join. The scene checks that the host sets up every strip, then
plays a touch, a move to 0 dB and a release on the first strip, a colour change and a host
volume change; with more than one unit, the host scrolls each further unit's window to the
next bank of 16 channels. Given a simulated master unit, the workgroup program announces it to
both unit sessions, it joins them, the host's framebuffer tunnel greets it, and gvnccapture
takes the panel's picture through the unit's relay on 127.0.0.1 as a PNG file, once the unit has
chosen display mode 3 and the host shows the automation page; with --panel channel, once the
host's user has selected channel 1 and the unit has chosen display mode 2, so that the host
shows the Channel page's main tab with that channel; with --panel setup, once the unit has
chosen display mode 0 and the host shows the panel setup page's first tab, which must be the
panel tests' golden picture of it (with --panel setup2 or setup3, once an RFB client of the
scene's own has tapped the second or third tab's button, that tab against its golden picture);
with --panel pan, once the Channel page shows channel 1 and
an RFB client of the scene's own has tapped the page's Pan tab button through the relay, so that
the page shows the channel's panner (the host's stereo panner), which must be the scene's golden
picture of it (QM_UPDATE_GOLDEN=1 writes it anew); with --panel sends the same with the page's Sends
tab tapped (channel 1's four sends), with --panel sendspan with the first send's pan button tapped
after it (the sends panner tab on that send's stereo panner), and with --panel speakers once the
unit has chosen display mode 4 and the viewer has tapped the control-room page's Speakers tab (the
speaker controls of the 5.1 control room); with --panel dynamics the viewer taps the Dyn
tab button: the strip page of the channel's five dynamics modules, and after its picture the
unit pushes knob 1, turns it and pushes it again, which removes the Gate's effect inside the
host's askDiscardPlugin bracket; with --panel compressor it
then taps the Compressor's column and its preview: the compressor page with the host's curve and
gain reduction; --panel plugin and --panel quickcontrol tap the Insert tab and its first slot's
edit button, or the quick-control tab, in the same way, and --panel communication has the unit
choose display mode 10 and the viewer tap function button C3, whose command (the stored setup's
assignment) the host must run; each against its golden picture. Several pages after --panel are
shown in turn in one run, each with its picture, each reached from the one before by its display
mode or its taps (the Channel page's main tab and the setup page's first tab before their other
tabs; channel 1 is selected once). With --rejoin the master unit
then ends, cleanly and then by
a dropped link, and comes back each time: the host must take it again within 4 s and show the
display mode it then chooses within 1 s of its joining. It prints each step as it goes with what every party did in time
order, all times from the system's monotonic clock in microseconds, so that an effect never
reads as earlier than its cause. The strips' pictures, and the parameter view that the touch shows,
are written as PNG files and read back with PIL. Exits 0 only when every step was seen.
"""

import argparse
import math
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from PIL import Image  # noqa: E402
import golden_pictures  # noqa: E402
from veth_session import (MONITOR_ANSWER, REMOTE_ANSWER, CommandPipe, exit_on_terminate,  # noqa: E402
                          fader_unit_command, master_unit_command, print_record_ends, relay_port, wait_for)

# The demonstration's project: the 48 channels of the scene, a bank of 16 for each unit, with
# markers and the control room.
DEMO_PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "project.studio")
# The console's stored setup as the scene starts (the communication page's function buttons),
# and the extension's settings folder below the configuration home, where it reads it.
DEMO_SETUP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "setup.xml")
SETTINGS_FOLDER = os.path.join("quillmark", "Ulmero VORDA Extension_64")

PUMP_PERIOD = 0.01
STEP_TIMEOUT = 30.0
FIRST_ROLE = 64
UNIT_KEY = 0x0011223344550030
STRIPS = 16
MASTER_ROLE = 32
MASTER_KEY = 0x0011223344550010
PANEL_SIZE = (800, 480)
# The panel's picture by the page the scene shows on it.
PANEL_PICTURES = {"automation": "master-panel.png", "channel": "channel-panel.png", "setup": "setup-panel.png",
                  "setup2": "setup2-panel.png", "setup3": "setup3-panel.png", "pan": "pan-panel.png",
                  "sends": "sends-panel.png", "sendspan": "sendspan-panel.png", "speakers": "speakers-panel.png",
                  "dynamics": "dynamics-panel.png", "compressor": "compressor-panel.png",
                  "plugin": "plugin-panel.png", "quickcontrol": "quickcontrol-panel.png",
                  "communication": "communication-panel.png"}


def project_channels(path):
    """The project file's channels in mixer order, each with its colour (0x000000 when it has
    none)."""
    channels = []
    for line in open(path):
        fields = [field.strip() for field in line.split(";")]
        if not fields[0].startswith("channel "):
            continue
        colour = next((int(field[len("colour "):], 16) for field in fields if field.startswith("colour ")), 0)
        channels.append((fields[0][len("channel "):], colour))
    return channels


# The project's channels and colours, strip by strip of the banks.
CHANNELS = project_channels(DEMO_PROJECT)
NEW_COLOUR = 0x20C040
# The resolution of the times in the host's and the units' records, in seconds.
RECORD_RESOLUTION = 0.000001
# A step that waits longer than this says what it waits for.
WAIT_NOTICE = 1.0
# How long the parties' records are given to catch up before what came so far is printed.
SETTLE = 0.05
# The first unit's finger goes from pad 40 to pad 31 in ten items 100 ms apart, and is
# lifted: a drag that scrolls its bank by three channels, short of the last unit's bank.
SWIPE = "capswipe 1000 400 310 10 100"
SWIPE_SEEN = r"^capslider time 1900 "
# How long no picture may reach a unit for its displays to count as settled, in seconds:
# longer than the slider's idle time (2 s), after which a coast draws the displays again.
QUIET = 3.0
# A master unit that comes back is announced again this often while the host refuses it; the
# host must take it within REJOIN_LIMIT of its end (well before the idle watch's 12 s, which
# a unit left waiting for would show; under the test command's load it took 2.1 s, and two
# such runs side by side on two cores take longer), and show the display mode it chooses
# within REPORT_LIMIT of its joining, in seconds: limits that tell the host's prompt answer
# from a wait for a watch, not how fast a loaded machine is.
REJOIN_RETRY = 0.2
REJOIN_LIMIT = 8.0
REPORT_LIMIT = 4.0
UNITY_POSITION = 816
MINUS_10_DB_POSITION = 561
# Where the channel view draws (the default display mode), in picture pixels: the name's area
# and the meter bar's columns.
NAME_AREA = (0, 16, 90, 39)
METER_BAR = (90, 0, 95, 39)
# The parameter view's value, black on a white field.
VALUE_AREA = (5, 4, 85, 22)


# Points of the automation page drawn with the module's skin (skins/deskbridge), beside the
# labels of its background and of switches whose host values start off (their dark faces): the
# background, the host-product mark, the all-read button, the join button and the trim switch.
AUTOMATION_PROBES = [((100, 300), (0x20, 0x28, 0x30)), ((8, 50), (0x2F, 0x35, 0x3D)),
                     ((185, 55), (0x30, 0x36, 0x3F)), ((20, 114), (0x31, 0x37, 0x3F)),
                     ((622, 54), (0x30, 0x36, 0x3E))]


# A lit tab's face above its title: the dark blue of the tab strips' frame 3.
LIT_TAB = (0x18, 0x31, 0x4E)
# Points of the Channel page's main tab, drawn with the module's skin, above the tabs' titles:
# the main tab's button lit and the cue tab's dark grey (the tab strip's frames 3 and 0).
CHANNEL_PROBES = [((185, 10), LIT_TAB), ((475, 10), (0x2F, 0x35, 0x3D))]
# A point of the header's colour box, which shows the channel's colour, opaque.
COLOUR_BOX_POINT = (40, 6)
# The setup page's first tab is the panel tests' golden picture of it (the settings at their
# defaults, a fader unit linked), within the tolerance of the golden pictures: 0.1 % of the
# pixels may differ by more than 2 in a channel (golden_pictures.PANEL).
# The second and third tabs, which the scene's own viewer brings up with their tab buttons,
# are those of their golden pictures too.
SETUP_GOLDEN_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "panel", "tests", "golden")
SETUP_GOLDENS = {"setup": os.path.join(SETUP_GOLDEN_DIR, "setup-tab0.png"),
                 "setup2": os.path.join(SETUP_GOLDEN_DIR, "setup-tab1.png"),
                 "setup3": os.path.join(SETUP_GOLDEN_DIR, "setup-tab2.png")}
SETUP_TAB_BUTTONS = {"setup2": (679, 21), "setup3": (756, 21)}
# The Channel page's Pan tab button, where the scene's own viewer taps; the panner page's
# picture is the scene's golden picture of it.
PAN_TAB_BUTTON = (576, 21)
# The Pan tab's button lit.
PAN_PROBES = [((576, 10), LIT_TAB)]
# The Channel page's tabs that the scene's own viewer reaches by taps: the insert plug-in tab
# through the Insert tab's button and the edit button of its first row (the Kick's
# tape echo), and the quick-control tab through its button; with the communication page
# (display mode 10) each is the scene's golden picture of it.
INSERT_TAB_BUTTON = (649, 21)
FIRST_INSERT_EDIT_BUTTON = (645, 106)
QUICK_CONTROL_TAB_BUTTON = (722, 21)
# The communication page's function button C3, which the scene's viewer taps.
COMMUNICATION_C3_BUTTON = (499, 125)
# The Dyn tab's button, which shows the dynamics tab's strip page of channel 1's five modules;
# the Compressor's column and then its preview, which lead to the compressor page. Each page's
# picture is the scene's golden picture of it.
DYNAMICS_TAB_BUTTON = (357, 21)
COMPRESSOR_COLUMN = (241, 300)
COMPRESSOR_PREVIEW = (745, 450)
DYNAMICS_PROBES = [((357, 10), LIT_TAB)]
# After the strip page's picture: knob 1 (area 3, element 0) pushed, touched and turned left
# by one, let go and pushed again. The selected Gate's type list opens on its effect, the
# turn moves it to "No Effect" and the second push loads that.
KNOB_1_TYPE_CHANGE = ["switch 3 0 1", "wait 100", "switch 3 0 0", "wait 300", "touch 3 0 1", "encoder 3 0 -1",
                      "wait 300", "touch 3 0 0", "wait 300", "switch 3 0 1", "wait 100", "switch 3 0 0"]
GATE_TYPE = "Mixer/%s/Channel Gate Slot/effectType" % CHANNELS[0][0]
ASK_DISCARD = "Mixer/askDiscardPlugin"
# The Channel page's Sends tab button, the pan button of channel 1's first send, and the
# control-room page's Speakers tab button, where the scene's own viewer taps; each picture is
# the scene's golden picture of it.
SENDS_TAB_BUTTON = (430, 21)
FIRST_SEND_PAN_BUTTON = (380, 106)
SPEAKERS_TAB_BUTTON = (679, 21)
TAPPED_GOLDENS = {"pan": "pan-panel.png", "sends": "sends-panel.png", "sendspan": "sendspan-panel.png",
                  "speakers": "speakers-panel.png", "dynamics": "dynamics-panel.png",
                  "compressor": "compressor-panel.png", "plugin": "plugin-panel.png",
                  "quickcontrol": "quickcontrol-panel.png", "communication": "communication-panel.png"}
# The Sends tab's button (or the sends panner tab's, which stands in for it) and the
# Speakers tab's button lit.
SENDS_PROBES = [((430, 10), LIT_TAB)]
SPEAKERS_PROBES = [((679, 10), LIT_TAB)]
# The header's name area: the channel's name is drawn light on the dark page only while the
# page shows a channel (the project's selected marker track has none).
CHANNEL_NAME_AREA = (75, 3, 173, 40)


def led_colour(rgb):
    """The colour bar's LED bytes for a track colour: each component squared, all-dark lifted."""
    parts = [((rgb >> shift) & 255) ** 2 // 255 for shift in (16, 8, 0)]
    return parts if any(parts) else [10, 10, 10]


def summary(step):
    """A step's first sentence, from its docstring."""
    text = " ".join(step.__doc__.split())
    return re.split(r"[.:;] ", text + " ", maxsplit=1)[0].rstrip(".")


def tap_panel(port, points, pause=0.5):
    """A viewer of the caller's own taps each point in turn through the master unit's relay on
    port, pause seconds after each (a tab's cross-fade ends in 0.5 s)."""
    from head_amp_knob import PanelViewer
    viewer = PanelViewer(port)
    try:
        for point in points:
            viewer.socket.sendall(struct.pack(">BBHH", 5, 1, *point))
            time.sleep(0.1)
            viewer.socket.sendall(struct.pack(">BBHH", 5, 0, *point))
            time.sleep(pause)
    finally:
        viewer.close()


class PartyEnded(RuntimeError):
    """A party of the scene ended before the scene was over."""


class Event:
    def __init__(self, time, party, text):
        self.time = time
        self.party = party
        self.text = text

    def meaning(self):
        kind = self.party.rstrip("0123456789")
        for pattern, meaning in MEANINGS[kind]:
            if re.search(pattern, self.text):
                return meaning
        return ""

    def key(self):
        return (self.time, self.party, self.text)


# The meaning of a line in which a party says why one of its links ended, which the brief
# trace prints as it comes.
LINK_ENDED = "link ended"
# What the lines of each party mean: the host's record, what a unit sent ("unit") and
# received ("host>unit"), and the simulated unit's own notes ("sim"). Each list ends with the
# meaning of any other line of its party.
MEANINGS = {
    "host": [(r"^edit begin ", "edit begin"), (r"^edit end ", "edit end"), (r"^value .*/volume ", "volume set"),
             (r"^value .*/colorspec ", "colour set"), (r"^value ", "value set"),
             (r"^command add ", "command added"), (r"^command remove ", "command removed"),
             (r"^command run ", "command run"), (r"^instance create ", "window class made"),
             (r"^instance destroy ", "window class ended"), (r" made for ", "console device"),
             (r" on monitor ", "device shown"), (r" linked with ", "units linked"),
             (r" standalone$", "unit standalone"), (r"^alert ", "alert answered"),
             (r"^log .*link ended: ", LINK_ENDED), (r"^log ", "module report"),
             (r"", "host event")],
    "unit": [(r"", "item in")],
    "host>unit": [(r"^fader strip \d+ -> ", "motor position"),
                  (r"^led area \d+ \(strip \d+\) led 1 ", "colour-bar LED"), (r"^picture ", "picture sent"),
                  (r"^setup document", "setup sent"), (r"^refused ", "item refused"), (r"", "item out")],
    "sim": [(r"^joined ", "joined"), (r"^wrote ", "picture file"), (r"^seen ", "awaited"),
            (r"^not seen ", "not seen"), (r"^link ended: ", LINK_ENDED), (r"", "simulator")],
    "master": [(r"", "item in")],
    "host>master": [(r"^framebuffer ", "tunnel data"), (r"^led ", "knob LED"), (r"^display mode ", "page reported"),
                    (r"^display ", "display sent"),
                    (r"", "item out")],
    "simM": [(r"^joined ", "joined"), (r"^relay listens", "relay open"), (r"^link ended: ", LINK_ENDED),
             (r"", "simulator")],
    "relay": [(r"^link ended: ", LINK_ENDED), (r"", "relay")],
}


# The brief trace prints at most this many events of one meaning that a step waited for; more
# go in one line with their count.
BRIEF_GROUP = 3
# The meanings whose plural is not the meaning with an "s", for the brief trace's counts.
PLURALS = {"edit begin": "edit begins", "edit end": "edit ends", "volume set": "volumes set",
           "colour set": "colours set", "value set": "values set", "command added": "commands added",
           "command removed": "commands removed", "command run": "commands run",
           "window class made": "window classes made", "window class ended": "window classes ended",
           "device shown": "devices shown", "units linked": "unit links", "unit standalone": "units standalone",
           "alert answered": "alerts answered", "item in": "items in", "item out": "items out",
           "picture sent": "pictures sent", "setup sent": "setups sent", "item refused": "items refused",
           "joined": "joins", "awaited": "awaits", "not seen": "not seen", "simulator": "simulator notes",
           "tunnel data": "tunnel data items", "page reported": "pages reported", "display sent": "displays sent",
           "relay open": "relay openings", "relay": "relay notes"}


def counted(meaning, count):
    """The count of a meaning in words: "16 motor positions"."""
    return "%d %s" % (count, meaning if count == 1 else PLURALS.get(meaning, meaning + "s"))


def print_event(event):
    print("%11.6f  %-10s %-18s %s" % (event.time, event.party, event.meaning(), event.text))


def end_process(process, timeout):
    """Waits for the process to end, killing it after timeout seconds; answers its status."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait()


class StudioHost:
    """studio-host on its control socket, pumped and its record collected by a thread."""

    def __init__(self, args, work, origin):
        self.origin = origin
        self.events = []
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        # The idle passes the pump has run so far: a picture of the panel counts as settled only
        # across passes of the host's.
        self.pumps = 0
        path = os.path.join(work, "control")
        self.output = open(os.path.join(work, "host.out"), "w")
        self.process = subprocess.Popen([args.studio_host, "--control", path, "--project", DEMO_PROJECT, args.deskbridge],
                                        stdout=self.output, stderr=subprocess.STDOUT)
        try:
            self._connect(path)
        except BaseException:
            # A host that never answered is not left running.
            end_process(self.process, 0)
            self.output.close()
            raise
        # The demonstration mixer's own setting up is no step of the scene.
        self.command("record")
        self.events = []
        self.thread = threading.Thread(target=self._pump, daemon=True)
        self.thread.start()

    def _connect(self, path):
        print("starting studio-host with the console extension", flush=True)
        # A host under the sanitizers on a small, busy machine takes many seconds to start.
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("studio-host made no control socket")
            if os.path.exists(path):
                self.socket = socket.socket(socket.AF_UNIX)
                # A host that stops answering ends the scene instead of holding it.
                self.socket.settimeout(STEP_TIMEOUT)
                try:
                    self.socket.connect(path)
                    break
                except OSError:
                    self.socket.close()
            time.sleep(0.05)
        self.buffer = b""

    def _reply(self, block):
        while True:
            if block and (self.buffer == b"\n" or b"\n\n" in self.buffer):
                end = 1 if self.buffer == b"\n" else self.buffer.index(b"\n\n") + 2
            elif not block and b"\n" in self.buffer:
                end = self.buffer.index(b"\n") + 1
            else:
                data = self.socket.recv(65536)
                if not data:
                    raise RuntimeError("studio-host closed its control socket")
                self.buffer += data
                continue
            reply, self.buffer = self.buffer[:end], self.buffer[end:]
            return reply.decode(errors="replace")

    def command(self, line):
        with self.lock:
            self.socket.sendall(line.encode() + b"\n")
            reply = self._reply(line == "record")
            if line == "record":
                for text in reply.splitlines():
                    stamp, _, what = text.partition(" ")
                    if what:
                        self.events.append(Event(float(stamp) - self.origin, "host", what))
            return reply

    def _pump(self):
        try:
            while not self.stopping.is_set():
                self.command("pump")
                self.pumps += 1
                self.command("record")
                time.sleep(PUMP_PERIOD)
        except (OSError, RuntimeError):
            # The host is gone or silent: the scene's steps time out and say what was missed.
            pass

    def stop(self):
        self.stopping.set()
        self.thread.join(timeout=STEP_TIMEOUT)
        try:
            self.command("quit")
        except (OSError, RuntimeError):
            pass
        self.socket.close()
        end_process(self.process, 10)
        self.output.close()


class FaderUnit:
    def __init__(self, args, work, index, address, port, origin):
        self.index = index
        self.party = "unit%d" % index
        self.trace = os.path.join(work, "unit%d.txt" % index)
        self.pipe = CommandPipe(os.path.join(work, "unit%d.commands" % index))
        self.process = subprocess.Popen(fader_unit_command(args.faderunit, address, port, index, self.pipe.path,
                                                           self.trace, "--pictures", args.out, "--scale", "4",
                                                           "--clock-origin", str(round(origin * 1e6))))

    def events(self):
        found = []
        if not os.path.exists(self.trace):
            return found
        with open(self.trace, errors="replace") as lines:
            for line in lines:
                match = re.match(r"(\d+\.\d+) (\w+)\s+(.*)", line.rstrip("\n"))
                if not match:
                    continue
                party = {"unit": self.party, "host": "host>" + self.party}.get(match[2], "sim" + str(self.index))
                found.append(Event(float(match[1]), party, match[3]))
        return found


class MasterUnit:
    """The simulated master unit joined to both unit sessions, with its relay's port."""

    party = "master"

    def __init__(self, args, work, address, remote_port, monitor_port, origin, run=""):
        """run names the files of a unit that joins again."""
        self.trace = os.path.join(work, "master%s.txt" % run)
        self.relay_file = os.path.join(work, "relay-port%s" % run)
        self.pipe = CommandPipe(os.path.join(work, "master%s.commands" % run))
        self.process = subprocess.Popen(master_unit_command(args.masterunit, address, remote_port, monitor_port,
                                                            self.pipe.path, self.trace, self.relay_file,
                                                            "--clock-origin", str(round(origin * 1e6))))

    def relay_port(self):
        port = relay_port(self.relay_file)
        if port is None:
            raise RuntimeError("the master unit's relay did not open")
        return port

    def events(self):
        found = []
        if not os.path.exists(self.trace):
            return found
        with open(self.trace, errors="replace") as lines:
            for line in lines:
                match = re.match(r"(\d+\.\d+) (\w+)\s+(.*)", line.rstrip("\n"))
                if not match:
                    continue
                party = {"unit": "master", "host": "host>master", "relay": "relay"}.get(match[2], "simM")
                found.append(Event(float(match[1]), party, match[3]))
        return found


class Scene:
    def __init__(self, args):
        self.args = args
        # The parties' files; the folder goes at the scene's end, or at the interpreter's exit
        # when the scene ended otherwise.
        self.folder = tempfile.TemporaryDirectory(prefix="fader-scene-", ignore_cleanup_errors=True)
        self.work = self.folder.name
        # Whole microseconds, as the units take it.
        self.origin = round(time.monotonic() * 1e6) / 1e6
        self.host = None
        self.wgsim = None
        self.units = []
        self.master = None
        # The display mode the master unit chose last, and whether the host's channel 1 is
        # selected, as the panel's pages are shown in turn.
        self.display_mode = None
        self.channel_selected = False
        self.failures = []
        self.printed = set()
        # The brief trace prints the events the steps waited for and counts the others.
        self.brief = not args.trace
        self.awaited = set()
        self.seen = []
        self.counts = {}

    def clock(self):
        return time.monotonic() - self.origin

    def events(self):
        every = list(self.host.events) if self.host else []
        for unit in self.units + ([self.master] if self.master else []):
            every += unit.events()
        return sorted(every, key=lambda event: event.time)

    def find(self, party, pattern, after=0.0):
        """The first event of party whose text matches pattern at or after the time given. The
        units write their times rounded to the millisecond, so an answer that came within that
        millisecond may read as a little earlier than the step that caused it."""
        for event in self.events():
            if event.party == party and event.time >= after - RECORD_RESOLUTION and re.search(pattern, event.text):
                return event
        return None

    def expect(self, what, party, pattern, after=0.0, deadline=None):
        """Waits for an event of party matching pattern until the deadline (a step's time from
        now when none is given); notes a failure when none comes."""
        deadline = deadline or time.monotonic() + STEP_TIMEOUT
        started = time.monotonic()
        noticed = False
        while True:
            event = self.find(party, pattern, after)
            if event:
                # The brief trace lists it under this step, though it may have come before.
                if event.key() not in self.awaited:
                    self.awaited.add(event.key())
                    self.seen.append(event)
                return event
            if time.monotonic() >= deadline:
                break
            self.check_parties(what)
            noticed = self.notice_wait(what, started, deadline, noticed)
            time.sleep(0.05)
        self.failures.append(what)
        return None

    def parties(self):
        """The processes of the scene's parties, by name."""
        named = [("studio-host", self.host.process if self.host else None), ("the workgroup program", self.wgsim)]
        named += [("%s (sim_faderunit)" % unit.party, unit.process) for unit in self.units]
        if self.master:
            named.append(("the master unit (sim_masterunit)", self.master.process))
        return [(name, process) for name, process in named if process]

    def check_parties(self, what):
        """Ends the scene at once when a party ended while a step waited for it."""
        for name, process in self.parties():
            status = process.poll()
            if status is not None:
                how = "killed by signal %d" % -status if status < 0 else "with status %d" % status
                self.failures.append(what)
                raise PartyEnded("%s ended %.1f s into the scene, %s, while the scene waited for %s"
                                 % (name, self.clock(), how, what))

    def notice_wait(self, what, started, deadline, noticed):
        """Says once what a step waits for when it waits long; answers whether it has said so."""
        if noticed or time.monotonic() - started < WAIT_NOTICE:
            return noticed
        self.print_so_far()
        print("  ... waiting for %s (up to %.0f s more)" % (what, deadline - time.monotonic()), flush=True)
        return True

    def wgsim_line(self, what, pattern):
        """The first match of pattern in the workgroup program's record, saying once what it
        waits for when it waits long; raises when none comes within a step."""
        started = time.monotonic()
        deadline = started + STEP_TIMEOUT
        noticed = False
        while True:
            match = wait_for(self.wgsim_record, pattern, max(min(WAIT_NOTICE, deadline - time.monotonic()), 0))
            if match:
                return match
            if time.monotonic() >= deadline:
                raise RuntimeError("the workgroup program did not see " + what)
            self.check_parties(what)
            noticed = self.notice_wait(what, started, deadline, noticed)

    def step(self, title):
        """Prints what came during the steps before and names the next one."""
        self.print_so_far()
        self.print_counts()
        print(("== " if self.brief else "\n== ") + title, flush=True)

    def print_counts(self):
        """The brief trace of the step: the events it waited for, those of one meaning in one
        line when there are many, and the count of the other events since the last step."""
        groups = {}
        for event in sorted(self.seen, key=lambda event: event.time):
            groups.setdefault((event.party, event.meaning()), []).append(event)
        for (party, meaning), events in groups.items():
            if len(events) <= BRIEF_GROUP:
                for event in events:
                    print_event(event)
            else:
                print("%11.6f  %-10s %s, the first: %s" % (events[0].time, party, counted(meaning, len(events)),
                                                           events[0].text))
        if self.counts:
            ordered = sorted(self.counts.items(), key=lambda item: -item[1])
            print("%11s  and %s" % ("", ", ".join(counted(meaning, count) for meaning, count in ordered)))
        sys.stdout.flush()
        self.seen = []
        self.counts = {}

    def print_so_far(self):
        """Prints what every party recorded until a moment ago, once their records caught up."""
        time.sleep(SETTLE)
        self.print_events(self.clock() - SETTLE / 2)

    def start(self):
        """The host starts, the workgroup program finds it and every fader unit joins."""
        self.step("the host starts and the workgroup program finds it")
        self.host = StudioHost(self.args, self.work, self.origin)
        self.wgsim_record = os.path.join(self.work, "wgsim.txt")
        self.wgsim_pipe = CommandPipe(os.path.join(self.work, "wgsim.commands"))
        self.wgsim = subprocess.Popen([self.args.wgsim, "--interface", "vB", "--role", "0", "--keepalive", "500",
                                       "--commands", self.wgsim_pipe.path, "--record", self.wgsim_record])
        self.wgsim_pipe.send("await answer 1/1")
        address = self.wgsim_line("the host's management session", r"connected (\S+) port=")[1]
        self.address = address
        for index in range(self.args.units):
            self.step("unit%d is announced and joins" % index)
            key = UNIT_KEY + (index << 24)
            self.wgsim_pipe.send("announce 0x%016x %d" % (key, FIRST_ROLE + index))
            port = self.wgsim_line("the host's answer to unit%d's announcement" % index, REMOTE_ANSWER % key)[1]
            self.units.append(FaderUnit(self.args, self.work, index, address, port, self.origin))
            # The extension takes the next unit's announcement once this one has joined.
            if not self.expect("unit%d joined" % index, "sim%d" % index, r"^joined with key "):
                raise RuntimeError("unit%d did not join" % index)

    def master_joins(self):
        """The master unit is announced to the remote-control and the monitor session and joins
        both; the framebuffer tunnel's first data item greets it with the server's version."""
        self.step("the master unit is announced to both unit sessions and joins them")
        self.master = self.announce_master("")
        if not self.expect("the master unit joined", "simM", r"^joined both sessions "):
            raise RuntimeError("the master unit did not join")
        self.expect("the tunnel's greeting on port 3", "host>master",
                    r'^framebuffer 12 bytes on port 3 "RFB 003\.008\\n"$')

    def announce_master(self, run):
        """Announces the master unit to both unit sessions, again while the host refuses it,
        for a step at most, and starts it on the ports the host answers."""
        ports = []
        for command, answer in (("announce", REMOTE_ANSWER), ("announce-monitor", MONITOR_ANSWER)):
            deadline = time.monotonic() + STEP_TIMEOUT
            while True:
                seen = os.path.getsize(self.wgsim_record)
                self.wgsim_pipe.send("%s 0x%016x %d" % (command, MASTER_KEY, MASTER_ROLE))
                match = wait_for(self.wgsim_record, r"(%s)|answer \d+/\d+ result=(?!0000)\S+ port=\d+ key=%016x.*"
                                 % (answer % MASTER_KEY, MASTER_KEY), STEP_TIMEOUT, seen)
                if match and match[1]:
                    ports.append(match[2])
                    break
                if time.monotonic() >= deadline:
                    raise RuntimeError("the host took the master unit's %s" % command)
                print("  the host refused the master unit: %s" % (match[0] if match else "no answer"), flush=True)
                time.sleep(REJOIN_RETRY)
        return MasterUnit(self.args, self.work, self.address, ports[0], ports[1], self.origin, run)

    def master_rejoins(self):
        """The master unit ends, cleanly and then by a dropped link (killed), and comes back each
        time: the workgroup program announces it again and the host takes it as soon as it has
        seen the link end, and a display mode the unit chooses reaches the panel within
        REPORT_LIMIT of its joining."""
        for run, (how, mode) in enumerate((("ends cleanly", 2), ("drops its link", 3)), 1):
            self.step("the master unit %s and comes back" % how)
            if run == 1:
                self.master.pipe.close()
            else:
                self.master.process.kill()
            self.master.process.wait()
            ended = self.clock()
            self.master = self.announce_master(str(run))
            announced = self.clock() - ended
            joined = self.expect("the master unit joined again", "simM", r"^joined both sessions ", ended)
            if not joined:
                raise RuntimeError("the master unit did not join again")
            print("  taken again %.3f s after the master unit %s" % (announced, how), flush=True)
            if announced > REJOIN_LIMIT:
                self.failures.append("the master unit taken again within %.0f s after it %s (%.1f s)"
                                     % (REJOIN_LIMIT, how, announced))
            self.master.pipe.send("display-mode %d" % mode)
            reported = self.expect("the host reports display mode %d after the master unit joined again" % mode,
                                   "host>master", r"^display mode %d on port \d+$" % mode, joined.time)
            if reported and reported.time - joined.time > REPORT_LIMIT:
                self.failures.append("display mode %d reported within %.0f s of joining (%.3f s)"
                                     % (mode, REPORT_LIMIT, reported.time - joined.time))

    def choose_display_mode(self, mode, page):
        """The unit chooses display mode mode, unless the panel shows it already (a page the
        unit chooses again moves to its next tab): the host shows page."""
        if self.display_mode == mode:
            return
        self.step("the master unit chooses display mode %d: the host shows the %s" % (mode, page))
        self.master.pipe.send("display-mode %d" % mode)
        self.expect("the host reports the page shown as display mode %d" % mode, "host>master",
                    r"^display mode %d on port \d+$" % mode)
        self.display_mode = mode

    def show_automation_page(self):
        """The unit chooses display mode 3: the automation page."""
        self.choose_display_mode(3, "automation page")
        return AUTOMATION_PROBES

    def show_channel_page(self):
        """The host's user selects channel 1, then the unit chooses display mode 2: the Channel
        page opens on its main tab with that channel, whose colour (NEW_COLOUR by then) fills
        the header's colour box. Once selected, the channel stays so for the later pages."""
        if not self.channel_selected:
            name = CHANNELS[0][0]
            self.step("the host selects channel 1 (%s)" % name)
            before = self.clock()
            reply = self.host.command("select %s" % name)
            if reply != "ok\n":
                self.failures.append("the host selected %s: %s" % (name, reply.strip()))
            self.expect("strip 0's select button lit", "host>unit0",
                        r"^led area 10 \(strip 0\) led 5 -> 0 255 0 on port", before)
            self.channel_selected = True
        self.choose_display_mode(2, "Channel page")
        return CHANNEL_PROBES + [(COLOUR_BOX_POINT, tuple(NEW_COLOUR >> shift & 0xFF for shift in (16, 8, 0)))]

    def show_setup_page(self):
        """The unit chooses display mode 0, outside the pages' 1 to 10: the host shows the panel
        setup page on its first tab."""
        self.choose_display_mode(0, "panel setup page")
        return []

    def tap(self, what, points):
        """A viewer of the scene's own taps each point through the relay in turn, while
        gvnccapture is still to come."""
        self.step("a viewer of the scene's own taps %s" % what)
        tap_panel(self.master.relay_port(), points)

    def show_channel_tab(self, what, points, probes):
        """The Channel page with channel 1, then the points tapped (what): one of its tabs."""
        self.show_channel_page()
        time.sleep(0.5)
        self.tap(what, points)
        return probes

    def show_setup_tab(self, panel):
        """The panel setup page, then the button of the tab of panel: its second or third tab."""
        self.show_setup_page()
        time.sleep(0.5)
        self.tap("the setup page's %s tab button" % panel, [SETUP_TAB_BUTTONS[panel]])
        return []

    def show_speakers_page(self):
        """The unit chooses display mode 4, the control-room page, then the Speakers tab
        button tapped: the speaker controls of the 5.1 control room."""
        self.choose_display_mode(4, "control-room page")
        time.sleep(0.5)
        self.tap("the control-room page's Speakers tab button", [SPEAKERS_TAB_BUTTON])
        return SPEAKERS_PROBES

    def show_compressor_page(self):
        """The strip page, then the Compressor's column and its preview tapped: the compressor
        page, once its switch has faded in."""
        self.show_channel_tab("the Channel page's Dyn tab button", [DYNAMICS_TAB_BUTTON], DYNAMICS_PROBES)
        self.tap("the strip page's Compressor and its preview", [COMPRESSOR_COLUMN, COMPRESSOR_PREVIEW])
        return DYNAMICS_PROBES

    def knob_1_changes_the_effect_type(self):
        """On the strip page the master unit pushes knob 1, turns it left by one while touched
        and pushes it again: the Gate's "effectType" becomes "No Effect" inside the host's
        askDiscardPlugin bracket, off just before and on again just after."""
        self.step("the master unit pushes knob 1, turns it left by one and pushes it again")
        before = self.clock()
        self.master.pipe.send(*KNOB_1_TYPE_CHANGE)
        off = self.expect("askDiscardPlugin off", "host", "^value %s = Off$" % ASK_DISCARD, before)
        chosen = self.expect("the Gate's effect type set to No Effect", "host", "^value %s = No Effect$" % GATE_TYPE,
                             before)
        on = self.expect("askDiscardPlugin on again", "host", "^value %s = On$" % ASK_DISCARD,
                         chosen.time if chosen else before)
        if not (off and chosen and on):
            return
        bracket = [event.text for event in self.host.events if off.time <= event.time <= on.time
                   and re.match(r"^value (%s|%s) = " % (ASK_DISCARD, GATE_TYPE), event.text)]
        if bracket != [off.text, chosen.text, on.text]:
            self.failures.append("the effect type set once inside askDiscardPlugin off and on: %s" % bracket)

    def show_communication_page(self):
        """The unit chooses display mode 10: the communication page, whose function button C3
        runs the command the stored setup assigns it, "Listen On/Off" of the control room."""
        self.choose_display_mode(10, "communication page")
        time.sleep(0.5)
        self.tap("the communication page's function button C3", [COMMUNICATION_C3_BUTTON])
        self.expect("the host runs C3's command", "host", r"^command run Control Room/Listen On/Off$")
        return []

    def show_panel(self, panel):
        """Brings the page of panel onto the panel: the automation page or the panel setup page
        by its display mode, or one of the Channel page's tabs (its strip or compressor page)
        with the host's channel 1 selected; its probes."""
        shows = {"automation": self.show_automation_page, "channel": self.show_channel_page,
                 "setup": self.show_setup_page,
                 "setup2": lambda: self.show_setup_tab("setup2"), "setup3": lambda: self.show_setup_tab("setup3"),
                 "pan": lambda: self.show_channel_tab("the Channel page's Pan tab button", [PAN_TAB_BUTTON],
                                                      PAN_PROBES),
                 "sends": lambda: self.show_channel_tab("the Channel page's Sends tab button", [SENDS_TAB_BUTTON],
                                                        SENDS_PROBES),
                 "sendspan": lambda: self.show_channel_tab("the Sends tab button and the first send's pan button",
                                                           [SENDS_TAB_BUTTON, FIRST_SEND_PAN_BUTTON], SENDS_PROBES),
                 "speakers": self.show_speakers_page,
                 "dynamics": lambda: self.show_channel_tab("the Channel page's Dyn tab button", [DYNAMICS_TAB_BUTTON],
                                                           DYNAMICS_PROBES),
                 "compressor": self.show_compressor_page,
                 "plugin": lambda: self.show_channel_tab("the Insert tab and the first slot's edit button",
                                                         [INSERT_TAB_BUTTON, FIRST_INSERT_EDIT_BUTTON], []),
                 "quickcontrol": lambda: self.show_channel_tab("the Channel page's quick-control tab button",
                                                               [QUICK_CONTROL_TAB_BUTTON], []),
                 "communication": self.show_communication_page}
        return shows[panel]()

    def panel_picture_step(self, panel):
        """The step that takes the picture of panel's page."""
        def step():
            self.panel_picture(panel)
        step.__doc__ = "gvnccapture takes the %s page through the relay" % panel
        return step

    def panel_picture(self, panel):
        """gvnccapture, an RFB client of its own, takes the panel through the master unit's
        relay: the whole road of the tunnel, both ways. The scene first brings the page of
        panel onto the panel (show_panel)."""
        probes = self.show_panel(panel)
        self.step("gvnccapture takes the master unit's panel through the relay")
        path = os.path.join(self.args.out, PANEL_PICTURES[panel])
        port = self.master.relay_port()
        # The panel cross-fades from the page it started on: the picture is the fade's end, which
        # only a host that runs its idle passes reaches.
        failure = golden_pictures.take_settled_panel(port, path, STEP_TIMEOUT, self.args.gvnccapture,
                                                     passes=lambda: self.host.pumps)
        self.expect("the panel's frame through the tunnel", "host>master", r"^framebuffer \d+ bytes on port 3$")
        if failure:
            self.failures.append(failure)
            return
        image = Image.open(path).convert("RGB")
        if image.size != PANEL_SIZE:
            self.failures.append("the panel picture is %d x %d" % image.size)
            return
        pixels = image.load()
        wrong = [(point, pixels[point]) for point, colour in probes
                 if max(abs(a - b) for a, b in zip(pixels[point], colour)) > 8]
        if wrong:
            self.failures.append("the panel picture is not the %s page at %s" % (panel, wrong))
        if panel == "channel" and image.crop(CHANNEL_NAME_AREA).convert("L").getextrema()[1] < 0xC0:
            self.failures.append("the Channel page's header shows no channel name")
        if panel in SETUP_GOLDENS:
            mismatch = golden_pictures.mismatch(image, SETUP_GOLDENS[panel])
            if mismatch:
                self.failures.append("the panel picture is not the setup page's tab of %s: %s" % (panel, mismatch))
        if panel in TAPPED_GOLDENS:
            golden = os.path.join(golden_pictures.GOLDEN_FOLDER, TAPPED_GOLDENS[panel])
            mismatch = golden_pictures.renewed_mismatch(path, golden)
            if mismatch:
                self.failures.append("the panel picture is not the %s page: %s" % (panel, mismatch))
        print("  the panel picture: %s" % path, flush=True)

    def check_panel_listens_on_loopback(self):
        """The framebuffer server listens on 127.0.0.1 alone, on a port of 59000 to 61000."""
        listening = subprocess.run(["ss", "-ltnH"], stdout=subprocess.PIPE, text=True, timeout=STEP_TIMEOUT).stdout
        ports = [line.split()[3] for line in listening.splitlines() if len(line.split()) > 3]
        panel = [local for local in ports if 59000 <= int(local.rsplit(":", 1)[1]) <= 61000]
        if not panel:
            self.failures.append("the panel's framebuffer server listens")
        for local in panel:
            if not local.startswith("127.0.0.1:"):
                self.failures.append("the panel's framebuffer server listens on %s, not on 127.0.0.1 alone" % local)

    def strips_set_up(self):
        """Every unit gets each strip's fader position and colour-bar LED, the first unit in its
        channel's colour, and then every strip's picture."""
        self.step("the host puts a channel on every strip")
        deadline = time.monotonic() + STEP_TIMEOUT
        for unit in self.units:
            for strip in range(STRIPS):
                what = "%s strip %d" % (unit.party, strip)
                self.expect(what + " fader position", "host>" + unit.party,
                            r"^fader strip %d -> \d+ on port 1$" % strip, deadline=deadline)
                colour = r"\d+ \d+ \d+"
                if unit.index == 0:
                    colour = " ".join(map(str, led_colour(CHANNELS[strip][1])))
                self.expect(what + " colour-bar LED", "host>" + unit.party,
                            r"^led area %d \(strip %d\) led 1 -> %s on port" % (10 + strip, strip, colour),
                            deadline=deadline)
        last_slot = self.find("host>unit0", r"^led area 25 ")
        for strip in range(STRIPS):
            self.expect("unit0 strip %d picture after the last slot" % strip, "host>unit0",
                        r"^picture strip %d element 2, \d+ lit on port 2$" % strip, last_slot.time if last_slot else 0,
                        deadline)

    def touch_move_release(self):
        """Touch, a move to unity and release on the first strip: one edit of its volume."""
        self.step("strip 0 is touched, moved to 0 dB and released")
        unit = self.units[0]
        volume = "Mixer/%s/volume" % CHANNELS[0][0]
        unit.pipe.send("touch 0")
        touched = self.expect("touch sent", "unit0", r"^touch strip 0$")
        begun = self.expect("edit begin at the touch", "host", "^edit begin " + volume + "$",
                            touched.time if touched else 0)
        unit.pipe.send("move 0 %d" % UNITY_POSITION)
        moved = self.expect("move sent", "unit0", r"^fader strip 0 -> %d$" % UNITY_POSITION)
        set_to = self.expect("volume set by the move", "host", "^value " + volume + " = ", moved.time if moved else 0)
        if set_to and set_to.text.rsplit(" ", 1)[1] != "0.00":
            self.failures.append("the move sets 0 dB (%s)" % set_to.text)
        unit.pipe.send("wait 300", "release 0")
        released = self.expect("release sent", "unit0", r"^release strip 0$")
        after = released.time if released else 0
        ended = self.expect("edit end at the release", "host", "^edit end " + volume + "$", after)
        if begun and ended:
            inside = [event for event in self.host.events if begun.time <= event.time <= ended.time]
            if [event.text for event in inside if event.text.startswith("edit ")] != [begun.text, ended.text] or (
                    set_to and set_to not in inside):
                self.failures.append("one edit from the touch to the release, the volume set inside it")
        self.expect("fader echo of unity on port 1", "host>unit0", r"^fader strip 0 -> %d on port 1$" % UNITY_POSITION,
                    after)
        self.expect("strip 0 picture on port 2 after the release", "host>unit0", r"^picture strip 0 .* on port 2$",
                    after)

    def banks(self):
        """Every unit after the first gets the next bank of 16 channels: the host's user scrolls
        that unit's console window, as the units are not linked into one console here. Each
        unit's first strip then shows its bank's first channel in its colour."""
        if len(self.units) < 2:
            return
        self.step("the host scrolls the windows of units 1 to %d to the next banks" % (len(self.units) - 1))
        devices = [re.match(r"console device (.+) made for ", event.text)[1] for event in self.host.events
                   if re.match(r"console device .+ made for ", event.text)]
        for unit in self.units[1:]:
            first = STRIPS * unit.index
            before = self.clock()
            reply = self.host.command("scroll %s %d" % (devices[unit.index], first))
            if not reply.startswith("ok"):
                self.failures.append("%s scrolled: %s" % (unit.party, reply.strip()))
                continue
            colour = " ".join(map(str, led_colour(CHANNELS[first][1])))
            self.expect("%s strip 0 in the colour of %s" % (unit.party, CHANNELS[first][0]), "host>" + unit.party,
                        r"^led area 10 \(strip 0\) led 1 -> %s on port" % colour, before)
            self.expect("%s strip 0 picture of %s" % (unit.party, CHANNELS[first][0]), "host>" + unit.party,
                        r"^picture strip 0 .* on port 2$", before)

    def idle_units_while_one_swipes(self):
        """With three units, the first drags along its cap slider and its bank follows; the
        other units, idle and not linked with it, are sent no picture and no LED meanwhile:
        nothing they show changed."""
        if len(self.units) < 3:
            return
        mover, idle = self.units[0], self.units[1:]
        self.step("%s's strips are swiped; %s stay idle" % (mover.party, " and ".join(unit.party for unit in idle)))
        self.settle(self.units)
        before = self.clock()
        mover.pipe.send(SWIPE)
        swiped = self.expect("%s's swipe sent" % mover.party, mover.party, SWIPE_SEEN, before)
        self.expect("%s strip 0 picture after the swipe" % mover.party, "host>" + mover.party,
                    r"^picture strip 0 .* on port 2$", swiped.time if swiped else before)
        settled = self.settle([mover])
        sent = [event for event in self.events() if before <= event.time <= settled
                and event.party in ["host>" + unit.party for unit in idle]
                and re.match(r"^(picture|led) ", event.text)]
        for event in sent:
            self.failures.append("idle %s sent nothing while %s's strips moved: %.6f %s"
                                 % (event.party[len("host>"):], mover.party, event.time, event.text))
        if not sent:
            print("  no picture and no LED reached %s from %.6f to %.6f" % (
                " or ".join(unit.party for unit in idle), before, settled), flush=True)

    def settle(self, units):
        """Waits until no picture reached the units for QUIET seconds, a step at most; answers
        the time it stopped waiting."""
        parties = ["host>" + unit.party for unit in units]
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            pictures = [event.time for event in self.events()
                        if event.party in parties and event.text.startswith("picture ")]
            last = max(pictures, default=0.0)
            now = self.clock()
            if now - last >= QUIET:
                return now
            if time.monotonic() >= deadline:
                self.failures.append("the displays of %s settled" % " and ".join(unit.party for unit in units))
                return now
            time.sleep(0.1)

    def host_changes(self):
        """A colour change re-sends the strip's LED; a host volume of -10 dB moves the fader."""
        name = CHANNELS[0][0]
        self.step("the host changes the first channel's colour")
        before = self.clock()
        self.host.command("colour %s %06X" % (name, NEW_COLOUR))
        self.expect("LED re-sent in the new colour", "host>unit0",
                    r"^led area 10 \(strip 0\) led 1 -> %s on port" % " ".join(map(str, led_colour(NEW_COLOUR))),
                    before)
        self.step("the host sets the first channel to -10 dB")
        before = self.clock()
        self.host.command("volume %s -10" % name)
        self.expect("fader at -10 dB", "host>unit0", r"^fader strip 0 -> %d on port 1$" % MINUS_10_DB_POSITION,
                    before)

    def finish(self):
        """Ends every party that was started, each in turn, killing what does not end."""
        for unit in self.units:
            unit.pipe.close()
        for unit in self.units:
            if end_process(unit.process, STEP_TIMEOUT) != 0:
                self.failures.append("%s ended with status %d" % (unit.party, unit.process.returncode))
        if self.master:
            self.master.pipe.close()
            if end_process(self.master.process, STEP_TIMEOUT) != 0:
                self.failures.append("the master unit ended with status %d" % self.master.process.returncode)
        if self.wgsim:
            self.wgsim_pipe.send("close")
            end_process(self.wgsim, 10)
            self.wgsim_pipe.close()
        if self.host:
            self.host.stop()

    def pictures(self):
        """Each strip's PNG of the first unit, read back: lit pixels in the name's area and the
        meter bar; the parameter view of the touched strip shows its value. Answers the files
        written."""
        files = []
        for unit in self.units:
            for strip in range(STRIPS):
                files.append(os.path.join(self.args.out, "unit%d-strip-%02d.png" % (unit.index, strip)))
            files.append(os.path.join(self.args.out, "unit%d-sheet.png" % unit.index))
        touched = os.path.join(self.args.out, "unit0-strip-00-touched.png")
        files.insert(1, touched)
        self.check_parameter_view(touched)
        self.check_sheets_differ()
        for strip in range(STRIPS):
            path = os.path.join(self.args.out, "unit0-strip-%02d.png" % strip)
            if not os.path.exists(path):
                self.failures.append("no picture of strip %d" % strip)
                continue
            image = Image.open(path).convert("L")
            scale = image.width // 96
            for what, (left, top, right, bottom) in (("name area", NAME_AREA), ("meter bar", METER_BAR)):
                box = image.crop((left * scale, top * scale, right * scale, bottom * scale))
                if box.getextrema()[1] < 128:
                    self.failures.append("strip %d picture: nothing lit in the %s" % (strip, what))
        return [path for path in files if os.path.exists(path)]

    def check_sheets_differ(self):
        """Each unit's sheet shows a bank of its own."""
        sheets = {}
        for unit in self.units:
            path = os.path.join(self.args.out, "unit%d-sheet.png" % unit.index)
            if os.path.exists(path):
                # Below the title, which names the unit.
                image = Image.open(path).convert("L")
                sheets[unit.party] = image.crop((0, image.height // 8, image.width, image.height)).tobytes()
        parties = sorted(sheets)
        for at, party in enumerate(parties):
            for other in parties[at + 1:]:
                if sheets[party] == sheets[other]:
                    self.failures.append("%s and %s show the same bank" % (party, other))

    def check_parameter_view(self, path):
        """The touched strip's parameter view: its value written dark into the lit field."""
        if not os.path.exists(path):
            self.failures.append("no picture of strip 0 while touched")
            return
        image = Image.open(path).convert("L")
        scale = image.width // 96
        left, top, right, bottom = VALUE_AREA
        low, high = image.crop((left * scale, top * scale, right * scale, bottom * scale)).getextrema()
        if low >= 128 or high < 128:
            self.failures.append("strip 0 parameter view: no value drawn in the value area")

    def run(self):
        if self.brief:
            print("Each step with the events it waits for and the count of the others (--trace: every event);\n"
                  "seconds since the start, the party (unitN sends, host>unitN is what unit N received).")
        else:
            print("Each step's events as they come: seconds since the start, the party (unitN sends,\n"
                  "host>unitN is what unit N received, simN the simulated unit's own notes, host the\n"
                  "host's record), what the line means, and the line.")
            print("%11s  %-10s %-18s %s" % ("time", "party", "meaning", "what"))
        steps = [self.start, self.strips_set_up, self.touch_move_release, self.host_changes, self.banks,
                 self.idle_units_while_one_swipes]
        if self.args.masterunit:
            steps.append(self.master_joins)
            for panel in self.args.panel:
                steps.append(self.panel_picture_step(panel))
                if panel == "dynamics":
                    steps.append(self.knob_1_changes_the_effect_type)
            steps.append(self.check_panel_listens_on_loopback)
            if self.args.rejoin:
                steps.append(self.master_rejoins)
        try:
            for done, step in enumerate(steps):
                step()
        except PartyEnded as ending:
            # The cause first; the steps it left are not seen.
            self.failures.insert(0, "the cause: %s" % ending)
            self.failures += ["not reached: %s" % summary(later) for later in steps[done + 1:]]
        except (RuntimeError, OSError, subprocess.TimeoutExpired) as error:
            self.failures.append(str(error))
        finally:
            self.step("the parties end and the units write their pictures")
            self.finish_quietly()
        self.print_events(math.inf)
        self.print_counts()
        files = self.pictures()
        if self.master:
            panels = [os.path.join(self.args.out, PANEL_PICTURES[panel]) for panel in self.args.panel]
            files += [path for path in panels if os.path.exists(path)]
        if self.brief:
            print("%d pictures in %s" % (len(files), self.args.out))
        else:
            print("\nPictures, in %s:" % self.args.out)
            for path in files:
                print("  " + path)
        if self.failures:
            print("\nNot seen:")
            for what in self.failures:
                print("  " + what)
            print("The parties' own records:")
            print_record_ends(self.work)
            self.folder.cleanup()
            return 1
        print("Every step was seen." if self.brief else "\nEvery step was seen.")
        self.folder.cleanup()
        return 0

    def finish_quietly(self):
        try:
            self.finish()
        except (RuntimeError, OSError, subprocess.TimeoutExpired) as error:
            self.failures.append("ending the parties: %s" % error)

    def print_events(self, until):
        """Prints, in time order, every event up to the time given not printed before. The
        host's record is read first, so that no line of it before that time is still unread."""
        if self.host and not self.host.stopping.is_set():
            try:
                self.host.command("record")
            except (OSError, RuntimeError):
                pass
        for event in self.events():
            if event.time > until or event.key() in self.printed:
                continue
            self.printed.add(event.key())
            # Why a party's link ended is printed as it comes, in the brief trace too.
            if not self.brief or event.meaning() == LINK_ENDED:
                print_event(event)
            elif event.key() not in self.awaited:
                self.counts[event.meaning()] = self.counts.get(event.meaning(), 0) + 1
        sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--studio-host", required=True)
    parser.add_argument("--deskbridge", required=True)
    parser.add_argument("--wgsim", required=True)
    parser.add_argument("--faderunit", required=True)
    parser.add_argument("--masterunit", help="the simulated master unit; none joins without it")
    parser.add_argument("--gvnccapture", default="gvnccapture", help="the RFB client that takes the panel")
    parser.add_argument("--panel", nargs="+", choices=sorted(PANEL_PICTURES), default=["automation"],
                        help="the pages the master unit's panel pictures show, in turn: each reached from the one "
                             "before by its display mode or its tab's taps (the Channel page's main tab and the "
                             "setup page's first tab before their other tabs)")
    parser.add_argument("--units", type=int, choices=(1, 2, 3), default=1)
    parser.add_argument("--rejoin", action="store_true",
                        help="the master unit ends, cleanly and by a dropped link, and comes back each time")
    parser.add_argument("--trace", action="store_true",
                        help="print every party's every event; by default only those the steps wait for, with "
                             "counts of the others")
    parser.add_argument("--out", required=True, help="folder for the pictures")
    args = parser.parse_args()
    for program in ("studio_host", "deskbridge", "wgsim", "faderunit", "out"):
        setattr(args, program, os.path.abspath(getattr(args, program)))
    if args.masterunit:
        args.masterunit = os.path.abspath(args.masterunit)
    os.makedirs(args.out, exist_ok=True)
    exit_on_terminate()
    # The extension keeps its settings in a scratch home, which starts with the
    # demonstration's stored setup.
    with tempfile.TemporaryDirectory(prefix="fader-scene-home-", ignore_cleanup_errors=True) as home:
        os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                          XDG_DATA_HOME=os.path.join(home, "data"))
        settings = os.path.join(home, "config", SETTINGS_FOLDER)
        os.makedirs(settings)
        shutil.copyfile(DEMO_SETUP, os.path.join(settings, "setup.xml"))
        return Scene(args).run()


if __name__ == "__main__":
    sys.exit(main())
