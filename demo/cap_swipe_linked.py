#!/usr/bin/python3
"""One swipe along the first of three linked fader units' cap sliders scrolls all three banks.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's project
of 48 channels with 16 more, so that three units of 16 strips do not show them all; the
simulated workgroup program announces three fader units, which join one after the other.
Each unit presses its isolate key, which links it with the others: the host then shows
channels 1-16, 17-32 and 33-48 on the three units, and once it records that and the
displays have settled, every unit writes the sheet of its displays. Then unit 0 flicks a finger from the right of its slider
to its left, and the linked banks coast on together until the last unit shows the last
channel (49-64, the others 17-32 and 33-48); once the host records that and the displays
have settled, every unit writes its sheet again. The channels each unit shows (as the host records them) must be
those before and after, every unit's sheets must differ, every unit's first strip must have
been sent a new picture after the swipe, and, with --golden, every sheet must match its
golden picture within a tolerance. Exits 0 when all of that was seen.
"""

import argparse
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
import golden_pictures  # noqa: E402
from veth_session import (POLL_PERIOD, REMOTE_ANSWER, STEP_TIMEOUT, UNIT_JOINED, CommandPipe,  # noqa: E402
                          VethSession, fader_unit_command, wait_for)

UNIT_KEY = 0x0011223344550030
FIRST_ROLE = 64
UNITS = 3
PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "project.studio")
EXTRA_CHANNELS = 16
# The finger goes from pad 40 to pad 10 in ten items 20 ms apart, and is lifted: a flick.
SWIPE = "capswipe 1000 400 100 10 20"
SWIPE_SEEN = r"^\S+ unit  capslider time 1180 "
# The isolate key (area 8, element 0) in its linked position.
LINK = "switch 8 0 1"
# The host's management session, with the host's address.
MANAGEMENT = r"connected (\S+) port="
# The channels each unit shows (first, last), before and after the swipe.
SHOWN_BEFORE = [(1, 16), (17, 32), (33, 48)]
SHOWN_AFTER = [(17, 32), (33, 48), (49, 64)]
# Linking re-applies every unit's pane, which rebinds all strips of the linked units: in a
# debugging build that takes the host many seconds, and the swipe waits behind it.
SETTLE_TIMEOUT = STEP_TIMEOUT * 3
# How long no display may arrive for the displays to count as settled, in seconds: longer
# than the slider's idle time (2 s), after which a coast that the end of the channel list
# held back draws the displays without their slide.
QUIET = 3.0


def write_project(path):
    """The demonstration's project with EXTRA_CHANNELS more channels."""
    with open(path, "w") as project:
        project.write(open(PROJECT).read())
        for number in range(EXTRA_CHANNELS):
            project.write("channel Extra %d; colour 607D8B; volume -20; meter 0.5\n" % (number + 1))


def shown(host_out):
    """The channels (first, last) each unit's console device shows last, by the host's record."""
    text = open(host_out, errors="replace").read()
    ranges = []
    for index in range(UNITS):
        found = re.findall(r"console device VORDA Sumdeck-%d shows channels (\d+) to (\d+)$" % (index + 1), text,
                           re.MULTILINE)
        ranges.append(tuple(int(number) for number in found[-1]) if found else None)
    return ranges


