#!/usr/bin/python3
"""A serial head amp's gain, turned on the console and on the unit itself.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
sim_headamp plays head-amp unit 1 behind a pseudo-terminal, which the head-amp module's
settings file (Setup.xml in a settings folder of the run's own) names, with the unit
serving the first block of eight inputs. studio-host pumps itself (--run) with the head-amp
module and the console extension, the network-audio driver and a project whose first
channel is fed by the first audio input; the simulated workgroup program announces one
fader unit, and it joins. Once the module has read the head amp, the fader unit presses the
extended pane's filter section and its head-amp slot, and strip 0's upper knob, bound to the
head amp's gain, is touched and turned: the gain write must reach sim_headamp as the frame
the serial codec builds, and the console's window must show the knob's new gain. Then the
head amp itself reports another gain, and the knob in the console's window must follow it.
The simulated master unit then joins, the host's user selects the project's input channel
(fed by the same audio input) through the host's control socket and the unit chooses display
mode 2: the Channel page's main tab shows that channel, its knobs 4 to 7 the head amp's
section. The scene's own RFB client takes the panel through the unit's relay, in one
session, before and after the head amp reports a further gain: knobs 4 to 7 must read the
head-amp names as the panel's golden pictures draw them, the gain's "HA Gain" without the
mark of differing head amps, and the gain's value must change between the pictures. Then the
host's user selects the project's stereo input channel, fed by the unit's channels 0 and 1,
which stand at different gains: knob 4 must read "HA Gain*". The fader unit turns that
channel's head-amp gain on its strip: one gain frame for each of the two head amps must reach
sim_headamp, and once the module has announced the new gains the panel's knob 4 must read
"HA Gain" again. The master unit's own knobs do not turn the page's values here: the master
unit's encoder controller is not built yet. The stage box is played by another scene (STAGE_BOX).
Exits 0 when all of that was seen.
"""

import argparse
import os
import re
import socket
import struct
import subprocess
import sys
import time

from PIL import Image

