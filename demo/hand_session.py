#!/usr/bin/python3
"""Plays the README's session of the host and a fader unit driven by hand.

Runs inside the network namespace that extension/net/tests/in-veth-namespace.sh makes, from
the checkout's folder. Takes the session's commands (the lines after "$ ") from the README's
section "Drive the host and a unit by hand", leaves out the first (which opens the namespace)
and reads the programs from the build folder given in place of the README's. Exits 0 when
the commands print what the README shows. With --section TITLE it plays the session of that
section instead, every command of it, as the section's programs need no namespace. The
session's temporary folder (the README's `mktemp -d`) lies in one of this script's own, which
goes when the script ends, SIGTERM included.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "extension", "net", "tests"))
from veth_session import exit_on_terminate  # noqa: E402

SECTION = "## Drive the host and a unit by hand"
BUILD_SETTING = re.compile(r"^b=\S+")
SESSION_TIMEOUT = 120
NAMESPACE = "extension/net/tests/in-veth-namespace.sh "


def session(readme, section=SECTION, first=1):
    """The session's commands from the first-th on and the output the README shows for them."""
    text = open(readme).read()
    body = text[text.index(section):]
    body = body[:body.index("\n## ", len(section))]
    commands, expected = [], []
    for line in re.findall(r"^    (.*)$", body, re.MULTILINE):
        if line.startswith("$ "):
            commands.append(line[2:])
        elif commands:
            expected.append(line)
    return commands[first:], expected


def run_session(script, folder):
    """Runs the session's script in a process group of its own, with a temporary folder of
    its own; its status (None when it ran past its time) and the lines it printed. What the
    session started in the background ends with it, however this ends: a command that fails
    ends the script at once and would leave them running, holding the caller's output open."""
    with tempfile.TemporaryFile(mode="w+") as output, \
            tempfile.TemporaryDirectory(ignore_cleanup_errors=True) as temporary:
        shell = subprocess.Popen(["bash", "-c", script], cwd=folder, stdout=output, text=True,
                                 start_new_session=True, env=dict(os.environ, TMPDIR=temporary))
        try:
            returncode = shell.wait(timeout=SESSION_TIMEOUT)
        except subprocess.TimeoutExpired:
            returncode = None
        finally:
            try:
                os.killpg(shell.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            shell.wait()
        output.seek(0)
        return returncode, output.read().splitlines()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--build", required=True)
    # Another section of the README: all its commands run, but for the one that opens the
    # namespace, in which this runs then.
    parser.add_argument("--section")
    args = parser.parse_args()
    exit_on_terminate()
    if not shutil.which("socat"):
        print("skipped: the session talks to the host with socat, which is not installed")
        return 77
    readme = os.path.join(args.root, "README.md")
    commands, expected = session(readme, args.section, 0) if args.section else session(readme)
    # A section's session that opens the namespace first runs inside the one it was given.
    if commands[0].startswith(NAMESPACE):
        commands = commands[1:]
    if not BUILD_SETTING.match(commands[0]):
        print("the session's first command does not name the build folder: " + commands[0])
        return 1
    # A relative build folder, as the README's, so that the host takes its module from the
    # current folder.
    commands[0] = BUILD_SETTING.sub("b=" + os.path.relpath(args.build, args.root), commands[0])
    script = "set -e\n" + "\n".join(commands) + "\nwait\n"
    returncode, printed = run_session(script, args.root)
    if returncode != 0 or printed != expected:
        end = "ran past %d s" % SESSION_TIMEOUT if returncode is None else "ended with %d" % returncode
        print("the session %s and printed:\n%s\ninstead of:\n%s"
              % (end, "\n".join(printed), "\n".join(expected)))
        return 1
    print("the README's session printed what it shows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
