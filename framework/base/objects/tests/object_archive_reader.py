#!/usr/bin/env python3
"""Reads a binary object archive as the format describes it, independently of the C++
reader, and prints one line per record: "null", "ref <offset>", or
"object <class> <version> <length> bases=<names>" (nested records are not followed)."""
import struct
import sys


def read_archive(data):
    position = 0
    classes = {}
    lines = []

    def int32():
        nonlocal position
        value = struct.unpack_from("<i", data, position)[0]
        position += 4
        return value

    def int16():
        nonlocal position
        value = struct.unpack_from("<h", data, position)[0]
        position += 2
        return value

    def str8():
        nonlocal position
        size = int32()
        text = data[position:position + size]
        position += size
        if size == 0 or text[-1:] != b"\0":
            raise ValueError("bad name")
        return text[:-1].decode("latin-1")

    while position < len(data):
        bases = []
        while True:
            entry = position
            tag = int32()
            if tag == -2:
                name = str8()
                classes[entry] = (name, int16())
                bases.append(name)
                continue
            break
        if tag == 0:
            lines.append("null")
            continue
        if tag > 0:
            lines.append("ref %d" % tag)
            continue
        if tag == -1:
            name = str8()
            version = int16()
            classes[entry] = (name, version)
        else:
            name, version = classes[tag & 0x7FFFFFFF]
        length = int32()
        if length < 0 or position + length > len(data):
            raise ValueError("bad length")
        lines.append("object %s %d %d bases=%s" % (name, version, length, ",".join(bases)))
        position += length
    return lines


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as stream:
        print("\n".join(read_archive(stream.read())))