DEMO = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(DEMO, "..", "extension", "net", "tests"))
from veth_session import STEP_TIMEOUT, VethSession, master_unit_command, relay_port  # noqa: E402
from fader_scene import CHANNEL_PROBES, MASTER_KEY, MASTER_ROLE, PANEL_SIZE  # noqa: E402
import golden_pictures  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
HEAD_AMP = 1
# The network-audio driver, with which the console takes the serial head amps.
DRIVER = "Dante Virtual Soundcard"
# The input channels, which the Channel page shows: the first takes the same input as Vox,
# the stereo one the inputs of Vox and Guitar, so that two head amps feed it.
INPUT_CHANNEL = "Mic 1"
STEREO_CHANNEL = "Stereo Mic"
PROJECT = """ports audio; count 8; input
channel Vox; colour E53935; input 0
channel Guitar; colour 1E88E5; input 1
channel %s; type InputChannel; input 0
channel %s; type InputChannel; input 0 1
""" % (INPUT_CHANNEL, STEREO_CHANNEL)
# The module's settings: the port, and unit 1 on the first block of eight inputs.
SETUP = """<?xml version="1.0" encoding="utf-8"?>
<VORDA-HA-Remote>
<ComPortName str="{port}"/>
<DevId-Ch id="{unit}" ch="0"/>
</VORDA-HA-Remote>
"""
# The last of the nine reads after the unit has been found and started.
LAST_READ = "05 68 01 00 08 8E"
# The serial frames: length, command, unit, data, checksum. A gain step (0 to GAIN_TOP)
# travels as GAIN_TOP - step; the serial codec's tests pin the write of step 42 on channel 2.
GAIN_WRITE = 0x20
GAIN_REPLY = 0xA0
GAIN_TOP = 72
CODEC_WRITE = (42, 2, "05 20 01 02 1E BE")
UNIT_GAIN = 30
# The gain step the unit reports on its own (its wire byte goes to sim_headamp's "change").
UNIT_TURNED_GAIN = 40
# The console's knob: a list of the gain steps from the top down, each shown as the step in
# dB less 62.
DEVICE = "VORDA Sumdeck-1"
SERIAL_GAIN_OFFSET = 62
# The extended pane (area 0): the filter section's button (section 1, element 4) and the
# slot button of slot 3 (element 15), where strip 0's upper knob takes the head amp's gain.
# Each press is awaited by what it lights: the slot buttons once the section shows them, and
# strip 0's upper knob LED once the knob holds the head amp.
PANE_COMMANDS = """await picture 0
wait 300
switch 0 4 1
switch 0 4 0
await led 0 15 255 165 0
switch 0 15 1
switch 0 15 0
await led 10 15 255 0 0
knob touch 0 0
knob turn 0 0 2
wait 500
knob release 0 0
"""
# The unit stays until the console has followed the head amp.
AFTER_UNIT_CHANGE = """wait 300
"""
# The gain step the unit reports while the Channel page is on the master unit's panel.
PANEL_GAIN = 20
# The panel's pictures through the tunnel, before and after the unit's gain.
PANEL_PICTURES = ("head-amp-panel-before.png", "head-amp-panel-after.png")
# The stereo channel's pictures, before and after its gain is turned on the console.
STEREO_PICTURES = ("head-amp-panel-stereo.png", "head-amp-panel-stereo-turned.png")
# The fader unit's strip of the stereo channel (the project's fourth channel), whose upper
# knob holds the channel's head-amp gain while the extended pane's head-amp slot is on; it
# is turned by STEREO_DETENTS.
STEREO_STRIP = 3
STEREO_DETENTS = 2
STEREO_TURN = """knob touch {strip} 0
knob turn {strip} 0 {detents}
wait 500
knob release {strip} 0
""".format(strip=STEREO_STRIP, detents=STEREO_DETENTS)
# The label pane of the Channel page's main tab, along the panel's foot: the slot of knob N
# lies 99 * (N - 1) right of knob 1's; knobs 4 to 7 hold the head amp's gain, trim, high-pass filter
# and phantom power. In each slot, the name's row and the value's row (its text and bar).
HEAD_AMP_KNOBS = range(4, 8)
SLOT_PITCH = 99
SLOT_NAME = (7, 420, 100, 434)
SLOT_VALUE = (7, 436, 100, 450)
# The section's names, drawn offscreen by the panel's tests with the same skin and font, for a
# channel whose head amps agree ("HA Gain") and one whose head amps differ ("HA Gain*").
GOLDEN = os.path.join(DEMO, "..", "extension", "panel", "tests", "golden")
AGREEING_NAMES = os.path.join(GOLDEN, "channel-main-head-amp-uniform.png")
DIFFERING_NAMES = os.path.join(GOLDEN, "channel-main-head-amp-mixed.png")
# The panel's text is drawn in the faces the pictures were made with.
PANEL_FONTS = os.path.join(DEMO, "..", "extension", "panel", "fonts.conf")
# How far a picture's name row may be from the golden one's: the mean difference of the grey
# levels, which antialiased edges keep small.
NAME_TOLERANCE = 6
# The RFB session the scene's client holds on the relay.
RFB_VERSION = b"RFB 003.008\n"
RFB_NO_SECURITY = 1
RFB_RAW = 0


# Where the stage box is played instead: its preamps are reached through a Dante receive
# channel subscribed to it, which needs the Dante simulators and root.
STAGE_BOX = ("the stage box (sim_stagebox) is played by demo/stage_scene.sh, where a simulated Dante card's"
             " receive channel subscribed to it publishes it (as root: an avahi-daemon of its own)")


def frame(command, unit, data):
    """A serial frame as hex text: the length of what follows, the command, the unit, the data
    and the bitwise NOT of the 8-bit sum of the bytes between the length and the checksum."""
    body = [command, unit] + list(data)
    return " ".join("%02X" % byte for byte in [len(body) + 1] + body + [~sum(body) & 0xFF])


def gain_write(gain, channel=0):
    return frame(GAIN_WRITE, HEAD_AMP, [channel, GAIN_TOP - gain])


def knob_shows(gain):
    """The host's record line of strip 0's upper knob showing the gain: the list of the serial
    gain runs from the top step down, and its text is the gain less the serial offset."""
    return r"^\S+ console device %s strip 0 knob 0 shows %d \"%d dB\"$" % (
        re.escape(DEVICE), GAIN_TOP - gain, gain - SERIAL_GAIN_OFFSET)


def knob_names(strip, name):
    """The host's record line of the strip's upper knob named name."""
    return r'^\S+ console device %s strip %d knob 0 display "%s" ' % (re.escape(DEVICE), strip, re.escape(name))


