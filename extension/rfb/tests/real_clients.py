#!/usr/bin/python3
"""Serves the panel picture with rfb_picture_server and reads it with independent clients:
gvnccapture (3.8, ZRLE) must give it pixel for pixel, vncsnapshot (3.3, hextile) within
the tolerance of its JPEG after djpeg, libvncclient (rfb_vncclient_check) every pixel in
raw, hextile and ZRLE for each true-colour pixel format, and a client with a colour map
the cube and its indices.

    real_clients.py PICTURE-SERVER VNCCLIENT-CHECK WORK-FOLDER
"""
import os
import socket
import struct
import subprocess
import sys
import time

from PIL import Image

JPEG_TOLERANCE = 24
# libvncclient reads SetColourMapEntries short (it takes the colours for messages), so
# the colour-mapped client is the raw client below.
FORMATS = ["native", "swapped", "565le", "565be", "332"]
ENCODINGS = ["raw", "hextile", "zrle"]


def start_server(program, folder):
    port_file = os.path.join(folder, "port")
    picture = os.path.join(folder, "picture.ppm")
    if os.path.exists(port_file):
        os.remove(port_file)
    server = subprocess.Popen([program, port_file, picture])
    for _ in range(200):
        if os.path.exists(port_file) and open(port_file).read().endswith("\n"):
            return server, int(open(port_file).read()), Image.open(picture).convert("RGB")
        if server.poll() is not None:
            raise SystemExit("the picture server ended with status %d before it started" % server.returncode)
        time.sleep(0.05)
    server.kill()
    raise SystemExit("the picture server did not start")


def largest_difference(a, b):
    worst = 0
    for pa, pb in zip(a.getdata(), b.getdata()):
        worst = max(worst, max(abs(x - y) for x, y in zip(pa, pb)))
    return worst


def read_exactly(connection, count):
    data = b""
    while len(data) < count:
        chunk = connection.recv(count - len(data))
        if not chunk:
            break
        data += chunk
    return data


def cube_index(red, green, blue):
    return sum((127 + c * 5) // 255 * w for c, w in ((red, 36), (green, 6), (blue, 1)))


def colour_mapped_client(port, picture):
    """A client of 8 bits with a colour map: the 6 x 6 x 6 cube first, then the raw
    picture as cube indices."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as connection:
        read_exactly(connection, 12)
        connection.sendall(b"RFB 003.008\n")
        read_exactly(connection, 2)
        connection.sendall(b"\x01")
        read_exactly(connection, 4)
        connection.sendall(b"\x01")
        init = read_exactly(connection, 24)
        read_exactly(connection, struct.unpack(">I", init[20:24])[0])
        connection.sendall(bytes([0, 0, 0, 0, 8, 8, 0, 0]) + struct.pack(">HHH", 0, 0, 0) + bytes(6))
        header = read_exactly(connection, 6)
        if header[0] != 1 or struct.unpack(">HH", header[2:6]) != (0, 216):
            return "the colour map is not the cube"
        colours = read_exactly(connection, 216 * 6)
        if struct.unpack(">HHH", colours[-6:]) != (65535, 65535, 65535):
            return "the cube's last colour is not white"
        width, height = picture.size
        connection.sendall(bytes([3, 0]) + struct.pack(">HHHH", 0, 0, width, height))
        update = read_exactly(connection, 4 + 12)
        if struct.unpack(">H", update[2:4])[0] != 1 or struct.unpack(">i", update[12:16])[0] != 0:
            return "the update is not one raw rectangle"
        pixels = read_exactly(connection, width * height)
        expected = bytes(cube_index(*rgb) for rgb in picture.getdata())
        return None if pixels == expected else "the indices differ from the cube's"


def main():
    server_program, check_program, folder = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    server, port, picture = start_server(server_program, folder)
    failures = []
    try:
        png = os.path.join(folder, "gvnccapture.png")
        subprocess.run(["gvnccapture", "--quiet", f"127.0.0.1:{port - 5900}", png], check=True, timeout=60)
        captured = Image.open(png).convert("RGB")
        if captured.size != picture.size or list(captured.getdata()) != list(picture.getdata()):
            failures.append("gvnccapture: the PNG differs from the framebuffer")

        jpeg = os.path.join(folder, "vncsnapshot.jpg")
        subprocess.run(["vncsnapshot", "-quiet", "-encodings", "hextile", "-quality", "100", f"127.0.0.1::{port}", jpeg],
                       check=True, timeout=60)
        ppm = os.path.join(folder, "vncsnapshot.ppm")
        with open(ppm, "wb") as out:
            subprocess.run(["djpeg", "-pnm", jpeg], check=True, stdout=out, timeout=60)
        snapshot = Image.open(ppm).convert("RGB")
        difference = largest_difference(snapshot, picture) if snapshot.size == picture.size else 256
        if difference > JPEG_TOLERANCE:
            failures.append(f"vncsnapshot: a pixel differs by {difference}")

        for encoding in ENCODINGS:
            for pixel_format in FORMATS:
                result = subprocess.run([check_program, str(port), encoding, pixel_format], timeout=60)
                if result.returncode != 0:
                    failures.append(f"libvncclient {encoding} {pixel_format}: exit {result.returncode}")
        mapped = colour_mapped_client(port, picture)
        if mapped:
            failures.append(f"colour map: {mapped}")
    finally:
        server.terminate()
        server.wait()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
