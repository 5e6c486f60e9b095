#!/usr/bin/python3
"""The keypad popup's set page and the Channel page's insert tab with its plug-in chooser, on the
master unit's panel through its relay.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension, its control socket and a project
with the channel "Kick" of three insert slots (the first holding the host's tape echo) and an
active marker track; the simulated master unit joins both unit sessions, and the scene's own
RFB client holds the panel's session on the unit's relay. "5 Return" on the keypad locates the
host to bar 5 (8 s). A tap of the set key (area 12, element 26) opens the keypad popup on its
set page (the unit is told the set page is open); the locate keys '<' and '>' (the navigation
area's elements 7 and 8) pressed together run the host's "Locators to Selection" and close
it. The set key again, and '>' alone sets the right locator to the position and closes the
popup. The set key once more, then "." turns the cycle-marker toggle on and "1 2" types the marker number: the set
page shows the cycle marker row with the locators at 0 s and 8 s and the number 12. Return
adds cycle marker 12 from 0 s to 8 s in the host (its record) and closes the popup. Then the
host's user selects the Kick, the unit chooses display mode 2 and the scene's viewer taps the
Channel page's Insert tab: the insert tab lists the Kick's slots. A tap on the first slot's
plug-in opens the two-column plug-in chooser on the tape echo inside "Delay"; a tap on
"Ping Pong" beside it sets the slot's "effectType" inside the host's "askDiscardPlugin" 0/1
bracket. gvnccapture takes the set page, the insert tab and the chooser, each the scenes'
golden picture of it (demo/golden). Exits 0 when all of that was seen.
"""

import os
import sys
import time

from head_amp_knob import host_command
from keypad_session import FADE, STEP_TIMEOUT, run_scene

PROJECT = """channel Kick; colour E53935; inserts 3
channel Snare; colour 1E88E5
track Song; kind marker
marker Song; position 4; id 1; name Intro
active Song
length 60
"""
PICTURES = ("set-insert-before.png", "set-page.png", "insert-page.png", "insert-chooser.png")
# The keypad's set key and the navigation area's right locate key, switch items of the unit.
SET_KEY = "12 26"
LEFT_LOCATE_KEY = "11 7"
RIGHT_LOCATE_KEY = "11 8"
# Bar 5 at the project's 120 quarter notes a minute in 4/4.
LOCATED = r"8\.000 -> 8\.000"
CYCLE_MARKER = r"marker add range 12 at 0 to 8"
# The Channel page's Insert tab button, the first slot's plug-in pulldown and, in the chooser
# that opens on "Delay" / "Tape Echo", the second column's "Ping Pong" below it.
INSERT_TAB_BUTTON = (649, 21)
FIRST_PLUGIN_BUTTON = (156, 106)
PING_PONG = (540, 142)
SLOT_TYPE = "Mixer/Kick/Inserts/Slot/effectType"
ASK_DISCARD = "Mixer/askDiscardPlugin"
# The set page reports the popup open as flag 2, in the keypad mode it came from.
SET_PAGE_OPEN = 2


def tap_key(master, key):
    master.pipe.send("switch %s 1" % key, "wait 100", "switch %s 0" % key)


def set_page(session, master, action):
    """Taps the set key and waits for the set page to open; action() then acts on it, and the
    popup must close. False (noted) when a step was not seen."""
    seen = os.path.getsize(master.trace)
    tap_key(master, SET_KEY)
    if not master.popup_reported(SET_PAGE_OPEN, seen, "open on its set page"):
        return False
    time.sleep(FADE)
    seen = os.path.getsize(master.trace)
    if not action():
        return False
    return master.popup_reported(0, seen, "closed")


def locators_to_selection(session, master):
    def press_both():
        seen = os.path.getsize(session.host_out)
        master.pipe.send("switch %s 1" % LEFT_LOCATE_KEY, "switch %s 1" % RIGHT_LOCATE_KEY, "wait 100",
                         "switch %s 0" % RIGHT_LOCATE_KEY, "switch %s 0" % LEFT_LOCATE_KEY)
        return bool(session.expect("the host running Locators to Selection", session.host_out,
                                   r"^\S+ command run Transport/Locators to Selection$", STEP_TIMEOUT, seen))

    if not set_page(session, master, press_both):
        return False
    print("keys < and > together: the host ran Locators to Selection, the popup closed")
    return True


def right_locator(session, master):
    def press():
        tap_key(master, RIGHT_LOCATE_KEY)
        return True

    if not set_page(session, master, press):
        return False
    print("key >: the right locator set to the position, the popup closed")
    return True


def cycle_marker(session, master):
    def store():
        if master.type_keys(". 1 2") is None:
            return False
        time.sleep(FADE)
        master.capture(PICTURES[1], PICTURES[1])
        seen = os.path.getsize(session.host_out)
        return (master.type_keys("Return") is not None
                and bool(session.expect("the host adding cycle marker 12", session.host_out,
                                        r"^\S+ %s$" % CYCLE_MARKER, STEP_TIMEOUT, seen)))

    if not set_page(session, master, store):
        return False
    print("keys . 1 2 Return: the host added cycle marker 12 from 0 s to 8 s, the popup closed")
    return True


def insert_page(session, master):
    """The Kick's insert tab and its plug-in chooser, and a plug-in chosen in it."""
    reply = host_command(session.path("control"), "select Kick")
    if reply != "ok\n":
        session.failures.append("the host selected the Kick: %s" % reply.strip())
        return
    seen = os.path.getsize(master.trace)
    master.pipe.send("display-mode 2")
    if not session.expect("the host reporting the Channel page", master.trace,
                          r"^\S+ host\s+display mode 2 on port \d+$", STEP_TIMEOUT, seen):
        return
    time.sleep(FADE)
    master.tap(INSERT_TAB_BUTTON)
    if not master.capture(PICTURES[2], PICTURES[2]):
        return
    master.tap(FIRST_PLUGIN_BUTTON)
    if not master.capture(PICTURES[3], PICTURES[3]):
        return
    seen = os.path.getsize(session.host_out)
    master.tap(PING_PONG)
    for what, record in (("askDiscardPlugin off", "%s = Off" % ASK_DISCARD),
                         ("the slot's effect type set to Ping Pong", "%s = Ping Pong" % SLOT_TYPE),
                         ("askDiscardPlugin on again", "%s = On" % ASK_DISCARD)):
        found = session.expect(what, session.host_out, r"^\S+ value %s$" % record, STEP_TIMEOUT, seen)
        if not found:
            return
        seen = found.end()
    print("the insert tab's chooser: Ping Pong chosen for the first slot")


def play(session, master, args):
    if not master.join() or not master.picture(PICTURES[0]):
        return
    located = master.key_entry("5", "Return", "the host located to bar 5", "transport locate %s" % LOCATED)
    if located is None or not master.popup_reported(0, located, "closed"):
        return
    print("keys 5 Return: the host's transport located to bar 5")
    time.sleep(FADE)
    if not locators_to_selection(session, master):
        return
    time.sleep(FADE)
    if not right_locator(session, master):
        return
    time.sleep(FADE)
    if not cycle_marker(session, master):
        return
    time.sleep(FADE)
    insert_page(session, master)


if __name__ == "__main__":
    sys.exit(run_scene("set-insert", PROJECT, PICTURES, play, control=True))