def slot_area(knob, row):
    left, top, right, bottom = row
    shift = SLOT_PITCH * (knob - 1)
    return (left + shift, top, right + shift, bottom)


def grey_distance(one, other):
    """The mean difference of the grey levels of two crops of the same size."""
    pairs = zip(one.convert("L").getdata(), other.convert("L").getdata())
    return sum(abs(a - b) for a, b in pairs) / (one.width * one.height)


class PanelViewer:
    """An RFB client that stays on the master unit's relay: the panel has one RFB session,
    which the relay gives to its first client alone, and gvnccapture leaves after one picture,
    so the pictures before and after a change are taken by this client in one session. It
    asks for the raw encoding in 32-bit true colour and takes whole frames."""

    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=STEP_TIMEOUT)
        version = self.read(len(RFB_VERSION))
        if version != RFB_VERSION:
            raise RuntimeError("the panel's server greeted with %r" % version)
        self.socket.sendall(RFB_VERSION)
        offered = self.read(self.read(1)[0])
        if not offered:
            # No security type: the server refuses the connection and says why.
            reason = self.read(struct.unpack(">I", self.read(4))[0])
            raise RuntimeError("the panel's relay refused the viewer: %s" % reason.decode(errors="replace"))
        if RFB_NO_SECURITY not in offered:
            raise RuntimeError("the panel's server offers no session without security (%r)" % offered)
        self.socket.sendall(bytes([RFB_NO_SECURITY]))
        if struct.unpack(">I", self.read(4))[0] != 0:
            raise RuntimeError("the panel's server refused the session")
        self.socket.sendall(b"\x01")  # shared
        self.width, self.height = struct.unpack(">HH", self.read(4))
        self.read(16)  # the server's pixel format, replaced below
        self.read(struct.unpack(">I", self.read(4))[0])  # the desktop's name
        # 32 bits a pixel, 24 of depth, little-endian true colour, red in bits 16-23.
        self.socket.sendall(struct.pack(">B3xBBBBHHHBBB3x", 0, 32, 24, 0, 1, 255, 255, 255, 16, 8, 0))
        self.socket.sendall(struct.pack(">BxHi", 2, 1, RFB_RAW))

    def read(self, count):
        data = b""
        while len(data) < count:
            more = self.socket.recv(count - len(data))
            if not more:
                raise RuntimeError("the panel's session ended")
            data += more
        return data

    def read_update(self, take=None):
        """Reads server messages until a framebuffer update came whole, handing each of its
        rectangles to take (x, y, width, height and its rows of pixels); the pixels it held."""
        while True:
            kind = self.read(1)[0]
            if kind == 1:  # colour map entries: none are used in true colour
                self.read(struct.unpack(">xHH", self.read(5))[1] * 6)
                continue
            if kind == 2:  # bell
                continue
            if kind == 3:  # cut text
                self.read(struct.unpack(">3xI", self.read(7))[0])
                continue
            if kind != 0:
                raise RuntimeError("the panel's server sent message %d" % kind)
            rectangles = struct.unpack(">xH", self.read(3))[0]
            covered = 0
            for _ in range(rectangles):
                x, y, width, height, encoding = struct.unpack(">HHHHi", self.read(12))
                if encoding != RFB_RAW:
                    raise RuntimeError("the panel's server sent encoding %d" % encoding)
                rows = [self.read(width * 4) for _ in range(height)]
                if take:
                    take(x, y, width, height, rows)
                covered += width * height
            return covered

    def picture(self, path):
        """The whole panel, asked for afresh, written to path as PNG; the image."""
        self.socket.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, self.width, self.height))
        frame = bytearray(self.width * self.height * 4)

        def take(x, y, width, height, rows):
            for row, pixels in enumerate(rows):
                at = ((y + row) * self.width + x) * 4
                frame[at:at + width * 4] = pixels

        covered = self.read_update(take)
        if covered < self.width * self.height:
            raise RuntimeError("the panel's server sent %d of the frame's pixels" % covered)
        image = Image.frombuffer("RGB", (self.width, self.height), bytes(frame), "raw", "BGRX", 0, 1)
        image.save(path)
        return image

    def close(self):
        self.socket.close()


