#!/usr/bin/python3
"""Simulated I/O racks join the console extension in the host.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and an active project; the
simulated workgroup program announces two I/O racks (models 80 and 81, device roles 96 and
97) and a MADI and Dante interface (model 83, role 98), which sim_iounit joins. Each rack's
object must send every rack the project's sample rate as a "mixer/fs" document that passes
xmllint, so the second rack's object reaches the first one by its device key, and the
interface must get the rate from its own device in its own document, no rack's. With no Dante
module no sound card passes the gate: the interface gets no system-link source and no unit a
direct-monitoring command. Exits 0 when all of that was seen.
"""

import argparse
import glob
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "net", "tests"))
from veth_session import VethSession  # noqa: E402

FIRST_KEY = 0x0011223344550000
MODELS = (80, 81, 83)
FIRST_ROLE = 96


def unit_key(index, model):
    return FIRST_KEY + (index << 16) + model


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "iounit"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    session = VethSession("rack-join-")
    wg_record = session.wg_record
    racks_record = session.path("racks.txt")
    capture = session.path("capture")
    os.mkdir(capture)
    failures = session.failures
    expect = session.expect
    try:
        session.start_host_and_workgroup(args)
        announce = b"await answer 1/1\n"
        for index, model in enumerate(MODELS):
            announce += b"announce 0x%016x %d\n" % (unit_key(index, model), FIRST_ROLE + index)
        session.tell_workgroup(announce)
        address, port = session.joined()
        # Every announcement is answered before the units join.
        for index, model in enumerate(MODELS):
            expect("the unit of role %d is announced" % (FIRST_ROLE + index), wg_record,
                   r"answer 1/9 result=0000 port=\d+ key=%016x" % unit_key(index, model))
        session.start([args.iounit, "--daw", address, "--daw-port", port, "--models", ",".join(map(str, MODELS)),
                       "--capture", capture, "--record", racks_record, "--log", session.path("sessions.txt")])
        for index, model in enumerate(MODELS):
            expect("unit %d joins" % index, racks_record,
                   r"rack %d key %016x role %d joined" % (index, unit_key(index, model), FIRST_ROLE + index))
        # The second rack's object sends both racks the rate: the first gets two documents.
        expect("the first rack gets the rate twice", racks_record, r"rack 0 setup(?s:.*)rack 0 setup")
        expect("the second rack gets the rate", racks_record, r"rack 1 setup")
        for index in (0, 1):
            documents = sorted(glob.glob(os.path.join(capture, "rack-%d" % index, "setup-0-*.xml")))
            if not documents:
                failures.append("rack %d's documents are captured" % index)
            for document in documents:
                text = open(document, errors="replace").read()
                if subprocess.run(["xmllint", "--noout", document]).returncode != 0:
                    failures.append("%s passes xmllint" % document)
                if not re.search(r'<mixer>\s*<fs value="48000" unit="hz"/>\s*</mixer>', text):
                    failures.append("%s sets mixer/fs: %s" % (document, text))
        # The interface's own device sends it the project's rate in its own document.
        expect("the MADI and Dante interface gets the rate", racks_record, r"rack 2 setup")
        for document in sorted(glob.glob(os.path.join(capture, "rack-2", "*.xml"))):
            text = open(document, errors="replace").read()
            if subprocess.run(["xmllint", "--noout", document]).returncode != 0:
                failures.append("%s passes xmllint" % document)
            if not text.startswith("<vamo64-d>") or not re.search(r'<fs value="48000" unit="hz"/>', text):
                failures.append("the MADI and Dante interface gets its own document, no rack's: %s" % text)
            # Without a Dante module no sound card passes the gate, so the system-link source,
            # a gated value, never goes; the rate is forced past the gate.
            if "system_link_source" in text:
                failures.append("the closed gate keeps the system-link source back: %s" % text)
        # Nor does any direct-monitoring command reach a unit through the closed gate.
        commands = sorted(glob.glob(os.path.join(capture, "rack-*", "zvdm-*.bin")))
        traced = re.findall(r"^rack \d+ (?:route|close).*$", open(racks_record).read(), re.MULTILINE)
        if commands or traced:
            failures.append("no direct-monitoring command passes the closed gate: %s %s" % (commands, traced))
    finally:
        session.stop()
    if not failures:
        print(open(racks_record).read())
    return session.finish(trace=("the racks' trace", racks_record))


if __name__ == "__main__":
    sys.exit(main())
