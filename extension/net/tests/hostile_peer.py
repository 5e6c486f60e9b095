#!/usr/bin/env python3
"""A hostile unit peer: connects to [::1]:PORT, sends the bytes given in hex, and waits for
the host to end the connection.

Usage: hostile_peer.py PORT HEX WAIT_MS
Exits 0 when the host closed the connection within WAIT_MS, 3 when it stayed open, 2 when
the connection could not be made."""

import socket
import sys
import time


def main():
    port, data, wait_ms = int(sys.argv[1]), bytes.fromhex(sys.argv[2]), int(sys.argv[3])
    try:
        peer = socket.create_connection(("::1", port), timeout=5)
    except OSError:
        return 2
    peer.sendall(data)
    deadline = time.monotonic() + wait_ms / 1000
    while time.monotonic() < deadline:
        peer.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            if not peer.recv(65536):
                return 0
        except socket.timeout:
            break
        except ConnectionError:
            return 0
    return 3


if __name__ == "__main__":
    sys.exit(main())
