#!/usr/bin/env python3
"""Reads a resource archive with nothing but struct and zlib, and checks that its entries
are exactly the non-empty files below a folder, byte for byte.

usage: read_archive.py ARCHIVE FOLDER [--mixed]
--mixed: the archive must hold both deflated and stored entries.
"""
import os
import struct
import sys
import zlib

HEADER = b"Quillmark Resource File\r\n"
VERSIONS = {b"QRFF": 1, b"QRF2": 2, b"QRF3": 3}


def read_entries(data):
    assert data.startswith(HEADER), "header"
    version = VERSIONS[data[-4:]]
    trailer = 16 if version == 1 else 48
    length, count, stored_trailer = struct.unpack_from("<III", data, len(data) - 16)
    assert stored_trailer == trailer, "trailer size"
    pos = len(data) - trailer - length
    wide = "<q" if version >= 3 else "<i"
    step = struct.calcsize(wide)
    folders, entries = [""], {}
    for _ in range(count):
        (flags,) = struct.unpack_from("<i", data, pos)
        pos += 4
        offset, stored = struct.unpack_from(wide[0] + 2 * wide[1], data, pos)
        pos += 2 * step
        unpacked = stored
        if flags & 4:
            (unpacked,) = struct.unpack_from(wide, data, pos)
            pos += step
        end = data.index(b"\0", pos)
        raw = data[pos:end]
        pos = end + 1
        name = raw[3:].decode("utf-8") if raw.startswith(b"\xef\xbb\xbf") else raw.decode("latin-1")
        if flags & 1:
            if name == "..":
                folders.pop()
            else:
                folders.append(folders[-1] + name + "/")
            continue
        body = data[offset:offset + stored]
        if flags & 4:
            body = zlib.decompress(body)
        assert len(body) == unpacked, "unpacked size of " + name
        entries[folders[-1] + name] = (body, bool(flags & 4))
    return version, entries


def main():
    archive, folder = sys.argv[1], sys.argv[2]
    with open(archive, "rb") as f:
        version, entries = read_entries(f.read())
    expected = {}
    for top, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(top, name)
            with open(path, "rb") as f:
                body = f.read()
            if body:
                expected[os.path.relpath(path, folder).replace(os.sep, "/")] = body
    got = {name: body for name, (body, _) in entries.items()}
    if got != expected:
        print("differs:", sorted(set(got) ^ set(expected)) or "in content")
        return 1
    kinds = {deflated for _, deflated in entries.values()}
    if "--mixed" in sys.argv and kinds != {True, False}:
        print("not both stored and deflated entries")
        return 1
    print(f"version {version}: {len(entries)} entries agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
