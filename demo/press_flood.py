#!/usr/bin/python3
"""A flood of presses through the master unit's relay, then page changes.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes, with the
keypad scenes' parties (keypad_session.py). The unit shows the Channel page (--page; 0 keeps the
host's own); one viewer of the relay sends pointer events as fast as it can for --flood seconds,
button 1 changing every 16 events, on the page's Mute button or, with --spread, all over the
panel; then a release and a small update request, and it leaves. Once the relay has passed on
all of it and the tunnel is quiet (or has not fallen quiet within 30 s), gvnccapture takes the
panel and the unit changes its display mode --changes times: each time the host's picture of
the new page must reach the unit's tunnel within --within seconds of the host's report of the
mode. Every one of the flood's items goes through the unit's link, whose item numbers wrap
many times. Prints each time; exits 0 when every page came in time.
"""

import argparse
import os
import re
import socket
import struct
import sys
import time

from keypad_session import FADE, STEP_TIMEOUT, run_scene
from veth_session import PARTY_CHECK, wait_for
from head_amp_knob import PanelViewer
from panel_viewers import TunnelData, tunnel_quiet
import golden_pictures

PROJECT = """channel Vox; colour E53935
channel Guitar; colour 1E88E5
"""
CHANNEL_MODE = 2
# The pages the unit changes to after the flood, in turn: control room, then Channel.
MODES = (4, CHANNEL_MODE)
# Button 1 changes every this many pointer events, as a hand on a touch panel would not.
EVENTS_PER_CHANGE = 16
# The events of one send: a change of the button and the motions after it.
EVENTS_PER_SEND = 256
# Where the flood points: the Channel page's Mute button, whose picture changes with each press.
FLOOD_POINT = (650, 106)
# After the flood the host takes what waits in the tunnel before the page change: the scene
# waits until no framebuffer data came for this long.
SETTLED = 1.0
TIME = r"^(\d+\.\d+) "
# The relay's line for the flooding viewer's end.
LEFT = r"^\S+ relay\s+viewer \d+ left$"
# How long the relay's end of the flood and each page after it are waited for: a page later
# than --within is timed, and a tunnel that froze sends none.
BACKLOG_WAIT = 2 * STEP_TIMEOUT
# The panel as the flood left it, in --out.
AFTER_FLOOD = "after-flood.png"


