#!/usr/bin/python3
"""The pane keys of a fader unit, pressed through the simulated unit.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and the demonstration's mixer;
the simulated workgroup program announces one fader unit, and the unit joins. Its keys
of the channel view (an agent, a memory held and tapped), the master pane (an arrow) and the
control room (reset meters) must reach the host's console device and command table, its
Shift key must go down and up on the computer's keyboard (the unit's modifier value), and the
lit keys must send their LEDs to the unit. Exits 0 when all of that was seen.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import VethSession, program_paths  # noqa: E402

UNIT_KEY = "0x0011223344550030"
ROLE = 64
DEVICE = "console device VORDA Sumdeck-1 "
# Channel view 4: agent "ShowUsed" 10 pressed twice, memory 2 tapped; master pane 5: arrow
# 3 (console button 12); control room 3: reset meters 5; modifiers 8: Shift 3.
UNIT_COMMANDS = """await picture 15
switch 4 10 1
switch 4 10 0
wait 200
switch 4 10 1
switch 4 10 0
switch 4 2 1
switch 4 2 0
switch 5 3 1
switch 5 3 0
switch 3 5 1
await led 3 5
switch 3 5 0
switch 8 3 1
await led 8 3
switch 8 3 0
wait 500
"""


def check(host_text, unit_text):
    """What was not seen, in words."""
    missing = []
    device_events = re.findall(r"^\S+ %s(.+)$" % re.escape(DEVICE), host_text, re.MULTILINE)
    wanted = ["agent ShowUsed", "agent ShowAll", "memory 2 recall", "button 12 press", "button 12 release"]
    position = 0
    for event in device_events:
        if position < len(wanted) and event == wanted[position]:
            position += 1
    if position < len(wanted):
        missing.append("the console device's calls %s in order (got %s)" % (wanted, device_events))
    else:
        print("the console device was told: %s" % ", ".join(wanted))
    if not re.search(r"^\S+ command run Mixer/Meters: Reset$", host_text, re.MULTILINE):
        missing.append("the reset-meters key running \"Mixer\" / \"Meters: Reset\"")
    for area, led in ((3, 5), (8, 3)):
        if not re.search(r"^\S+ host  led area %d .*led %d -> " % (area, led), unit_text, re.MULTILINE):
            missing.append("the LED %d of area %d sent to the unit" % (led, area))
    return missing


def main():
    args = program_paths()
    session = VethSession("pane-keys-")
    try:
        session.start_host_and_workgroup(args)
        address, port = session.announce_unit(UNIT_KEY, ROLE)
        unit_text = session.run_unit(args.faderunit, address, port, UNIT_COMMANDS)
        session.failures += check(session.host_text(), unit_text)
    finally:
        session.stop()
    return session.finish(show_host=False)


if __name__ == "__main__":
    sys.exit(main())
