#!/usr/bin/python3
"""A swipe along the simulated fader unit's cap slider scrolls its bank.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's project
of 48 channels; the simulated workgroup program announces one fader unit, and the unit
joins. Once the strips show the first bank the unit writes the sheet of its displays, flicks
a finger from the right of the slider to its left, and writes the sheet again once the bank
has coasted (to the project's last bank, channels 33 to 48). The swipe must move the bank,
so that strip 0 shows another channel: the two sheets must differ, and the first strip's
display must have been sent again after the swipe. Exits 0 when all of that was seen.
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
PROJECT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "project.studio")
# The finger goes from pad 40 to pad 10 in ten items 20 ms apart, and is lifted: a flick.
UNIT_COMMANDS = """await picture 15
wait 500
sheet before
capswipe 1000 400 100 10 20
wait 1500
sheet after
"""


def check(unit_text, pictures):
    """What was not seen, in words."""
    missing = []
    swipe = re.search(r"^\S+ unit  capslider time 1180 ", unit_text, re.MULTILINE)
    if not swipe:
        return ["the swipe's items sent by the simulator"]
    if not re.search(r"^\S+ host  picture strip 0 ", unit_text[swipe.end():], re.MULTILINE):
        missing.append("strip 0's display sent again after the swipe")
    sheets = [os.path.join(pictures, "unit0-sheet-%s.png" % name) for name in ("before", "after")]
    if not all(os.path.exists(sheet) for sheet in sheets):
        missing.append("the sheets before and after the swipe written (%s)" % sheets)
    elif open(sheets[0], "rb").read() == open(sheets[1], "rb").read():
        missing.append("the displays changed by the swipe (the sheets are the same)")
    else:
        print("the swipe scrolled the bank: %s and %s differ" % tuple(sheets))
    return missing


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "faderunit"):
        parser.add_argument("--" + program, required=True)
    parser.add_argument("--pictures", help="where the sheets go (default: the session's folder)")
    args = parser.parse_args()
    session = VethSession("cap-swipe-")
    pictures = args.pictures or session.path("pictures")
    os.makedirs(pictures, exist_ok=True)
    unit_record = session.path("unit.txt")
    unit_commands = session.path("unit.commands")
    with open(unit_commands, "w") as commands:
        commands.write(UNIT_COMMANDS)
    try:
        session.start_host_and_workgroup(args, ("--project", PROJECT))
        session.tell_workgroup(b"await answer 1/1\nannounce %s %d\n" % (UNIT_KEY.encode(), ROLE))
        address, port = session.joined()
        unit = subprocess.run([args.faderunit, "--daw", address, "--daw-port", port, "--commands", unit_commands,
                               "--record", unit_record, "--pictures", pictures], timeout=STEP_TIMEOUT * 2)
        if unit.returncode != 0:
            session.failures.append("the simulated unit ran its commands (exit %d)" % unit.returncode)
        session.failures += check(open(unit_record, errors="replace").read(), pictures)
    finally:
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