def flood_events(points):
    """One send's worth of pointer events for each point: button 1 down for 16 events, then up
    for 16, moving meanwhile."""
    events = bytearray()
    for point in points:
        for index in range(EVENTS_PER_SEND):
            down = (index // EVENTS_PER_CHANGE) % 2 == 0
            events += struct.pack(">BBHH", 5, 1 if down else 0, point[0] + index % EVENTS_PER_CHANGE, point[1])
    return bytes(events)


def flood(port, seconds, spread):
    """The viewer's flood, on the Mute button or with spread all over the panel; the count of
    events sent."""
    viewer = PanelViewer(port)
    points = [(x, y) for y in range(10, 470, 37) for x in range(10, 780, 53)] if spread else [FLOOD_POINT]
    events = flood_events(points)
    sent = 0
    viewer.socket.settimeout(None)
    try:
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            viewer.socket.sendall(events)
            sent += EVENTS_PER_SEND * len(points)
        viewer.socket.sendall(struct.pack(">BBHH", 5, 0, *FLOOD_POINT))
        viewer.socket.sendall(struct.pack(">BBHHHH", 3, 1, 0, 0, 16, 16))
    finally:
        viewer.socket.shutdown(socket.SHUT_RDWR)
        viewer.close()
    return sent


def trace_time(line):
    return float(re.match(TIME, line).group(1))


def first_page_in_tunnel(session, master, mode):
    """Joins the master unit, shows the page of mode (none: the unit's own first page) and waits
    for its first picture in the tunnel; whether it came."""
    if not master.join():
        return False
    seen = os.path.getsize(master.trace)
    if mode:
        master.pipe.send("display-mode %d" % mode)
    return session.expect("the first page in the tunnel", master.trace,
                          r"^\S+ host\s+framebuffer \d+ bytes on port 3$", STEP_TIMEOUT, seen) is not None


def page_reaches_tunnel(session, master, mode, within, wait=STEP_TIMEOUT):
    """Changes the display mode; true when the host's picture came into the tunnel within
    `within` seconds of its report of the mode (a failure noted otherwise), waiting for it at
    most `wait` seconds."""
    seen = os.path.getsize(master.trace)
    master.pipe.send("display-mode %d" % mode)
    reported = session.expect("the host reports display mode %d" % mode, master.trace,
                              r"^\S+ host\s+display mode %d on port \d+$" % mode, STEP_TIMEOUT, seen)
    if not reported:
        return False
    picture = session.expect("the page of display mode %d in the tunnel" % mode, master.trace,
                             r"^\S+ host\s+framebuffer \d+ bytes on port 3$", wait, reported.end())
    if not picture:
        return False
    delay = trace_time(picture.group(0)) - trace_time(reported.group(0))
    print("display mode %d: the page reached the tunnel %.3f s after the host reported it" % (mode, delay))
    if delay > within:
        session.failures.append("the page of display mode %d in the tunnel within %.1f s (it took %.3f s)"
                                % (mode, within, delay))
        return False
    return True


def relay_sees_viewer_leave(session, master, seen):
    """Waits for the relay to see the viewer leave, which it does once it has passed on every
    event the flood left in flight: however long the unit's link takes for them on a loaded
    machine, as long as the host's pictures of the presses keep coming through the tunnel. A
    link that froze, with no framebuffer data for BACKLOG_WAIT, or a party that ended, fails it."""
    data = TunnelData(master)
    data_since = time.monotonic()
    while not wait_for(master.trace, LEFT, PARTY_CHECK, seen):
        if data.came():
            data_since = time.monotonic()
        if session.party_ended() or time.monotonic() - data_since >= BACKLOG_WAIT:
            session.failures.append("the relay seeing the viewer leave (no framebuffer data for %.0f s)"
                                    % (time.monotonic() - data_since))
            return False
    return True


def play_with(options):
    def play(session, master, args):
        if not first_page_in_tunnel(session, master, options.page):
            return
        port = master.relay()
        if port is None:
            return
        time.sleep(FADE)
        seen = os.path.getsize(master.trace)
        sent = flood(port, options.flood, options.spread)
        print("the viewer sent %d pointer events in %.0f s and left" % (sent, options.flood))
        left_from = time.monotonic()
        if not relay_sees_viewer_leave(session, master, seen):
            return
        print("the relay saw the viewer leave %.1f s after the flood" % (time.monotonic() - left_from))
        if not tunnel_quiet(session, master, SETTLED, noted=False):
            print("the tunnel did not fall quiet after the flood: the page it left changes on its own")
        failure = golden_pictures.take_panel(port, os.path.join(args.out, AFTER_FLOOD), STEP_TIMEOUT)
        if failure:
            session.failures.append("the panel after the flood: %s" % failure)
            return
        # A page that comes late is waited for, so that its time is told.
        for change in range(options.changes):
            if not page_reaches_tunnel(session, master, MODES[change % len(MODES)], options.within, BACKLOG_WAIT):
                return
    return play


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flood", type=float, default=30.0, help="seconds of the flood")
    parser.add_argument("--within", type=float, default=1.0, help="seconds a page may take into the tunnel")
    parser.add_argument("--page", type=int, default=CHANNEL_MODE,
                        help="the display mode the unit chooses before the flood (0: the host's own page)")
    parser.add_argument("--spread", action="store_true", help="the flood's presses all over the panel")
    parser.add_argument("--changes", type=int, default=4, help="display-mode changes after the flood")
    options, _ = parser.parse_known_args()
    return run_scene("press-flood", PROJECT, (AFTER_FLOOD,), play_with(options), parser=parser, show_trace=False)


if __name__ == "__main__":
    sys.exit(main())