def host_command(control, line):
    """Sends the line to studio-host's control socket at control; its reply line."""
    with socket.socket(socket.AF_UNIX) as connection:
        connection.settimeout(STEP_TIMEOUT)
        connection.connect(control)
        connection.sendall(line.encode() + b"\n")
        reply = b""
        while not reply.endswith(b"\n"):
            data = connection.recv(4096)
            if not data:
                break
            reply += data
    return reply.decode(errors="replace")


def settled_picture(viewer, path):
    """The viewer's picture of the whole panel once the next one, SETTLE_PAUSE later, is the
    same (the last one taken when none is within STEP_TIMEOUT), written to path."""
    image = viewer.picture(path)
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        time.sleep(golden_pictures.SETTLE_PAUSE)
        again = viewer.picture(path)
        if again.tobytes() == image.tobytes():
            return again
        image = again
    return image


def relay_picture(holder, path):
    """The panel's picture through the RFB client that holder keeps on the master unit's relay
    (holder.viewer, made at the first picture from the port in holder.relay_file), written to
    path; None, noted in holder.session's failures, when none of the panel's size came."""
    try:
        if not holder.viewer:
            port = relay_port(holder.relay_file)
            if port is None:
                holder.session.failures.append("the master unit's relay listening")
                return None
            holder.viewer = PanelViewer(port)
        image = settled_picture(holder.viewer, path)
    except (OSError, RuntimeError) as error:
        holder.session.failures.append("the panel's picture through the relay: %s" % error)
        return None
    if image.size != PANEL_SIZE:
        holder.session.failures.append("the panel picture is %d x %d" % image.size)
        return None
    return image


class Panel:
    """The master unit, joined to both unit sessions, the host's control socket, through which
    the host's user selects a channel, and the RFB client on the unit's relay."""

    def __init__(self, session, args, control):
        self.session = session
        self.args = args
        self.control = control
        self.trace = session.path("master.txt")
        self.relay_file = session.path("relay-port")
        self.commands = session.path("master.commands")
        os.mkfifo(self.commands)
        self.pipe = os.open(self.commands, os.O_RDWR)
        self.process = None
        self.viewer = None

    def join(self, address):
        """Announces the master unit to the remote-control and the monitor session and starts
        it; true once it joined both and the tunnel greeted it."""
        key = "%016x" % MASTER_KEY
        seen = os.path.getsize(self.session.wg_record)
        self.session.tell_workgroup(b"announce 0x%s %d\n" % (key.encode(), MASTER_ROLE))
        remote = self.session.expect("the host's answer to the master unit", self.session.wg_record,
                                     r"answer 1/9 result=0000 port=(\d+) key=" + key, STEP_TIMEOUT, seen)
        self.session.tell_workgroup(b"announce-monitor 0x%s %d\n" % (key.encode(), MASTER_ROLE))
        monitor = self.session.expect("the host's answer to the master unit's monitor announcement",
                                      self.session.wg_record, r"answer 16/3 result=0000 port=(\d+) key=" + key,
                                      STEP_TIMEOUT, seen)
        if not remote or not monitor:
            return False
        self.process = self.session.start(master_unit_command(self.args.masterunit, address, remote[1], monitor[1],
                                                              self.commands, self.trace, self.relay_file))
        return bool(self.session.expect("the master unit joined both sessions", self.trace,
                                        r"^\S+ sim\s+joined both sessions ")
                    and self.session.expect("the tunnel's greeting", self.trace,
                                            r'^\S+ host\s+framebuffer 12 bytes on port 3 "RFB 003\.008\\n"$'))

    def show_channel_page(self, name):
        """The host's user selects the channel, then the unit chooses display mode 2: the
        Channel page opens on its main tab with that channel."""
        if not self.select(name):
            return False
        os.write(self.pipe, b"display-mode 2\n")
        return bool(self.session.expect("the host reporting the page shown as display mode 2", self.trace,
                                        r"^\S+ host\s+display mode 2 on port \d+$"))

    def select(self, name):
        """The host's user selects the channel; noted when the host refused."""
        reply = self.command("select " + name)
        if reply != "ok\n":
            self.session.failures.append("the host selected %s: %s" % (name, reply.strip()))
            return False
        return True

    def command(self, line):
        return host_command(self.control, line)

    def capture(self, path):
        """The panel's picture through the relay, or None (noted) when none of the panel's size
        came."""
        return relay_picture(self, path)

    def check_head_amp_page(self, image, what, differ=False):
        """The Channel page's main tab, its knobs 4 to 7 named as the head amp's section: the
        gain "HA Gain*" when the channel's head amps differ, else "HA Gain"."""
        pixels = image.load()
        wrong = [(point, pixels[point]) for point, colour in CHANNEL_PROBES
                 if max(abs(a - b) for a, b in zip(pixels[point], colour)) > 8]
        if wrong:
            self.session.failures.append("%s: the Channel page's main tab at %s" % (what, wrong))
        agreeing = Image.open(AGREEING_NAMES).convert("RGB")
        differing = Image.open(DIFFERING_NAMES).convert("RGB")
        for knob in HEAD_AMP_KNOBS:
            area = slot_area(knob, SLOT_NAME)
            golden = differing if differ and knob == HEAD_AMP_KNOBS[0] else agreeing
            distance = grey_distance(image.crop(area), golden.crop(area))
            if distance > NAME_TOLERANCE:
                self.session.failures.append("%s: knob %d's head-amp name (%.1f from the golden's)"
                                             % (what, knob, distance))
        gain = slot_area(HEAD_AMP_KNOBS[0], SLOT_NAME)
        to_agreeing = grey_distance(image.crop(gain), agreeing.crop(gain))
        to_differing = grey_distance(image.crop(gain), differing.crop(gain))
        if differ and to_differing >= to_agreeing:
            self.session.failures.append("%s: knob 4 reads \"HA Gain*\", not \"HA Gain\"" % what)
        if not differ and to_agreeing >= to_differing:
            self.session.failures.append("%s: knob 4 reads \"HA Gain\", not \"HA Gain*\"" % what)

    def leave(self):
        """Ends the RFB session and the unit's commands, so that the unit leaves; noted when it
        did not end well."""
        self.close()
        if not self.process:
            return
        self.process.wait(timeout=STEP_TIMEOUT)
        if self.process.returncode != 0:
            self.session.failures.append("the master unit ran its commands (exit %d)" % self.process.returncode)

    def close(self):
        if self.viewer:
            self.viewer.close()
            self.viewer = None
        if self.pipe >= 0:
            os.close(self.pipe)
            self.pipe = -1


