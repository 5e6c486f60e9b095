#!/usr/bin/python3
"""A party of the fader scene ends in the middle: the scene says so at once and fails.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes. Plays
demo/fader_scene.py with the programs given and kills its simulated fader unit 1 s after the
unit started. The scene must end within 5 s of the kill with exit 1, naming the unit's death
as the cause and listing the steps it did not reach (CTest runs it under
demo/leaves_nothing.sh, which sees that no party is left running, with a temporary folder of
its own, which the failed scene must leave empty). Exits 0 when it did.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

DEMO = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(DEMO, "..", "extension", "net", "tests"))
from veth_session import exit_on_terminate  # noqa: E402
# How soon the scene is to end after the death, and how long the unit lives.
WITHIN = 5.0
LIFE = 1.0
PATIENCE = 60.0


def children(pid, name):
    """The processes of that name whose parent is pid."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read().rsplit(")", 1)
            command = fields[0].split("(", 1)[1]
            parent = int(fields[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if parent == pid and command == name:
            found.append(int(entry))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for program in ("studio-host", "deskbridge", "wgsim", "faderunit"):
        parser.add_argument("--" + program, required=True)
    args = parser.parse_args()
    exit_on_terminate()
    with tempfile.TemporaryDirectory(prefix="fader-scene-party-") as out:
        return play(args, out)


def play(args, out):
    """Plays the scene with its pictures in out and kills its unit; the exit code. A scene
    still running when this ends, however it ends, is ended as CTest ends a test, with SIGTERM."""
    scene = subprocess.Popen([os.path.join(DEMO, "fader_scene.py"), "--out", out, "--studio-host", args.studio_host,
                              "--deskbridge", args.deskbridge, "--wgsim", args.wgsim, "--faderunit", args.faderunit],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        return judge(scene)
    finally:
        if scene.poll() is None:
            scene.terminate()
            scene.communicate()


def judge(scene):
    """Kills the scene's unit once it has lived a while and judges how the scene ended; the
    exit code."""
    deadline = time.monotonic() + PATIENCE
    while not children(scene.pid, "sim_faderunit"):
        if time.monotonic() > deadline or scene.poll() is not None:
            scene.kill()
            print("the scene started no fader unit:\n" + scene.communicate()[0])
            return 1
        time.sleep(0.02)
    time.sleep(LIFE)
    unit = children(scene.pid, "sim_faderunit")
    if unit:
        os.kill(unit[0], signal.SIGKILL)
    killed = time.monotonic()
    try:
        output = scene.communicate(timeout=PATIENCE)[0]
    except subprocess.TimeoutExpired:
        scene.kill()
        output = scene.communicate()[0]
    took = time.monotonic() - killed
    failures = []
    if scene.returncode != 1:
        failures.append("the scene ended with %s, not 1" % scene.returncode)
    if took > WITHIN:
        failures.append("the scene ended %.1f s after the unit's death, not within %.0f s" % (took, WITHIN))
    if "the cause: unit0 (sim_faderunit) ended" not in output or "killed by signal 9" not in output:
        failures.append("the scene names the unit's death as the cause")
    if "not reached: " not in output:
        failures.append("the scene lists the steps it did not reach")
    if failures:
        print("not seen: " + "; ".join(failures) + "\nthe scene's output:\n" + output)
        return 1
    print("the scene ended %.1f s after the unit's death, with exit 1:" % took)
    print("\n".join(line for line in output.splitlines() if "the cause:" in line or "not reached:" in line))
    return 0


if __name__ == "__main__":
    sys.exit(main())
