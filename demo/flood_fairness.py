#!/usr/bin/python3
"""What a client of the host's panel server that floods button changes costs the others.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes, with the
keypad scenes' parties (keypad_session.py). The unit shows the Channel page; a direct client of
the host's panel server sends pointer events as fast as it can for --flood seconds, button 1
changing every 16 events at a place that draws nothing (--at another place). Meanwhile,
--probes times each: the unit changes its display mode, and the host's picture of the new page
must reach the unit's tunnel within --unit-within seconds of the host's report of the mode;
another direct client asks for a corner of the panel, and must have it within --client-within
seconds. The server slows the flooder to a hand's pace and drops it, with its line, once it
has been held back for a few seconds: the flooder must be dropped within --dropped-within
seconds of its flood's start. A flood that ends before (--flood) asks for a corner at its end,
which must come within --flooder-within seconds of its last event's send. Prints each time
measured; exits 0 when every one was in time. Run by hand (no CTest case: the times are the
machine's and the build's).
"""

import argparse
import re
import struct
import subprocess
import sys
import threading
import time

from keypad_session import FADE, STEP_TIMEOUT, run_scene
from head_amp_knob import PanelViewer
from press_flood import CHANNEL_MODE, first_page_in_tunnel, flood_events, page_reaches_tunnel

PROJECT = """channel Vox; colour E53935
channel Guitar; colour 1E88E5
"""
# The host's panel servers listen on the loopback interface in this range of ports.
LOWEST_PANEL_PORT = 59000
HIGHEST_PANEL_PORT = 61000
# The pages the unit changes to during the flood, in turn: control room, then Channel.
MODES = (4, CHANNEL_MODE)
# The corner a client asks for: small, so that its answer times the server and not the copy.
CORNER = (0, 0, 16, 16)
# Where the flood presses: a place of the Channel page and of the control-room page that
# draws nothing when pressed, so that what comes through the tunnel is the page changes.
FLOOD_POINT = (150, 445)
# The flood runs this long before the first probe, and the probes this far apart: they end
# before the server drops the flooder.
FLOOD_LEAD = 1.0
PROBE_GAP = 0.5
# The server's line for a client it drops for its pace.
DROPPED = r"far faster than a hand, for seconds; dropped"


def panel_port(session):
    """The port of the host's panel server; None (noted) when none listens."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while time.monotonic() < deadline:
        listing = subprocess.run(["ss", "-ltnH"], stdout=subprocess.PIPE, text=True).stdout
        for port in re.findall(r"127\.0\.0\.1:(\d+)\s", listing):
            if LOWEST_PANEL_PORT <= int(port) <= HIGHEST_PANEL_PORT:
                return int(port)
        time.sleep(0.1)
    session.failures.append("the host's panel server listening")
    return None


def corner_time(viewer):
    """Asks for the corner, not incrementally; the seconds until it came."""
    asked = time.monotonic()
    viewer.socket.sendall(struct.pack(">BBHHHH", 3, 0, *CORNER))
    viewer.read_update()
    return time.monotonic() - asked


class Flooder(threading.Thread):
    """A direct client that floods button changes for a while, then asks for the corner."""

    def __init__(self, port, seconds, point):
        super().__init__(daemon=True)
        self.point = point
        self.viewer = PanelViewer(port)
        self.viewer.socket.settimeout(None)
        self.seconds = seconds
        self.sent = 0
        self.answer = None
        self.error = None
        # Seconds into the flood when the server ended the connection; None while it holds.
        self.dropped_after = None

    def run(self):
        events = flood_events([self.point])
        started = time.monotonic()
        try:
            deadline = started + self.seconds
            while time.monotonic() < deadline:
                self.viewer.socket.sendall(events)
                self.sent += len(events) // 6
        except OSError:
            self.dropped_after = time.monotonic() - started
            self.viewer.close()
            return
        try:
            self.viewer.socket.sendall(struct.pack(">BBHH", 5, 0, *self.point))
            self.answer = corner_time(self.viewer)
        except (OSError, RuntimeError) as error:
            self.error = error
        finally:
            self.viewer.close()


def client_in_time(session, viewer, within):
    spent = corner_time(viewer)
    print("another client had its corner in %.3f s" % spent)
    if spent > within:
        session.failures.append("another client's corner within %.3f s (it took %.3f s)" % (within, spent))


def play_with(options):
    def play(session, master, args):
        if not first_page_in_tunnel(session, master, CHANNEL_MODE):
            return
        port = panel_port(session)
        if port is None:
            return
        time.sleep(FADE)
        other = PanelViewer(port)
        other.socket.settimeout(STEP_TIMEOUT)
        try:
            corner_time(other)
            flooder = Flooder(port, options.flood, tuple(options.at))
            flooder.start()
            time.sleep(FLOOD_LEAD)
            for probe in range(options.probes):
                if not flooder.is_alive():
                    session.failures.append("the flood lasting through the probes")
                    break
                page_reaches_tunnel(session, master, MODES[probe % len(MODES)], options.unit_within)
                client_in_time(session, other, options.client_within)
                time.sleep(PROBE_GAP)
            flooder.join(options.flood + STEP_TIMEOUT)
        finally:
            other.close()
        if flooder.dropped_after is not None:
            print("the flooder sent %d pointer events and was dropped %.1f s into its flood"
                  % (flooder.sent, flooder.dropped_after))
            if flooder.dropped_after > options.dropped_within:
                session.failures.append("the flooder dropped within %.1f s (it took %.1f s)"
                                        % (options.dropped_within, flooder.dropped_after))
            session.expect("the server's line for the flooder it dropped", session.host_out, DROPPED)
            return
        if flooder.error or flooder.answer is None:
            session.failures.append("the flooder's corner after its flood (%s)" % (flooder.error or "none came"))
            return
        print("the flooder sent %d pointer events in %.0f s and had its corner %.3f s after them"
              % (flooder.sent, options.flood, flooder.answer))
        if flooder.answer > options.flooder_within:
            session.failures.append("the flooder's corner within %.1f s of its flood (it took %.3f s)"
                                    % (options.flooder_within, flooder.answer))
    return play


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flood", type=float, default=10.0, help="seconds of the flood")
    parser.add_argument("--at", type=int, nargs=2, default=FLOOD_POINT, help="where the flood presses")
    parser.add_argument("--probes", type=int, default=4, help="display-mode changes and client requests during it")
    parser.add_argument("--unit-within", type=float, default=0.25, help="seconds a page may take into the tunnel")
    parser.add_argument("--client-within", type=float, default=0.1, help="seconds another client may wait")
    parser.add_argument("--flooder-within", type=float, default=2.0, help="seconds the flooder may wait")
    parser.add_argument("--dropped-within", type=float, default=8.0,
                        help="seconds into its flood by which the flooder must be dropped")
    options, _ = parser.parse_known_args()
    return run_scene("flood-fairness", PROJECT, (), play_with(options), parser=parser, show_trace=False)


if __name__ == "__main__":
    sys.exit(main())