def panel_before_and_after(session, args, amp, amp_record, panel, address, unit_pipe):
    """The master unit's panel on the Channel page of the input channel, taken before and after
    the unit reports PANEL_GAIN; the gain's value row must change, its name stay."""
    if not panel.join(address) or not panel.show_channel_page(INPUT_CHANNEL):
        return
    # The panel cross-fades from the page it started on; the fade is over before the picture.
    time.sleep(0.5)
    paths = [os.path.join(args.out, name) for name in PANEL_PICTURES]
    before = panel.capture(paths[0])
    if not before:
        return
    panel.check_head_amp_page(before, "before the unit's gain")
    shown = os.path.getsize(session.host_out)
    amp.stdin.write(b"change %d 0 0 %d\n" % (HEAD_AMP, GAIN_TOP - PANEL_GAIN))
    amp.stdin.flush()
    if not session.expect("the console following the unit's gain step %d" % PANEL_GAIN, session.host_out,
                          knob_shows(PANEL_GAIN), STEP_TIMEOUT, shown):
        return
    # The panel's next idle pass redraws the cell.
    time.sleep(0.5)
    after = panel.capture(paths[1])
    if not after:
        return
    panel.check_head_amp_page(after, "after the unit's gain")
    value = slot_area(HEAD_AMP_KNOBS[0], SLOT_VALUE)
    if before.crop(value).tobytes() == after.crop(value).tobytes():
        session.failures.append("knob 4's gain value changed on the panel")
        return
    print("master unit: the Channel page of %s, knobs 4 to 7 the head amp's section; knob 4 (\"HA Gain\") went"
          " from %d to %d dB with the unit's gain step %d; pictures %s" % (
              INPUT_CHANNEL, UNIT_TURNED_GAIN - SERIAL_GAIN_OFFSET, PANEL_GAIN - SERIAL_GAIN_OFFSET, PANEL_GAIN,
              " and ".join(paths)))
    stereo_channel(session, args, panel, amp_record, unit_pipe)
    panel.leave()


