#!/usr/bin/python3
"""scripts/demo's run and the processes it starts (own_processes.sh, which it sources): a
process of the run's caller beside it is not taken for one left behind, while one that a part
started in a session of its own is, named with its part; a run ended from outside, by a signal
or by its output closed, ends every process it started, a forwarder listening and a process
that ignores SIGTERM among them; --viewer is refused without a display that answers. Runs in
a network namespace of its own (the displays' ports)."""

import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "extension", "net", "tests"))
import veth_session  # noqa: E402

OWN = os.path.join(HERE, "own_processes.sh")
DEMO = os.path.join(os.path.dirname(HERE), "scripts", "demo")
# Longer than the run's ends take: its grace before SIGKILL, LEFT_GRACE and END_GRACE.
ENDING = 30
# X's first display's port.
X_PORT = 6000

# A run whose part leaves a process of a session of its own behind; it prints what is left.
LEAVING_RUN = """set -euo pipefail
source "$0"
echo "mark: $QM_DEMO_RUN"
run_part "the part that leaves" bash -c 'setsid sleep 300 >/dev/null 2>&1 & echo "detached: $!"'
left_behind
echo "left: $left"
"""
# Its caller, with a loop of its own beside it, as a caller that takes screenshots has.
CALLER = """while sleep 0.2; do :; done &
bash -c "$1" "$2"
kill $!
"""
# A run that forwards a socket with socat and plays a part that prints while it plays, beside a
# process of a session of its own that ignores SIGTERM.
PLAYING_RUN = """set -euo pipefail
source "$0"
echo "mark: $QM_DEMO_RUN"
socat UNIX-LISTEN:"$1",fork EXEC:cat &
run_part "the part that plays" bash -c 'setsid bash -c "trap \\"\\" TERM; exec sleep 300" &
    while echo playing; do sleep 0.2; done' || true
echo "the part is over"
"""


def marked(mark):
    """The processes whose environment holds the run's mark."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as environ:
                if b"QM_DEMO_RUN=" + mark.encode() in environ.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            continue
    return found


def field(lines, name):
    return next(line.split(": ", 1)[1] for line in lines if line.startswith(name + ": "))


class DemoRunTest(unittest.TestCase):
    def test_a_process_beside_the_run_is_not_left_behind_one_of_a_part_is(self):
        result = subprocess.run(["bash", "-c", CALLER, "caller", LEAVING_RUN, OWN], capture_output=True, text=True,
                                timeout=ENDING)
        lines = result.stdout.splitlines()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # That one alone: not the caller's loop, nor its sleep.
        self.assertRegex(field(lines, "left"), r"^%s sleep 300 \(started by the part that leaves\)$"
                         % field(lines, "detached"))
        # The run's end ended it.
        self.assertEqual(marked(field(lines, "mark")), [])

    def test_a_run_ended_from_outside_ends_what_it_started(self):
        for ending in ("SIGTERM", "SIGHUP", "SIGINT", "output closed"):
            with self.subTest(ending=ending), tempfile.TemporaryDirectory() as folder:
                forward = os.path.join(folder, "panel.socket")
                run = subprocess.Popen(["bash", "-c", PLAYING_RUN, OWN, forward], stdout=subprocess.PIPE, text=True)
                try:
                    mark = field([veth_session.read_line(run).strip()], "mark")
                    self.assertEqual(veth_session.read_line(run), "playing\n")
                    veth_session.wait_until(lambda: os.path.exists(forward), run, "the forwarder listened")
                    if ending == "output closed":
                        run.stdout.close()
                    else:
                        run.send_signal(getattr(signal, ending))
                    run.wait(ENDING)
                finally:
                    # A run that did not end fails the case, not the ones after it.
                    run.kill()
                    run.wait()
                    run.stdout.close()
                self.assertEqual(marked(mark), [])
                with socket.socket(socket.AF_UNIX) as viewer, self.assertRaises(OSError):
                    viewer.connect(forward)

    def test_a_viewer_needs_a_display_that_answers(self):
        with socket.socket() as silent, socket.socket() as closed, tempfile.TemporaryDirectory() as root:
            # A server that takes the connection and never answers, and a port nobody listens on.
            silent.bind(("127.0.0.1", 0))
            silent.listen()
            closed.bind(("127.0.0.1", 0))
            displays = {"unset": None, "silent": "127.0.0.1:%d" % (silent.getsockname()[1] - X_PORT),
                        "closed": "127.0.0.1:%d" % (closed.getsockname()[1] - X_PORT)}
            # A copy of its own: a run that is not refused stops at once for want of the rest of
            # the tree, and builds nothing.
            os.mkdir(os.path.join(root, "scripts"))
            shutil.copy(DEMO, os.path.join(root, "scripts"))
            for name, display in displays.items():
                with self.subTest(display=name):
                    environment = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
                    environment.update({"DISPLAY": display} if display else {})
                    result = subprocess.run([os.path.join(root, "scripts", "demo"), "--viewer"], capture_output=True,
                                            text=True, env=environment, timeout=ENDING)
                    self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                    self.assertIn("--viewer needs a display", result.stderr)


if __name__ == "__main__":
    unittest.main()
