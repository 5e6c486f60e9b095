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
head amp itself reports another gain, and the knob in the console's window must follow it. The
stage box is not played (STAGE_BOX says why). Exits 0 when all of that was seen.
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import STEP_TIMEOUT, VethSession  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
HEAD_AMP = 1
# The network-audio driver, with which the console takes the serial head amps.
DRIVER = "Dante Virtual Soundcard"
PROJECT = """ports audio; count 8; input
channel Vox; colour E53935; input 0
channel Guitar; colour 1E88E5; input 1
"""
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


# What keeps the stage box out of this scene.
STAGE_BOX = ("the stage box (sim_stagebox) is not played: the console reaches a stage box's preamps only"
             " through Dante receive channels subscribed to it, which the simulated Dante devices do not"
             " make yet, and the Dante module's scene needs root (an avahi-daemon of its own)")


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


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "gainbridge", "wgsim", "faderunit", "headamp"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    assert gain_write(CODEC_WRITE[0], CODEC_WRITE[1]) == CODEC_WRITE[2], "the frames are the serial codec's"
    session = VethSession("head-amp-knob-")
    unit_record = session.path("unit.txt")
    unit_commands = session.path("unit.commands")
    os.mkfifo(unit_commands)
    unit_pipe = os.open(unit_commands, os.O_RDWR)
    amp_record = session.path("headamp.txt")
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
        session.start_host_and_workgroup(
            args, ("--project", project, "--audio-driver", DRIVER, args.gainbridge))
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
        os.write(unit_pipe, AFTER_UNIT_CHANGE.encode())
        os.close(unit_pipe)
        unit_pipe = -1
        fader = session.processes[-1]
        fader.wait(timeout=STEP_TIMEOUT)
        if fader.returncode != 0:
            session.failures.append("the simulated unit ran its commands (exit %d)" % fader.returncode)
        print(STAGE_BOX)
    finally:
        if unit_pipe >= 0:
            os.close(unit_pipe)
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