def gain_writes(amp_record, after):
    """The gain writes sim_headamp took beyond offset after, as (channel, frame) pairs."""
    text = open(amp_record, errors="replace").read()[after:]
    return [(int(match[2], 16), match[1]) for match in
            re.finditer(r"^rx (05 20 %02X ([0-9A-F]{2}) [0-9A-F]{2} [0-9A-F]{2})$" % HEAD_AMP, text, re.MULTILINE)]


def stereo_channel(session, args, panel, amp_record, unit_pipe):
    """The stereo channel on the Channel page: its head amps, the unit's channels 0 and 1, stand
    at PANEL_GAIN and UNIT_GAIN, so knob 4 reads "HA Gain*". The channel's head-amp gain, turned
    on the fader unit's strip, writes one gain to both (one frame each at sim_headamp), and once
    the module has announced the new gains knob 4 reads "HA Gain"."""
    if not panel.select(STEREO_CHANNEL):
        return
    time.sleep(0.5)
    paths = [os.path.join(args.out, name) for name in STEREO_PICTURES]
    before = panel.capture(paths[0])
    if not before:
        return
    panel.check_head_amp_page(before, "the stereo channel", differ=True)
    seen = os.path.getsize(amp_record)
    shown = os.path.getsize(session.host_out)
    os.write(unit_pipe, STEREO_TURN.encode())
    both = r"^rx 05 20 %02X 00 .*\n(?s:.*)^rx 05 20 %02X 01 " % (HEAD_AMP, HEAD_AMP)
    if not session.expect("gain writes of unit %d's channels 0 and 1 at sim_headamp from strip %d's knob"
                          % (HEAD_AMP, STEREO_STRIP), amp_record, both, STEP_TIMEOUT, seen):
        return
    writes = gain_writes(amp_record, seen)
    gain = GAIN_TOP - int(writes[0][1].split()[4], 16)
    if writes != [(channel, gain_write(gain, channel)) for channel in (0, 1)] or gain in (PANEL_GAIN, UNIT_GAIN):
        session.failures.append("one new gain written to both head amps, each once (got %s)"
                                % [frame for _, frame in writes])
        return
    # The module announces the gains it wrote; the strip's knob, too, then shows the head amps
    # agreeing.
    if not session.expect("strip %d's knob showing the stereo channel's head amps agreeing" % STEREO_STRIP,
                          session.host_out, knob_names(STEREO_STRIP, "HA GAIN"), STEP_TIMEOUT, shown):
        return
    time.sleep(0.5)
    after = panel.capture(paths[1])
    if not after:
        return
    panel.check_head_amp_page(after, "the stereo channel after the strip's gain", differ=False)
    value = slot_area(HEAD_AMP_KNOBS[0], SLOT_VALUE)
    if before.crop(value).tobytes() == after.crop(value).tobytes():
        session.failures.append("knob 4's gain value changed on the panel")
    if gain_writes(amp_record, seen) != writes:
        session.failures.append("no further gain write after the announcement (got %s)"
                                % [frame for _, frame in gain_writes(amp_record, seen)])
    print("master unit: the Channel page of %s, fed by the unit's channels 0 and 1 at gain steps %d and %d: knob 4"
          " read \"HA Gain*\"; strip %d's upper knob, turned by %d, wrote gain step %d to both (%s), and after the"
          " module's announcement knob 4 reads \"HA Gain\" at %d dB; pictures %s" % (
              STEREO_CHANNEL, PANEL_GAIN, UNIT_GAIN, STEREO_STRIP, STEREO_DETENTS, gain,
              ", ".join(frame for _, frame in writes), gain - SERIAL_GAIN_OFFSET, " and ".join(paths)))


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "gainbridge", "wgsim", "faderunit", "headamp", "masterunit"):
        parser.add_argument("--" + program, required=True)
    parser.add_argument("--out", required=True, help="folder for the panel's pictures")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    assert gain_write(CODEC_WRITE[0], CODEC_WRITE[1]) == CODEC_WRITE[2], "the frames are the serial codec's"
    session = VethSession("head-amp-knob-")
    unit_record = session.path("unit.txt")
    unit_commands = session.path("unit.commands")
    os.mkfifo(unit_commands)
    unit_pipe = os.open(unit_commands, os.O_RDWR)
    amp_record = session.path("headamp.txt")
    control = session.path("control")
    panel = Panel(session, args, control)
    project = session.path("head-amp.project")
    with open(project, "w") as text:
        text.write(PROJECT)
    try:
        amp = subprocess.Popen([args.headamp, "--unit", str(HEAD_AMP)], stdin=subprocess.PIPE,
                               stdout=open(amp_record, "w"))
        session.processes.append(amp)
        ready = session.expect("sim_headamp's pseudo-terminal", amp_record, r"^ready (\S+)$")
        if not ready:
            return session.finish()
        config = session.path("config")
        settings = os.path.join(config, "quillmark", "VORDA PRAM Extension_64")
        os.makedirs(settings)
        with open(os.path.join(settings, "Setup.xml"), "w") as setup:
            setup.write(SETUP.format(port=ready[1], unit=HEAD_AMP))
        os.environ["XDG_CONFIG_HOME"] = config
        os.environ["FONTCONFIG_FILE"] = PANEL_FONTS
        session.start_host_and_workgroup(
            args, ("--control", control, "--project", project, "--audio-driver", DRIVER, args.gainbridge))
        if not session.expect("the module's reads of unit %d" % HEAD_AMP, amp_record,
                              r"^rx %s$" % re.escape(LAST_READ)):
            return session.finish()
        print("sim_headamp: the head-amp module found, started and read unit %d (gain step %d, %d dB, on its"
              " eight channels)" % (HEAD_AMP, UNIT_GAIN, UNIT_GAIN - SERIAL_GAIN_OFFSET))
        session.tell_workgroup(b"await answer 1/1\nannounce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        address, port = session.joined()
        seen = os.path.getsize(amp_record)
        os.write(unit_pipe, PANE_COMMANDS.encode())
        session.start([args.faderunit, "--daw", address, "--daw-port", port, "--commands", unit_commands,
                       "--record", unit_record])
        write = session.expect("a gain write of unit %d's channel 0 at sim_headamp" % HEAD_AMP, amp_record,
                               r"^rx (05 20 01 00 [0-9A-F]{2} [0-9A-F]{2})$", STEP_TIMEOUT, seen)
        if not write:
            return session.finish()
        gain = GAIN_TOP - int(write[1].split()[4], 16)
        if write[1] != gain_write(gain) or gain == UNIT_GAIN:
            session.failures.append("a changed gain in the codec's frame (got %s)" % write[1])
        elif session.expect("strip 0's upper knob showing gain step %d" % gain, session.host_out, knob_shows(gain)):
            print("console -> unit: strip 0's upper knob (HA GAIN) turned from %d to %d dB (gain step %d -> %d);"
                  " sim_headamp took the write %s" % (UNIT_GAIN - SERIAL_GAIN_OFFSET, gain - SERIAL_GAIN_OFFSET,
                                                       UNIT_GAIN, gain, write[1]))
        shown = os.path.getsize(session.host_out)
        report = frame(GAIN_REPLY, HEAD_AMP, [0, GAIN_TOP - UNIT_TURNED_GAIN])
        amp.stdin.write(b"change %d 0 0 %d\n" % (HEAD_AMP, GAIN_TOP - UNIT_TURNED_GAIN))
        amp.stdin.flush()
        followed = session.expect("strip 0's upper knob following the unit's gain step %d" % UNIT_TURNED_GAIN,
                                  session.host_out, knob_shows(UNIT_TURNED_GAIN), STEP_TIMEOUT, shown)
        if followed:
            print("unit -> console: sim_headamp reported gain step %d (%s); strip 0's upper knob shows %d dB"
                  % (UNIT_TURNED_GAIN, report, UNIT_TURNED_GAIN - SERIAL_GAIN_OFFSET))
            panel_before_and_after(session, args, amp, amp_record, panel, address, unit_pipe)
        os.write(unit_pipe, AFTER_UNIT_CHANGE.encode())
        os.close(unit_pipe)
        unit_pipe = -1
        fader = session.processes[-1]
        fader.wait(timeout=STEP_TIMEOUT)
        if fader.returncode != 0:
            session.failures.append("the simulated unit ran its commands (exit %d)" % fader.returncode)
        taken = [name for name in PANEL_PICTURES + STEREO_PICTURES if os.path.exists(os.path.join(args.out, name))]
        if taken:
            print("pictures in %s: %s" % (args.out, ", ".join(taken)))
        print(STAGE_BOX)
    finally:
        if unit_pipe >= 0:
            os.close(unit_pipe)
        panel.close()
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