def await_shown(session, expected):
    """Whether the host came to show the expected channels within SETTLE_TIMEOUT."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    while time.monotonic() < deadline:
        if shown(session.host_out) == expected:
            return True
        time.sleep(POLL_PERIOD)
    session.failures.append("the units showing channels %s (last seen: %s)" % (expected, shown(session.host_out)))
    return False


def await_displays_settled(records):
    """Waits until no unit was sent a display picture for QUIET seconds, within SETTLE_TIMEOUT."""
    deadline = time.monotonic() + SETTLE_TIMEOUT
    counts = None
    since = time.monotonic()
    while time.monotonic() < deadline:
        now = [len(re.findall(r"^\S+ host  picture strip ", open(record, errors="replace").read(), re.MULTILINE))
               for record in records]
        if now != counts:
            counts = now
            since = time.monotonic()
        elif time.monotonic() - since >= QUIET:
            return
        time.sleep(QUIET / 10)


def check(records, pictures, golden):
    """What was not seen, in words."""
    missing = []
    for index, record in enumerate(records):
        text = open(record, errors="replace").read()
        before = re.search(r"^\S+ sim   wrote \S+sheet-before\.png$", text, re.MULTILINE)
        if not before or not re.search(r"^\S+ host  picture strip 0 ", text[before.end():], re.MULTILINE):
            missing.append("unit %d's strip 0 sent a new picture after the swipe" % index)
        sheets = [os.path.join(pictures, "unit%d-sheet-%s.png" % (index, name)) for name in ("before", "after")]
        if not all(os.path.exists(sheet) for sheet in sheets):
            missing.append("unit %d's sheets before and after the swipe (%s)" % (index, sheets))
            continue
        if open(sheets[0], "rb").read() == open(sheets[1], "rb").read():
            missing.append("unit %d's displays changed by the swipe (the sheets are the same)" % index)
        for sheet in sheets if golden else []:
            mismatch = golden_pictures.renewed_mismatch(
                sheet, os.path.join(golden, "cap-swipe-linked-" + os.path.basename(sheet)), golden_pictures.GREY)
            if mismatch:
                missing.append(mismatch)
    if not missing:
        print("the swipe on unit 0 scrolled the banks of all %d units (sheets in %s)" % (len(records), pictures))
    return missing


def join_units(session, args, pictures):
    """Announces the units one after the other and starts each simulated unit; their pipes."""
    management = wait_for(session.wg_record, MANAGEMENT, STEP_TIMEOUT)
    if not management:
        raise RuntimeError("the workgroup program saw no management session")
    pipes = []
    for index in range(UNITS):
        key = UNIT_KEY + (index << 24)
        session.tell_workgroup(b"announce 0x%016x %d\n" % (key, FIRST_ROLE + index))
        answer = wait_for(session.wg_record, REMOTE_ANSWER % key, STEP_TIMEOUT)
        if not answer:
            raise RuntimeError("the host answered no announcement of unit %d" % index)
        pipe = CommandPipe(session.path("unit%d.commands" % index))
        record = session.path("unit%d.txt" % index)
        session.start(fader_unit_command(args.faderunit, management[1], answer[1], index, pipe.path, record,
                                         "--pictures", pictures))
        pipes.append(pipe)
        if not wait_for(record, UNIT_JOINED, STEP_TIMEOUT):
            raise RuntimeError("unit %d did not join" % index)
    return pipes


def write_sheets(session, pipes, name):
    """Every unit writes its sheet NAME; False when one was not written."""
    records = [session.path("unit%d.txt" % index) for index in range(len(pipes))]
    for pipe in pipes:
        pipe.send("sheet " + name)
    for index, record in enumerate(records):
        if not wait_for(record, r"wrote \S+sheet-%s\.png" % name, STEP_TIMEOUT):
            session.failures.append("unit %d's sheet %s the swipe" % (index, name))
            return False
    return True


def play(session, pipes):
    """The links, the sheets before, the swipe, the sheets after; False when a step was not seen."""
    records = [session.path("unit%d.txt" % index) for index in range(len(pipes))]
    for pipe in pipes:
        pipe.send("await picture 15", LINK)
    if not await_shown(session, SHOWN_BEFORE):
        return False
    await_displays_settled(records)
    print("linked, the units show channels %s" % shown(session.host_out))
    if not write_sheets(session, pipes, "before"):
        return False
    pipes[0].send(SWIPE)
    if not session.expect("the swipe's items sent by unit 0", records[0], SWIPE_SEEN):
        return False
    if not await_shown(session, SHOWN_AFTER):
        return False
    await_displays_settled(records)
    print("after the swipe the units show channels %s" % shown(session.host_out))
    return write_sheets(session, pipes, "after")


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "faderunit"):
        parser.add_argument("--" + program, required=True)
    parser.add_argument("--pictures", help="where the sheets go (default: the session's folder)")
    parser.add_argument("--golden", help="the folder of the golden sheets to compare with")
    args = parser.parse_args()
    session = VethSession("cap-swipe-linked-")
    pictures = args.pictures or session.path("pictures")
    os.makedirs(pictures, exist_ok=True)
    project = session.path("project.studio")
    write_project(project)
    pipes = []
    try:
        session.start_host_and_workgroup(args, ("--project", project))
        session.tell_workgroup(b"await answer 1/1\n")
        pipes = join_units(session, args, pictures)
        if play(session, pipes):
            for pipe in pipes:
                pipe.close()
            pipes = []
            for process in session.processes[2:]:
                process.wait(timeout=STEP_TIMEOUT)
            records = [session.path("unit%d.txt" % index) for index in range(UNITS)]
            session.failures += check(records, pictures, args.golden)
    finally:
        for pipe in pipes:
            pipe.close()
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
