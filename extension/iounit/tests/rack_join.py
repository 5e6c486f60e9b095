#!/usr/bin/python3
"""Simulated I/O racks join the console extension in the host.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes.
studio-host pumps itself (--run) with the console extension and an active project; the
simulated workgroup program announces two I/O racks (models 80 and 81, device roles 96 and
97) and a MADI and Dante interface (model 83, role 98), which sim_iounit joins. Each rack's
object must send every rack the project's sample rate as a "mixer/fs" document that passes
xmllint, so the second rack's object reaches the first one by its device key, and the
interface must get the rate from its own device in its own document, no rack's. Exits 0 when all of that was seen.
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

FIRST_KEY = 0x0011223344550000
MODELS = (80, 81, 83)
FIRST_ROLE = 96
STEP_TIMEOUT = 30.0
POLL_PERIOD = 0.02


def unit_key(index, model):
    return FIRST_KEY + (index << 16) + model


def wait_for(path, pattern, timeout, after=0):
    """The first match of pattern in the file beyond offset after, within timeout seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path):
            match = re.compile(pattern, re.MULTILINE).search(open(path, errors="replace").read(), after)
            if match:
                return match
        time.sleep(POLL_PERIOD)
    return None


def main():
    parser = argparse.ArgumentParser()
    for program in ("studio-host", "deskbridge", "wgsim", "iounit"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="rack-join-")
    host_out = os.path.join(work, "host.txt")
    wg_record = os.path.join(work, "wg.txt")
    racks_record = os.path.join(work, "racks.txt")
    capture = os.path.join(work, "capture")
    os.mkdir(capture)
    wg_commands = os.path.join(work, "wg.commands")
    os.mkfifo(wg_commands)
    # Held open for reading and writing, the FIFO waits for no reader.
    wg_pipe = os.open(wg_commands, os.O_RDWR)
    processes = []
    failures = []

    def start(command, output=None):
        processes.append(subprocess.Popen(command, stdout=output, stderr=subprocess.STDOUT if output else None))
        return processes[-1]

    def expect(what, path, pattern, timeout=STEP_TIMEOUT, after=0):
        match = wait_for(path, pattern, timeout, after)
        if not match:
            failures.append(what)
        return match

    try:
        with open(host_out, "w") as output:
            start([args.studio_host, "--run", "--demo-mixer", args.deskbridge], output)
        start([args.wgsim, "--interface", "vB", "--role", "0", "--keepalive", "500", "--commands", wg_commands,
               "--record", wg_record])
        announce = b"await answer 1/1\n"
        for index, model in enumerate(MODELS):
            announce += b"announce 0x%016x %d\n" % (unit_key(index, model), FIRST_ROLE + index)
        os.write(wg_pipe, announce)
        joined = wait_for(wg_record, r"connected (\S+) port=(?s:.*)answer 1/9 result=0000 port=(\d+)", STEP_TIMEOUT)
        if not joined:
            raise RuntimeError("the workgroup program saw no announcement answered")
        # Every announcement is answered before the units join.
        for index, model in enumerate(MODELS):
            expect("the unit of role %d is announced" % (FIRST_ROLE + index), wg_record,
                   r"answer 1/9 result=0000 port=\d+ key=%016x" % unit_key(index, model))
        start([args.iounit, "--daw", joined[1], "--daw-port", joined[2], "--models", ",".join(map(str, MODELS)),
               "--capture", capture, "--record", racks_record, "--log", os.path.join(work, "sessions.txt")])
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
    finally:
        for process in processes:
            if process.poll() is None:
                process.terminate()
                process.wait()
        os.close(wg_pipe)
    if failures:
        print("not seen: " + "; ".join(failures) + "\nthe host's output:\n" + open(host_out, errors="replace").read())
        print("the racks' trace:\n" + open(racks_record, errors="replace").read() if os.path.exists(racks_record) else "")
        print("(the parties' records are in %s)" % work)
        return 1
    print(open(racks_record).read())
    print("every step was seen")
    shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
