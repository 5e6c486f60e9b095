#!/usr/bin/python3
"""A VethSession's work folder goes however the session ends: a failed session prints the
lines of its records that say why a party's link ended, wherever they stand, and the ends of
its records instead, and a script that SIGTERM ends in the middle, as CTest ends a
test past its time, leaves nothing either. Each case runs with a temporary folder of its own,
which must stay empty."""

import contextlib
import io
import os
import signal
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import veth_session  # noqa: E402

# A script that makes a session, says where its work folder is and waits to be ended.
WAITING_SESSION = """
import sys, time
sys.path.insert(0, %r)
import veth_session
session = veth_session.VethSession("veth-session-test-")
try:
    print(session.work, flush=True)
    time.sleep(60)
finally:
    session.stop()
""" % HERE


class WorkFolder(unittest.TestCase):
    def setUp(self):
        self.temporary = self.enterContext(tempfile.TemporaryDirectory())

    def test_a_failed_session_prints_its_records_ends_and_leaves_nothing(self):
        previous, tempfile.tempdir = tempfile.tempdir, self.temporary
        self.addCleanup(setattr, tempfile, "tempdir", previous)
        session = veth_session.VethSession("veth-session-test-")
        ended = "1.5 sim   link ended: port role 3 of the monitor session: the peer closed the connection"
        with open(session.wg_record, "w") as record:
            record.write("".join("line %d\n" % number if number != 5 else ended + "\n" for number in range(100)))
        session.failures.append("the unit joined")
        session.stop()
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            self.assertEqual(session.finish(show_host=False), 1)
        self.assertIn("not seen: the unit joined", printed.getvalue())
        self.assertIn("Why the parties' links ended, in their own records:\n  wg.txt: " + ended + "\n",
                      printed.getvalue())
        self.assertIn("wg.txt ends:\n  line 80\n", printed.getvalue())
        self.assertNotIn("line 79\n", printed.getvalue())
        self.assertEqual(os.listdir(self.temporary), [])

    def test_sigterm_ends_the_script_and_its_folder_goes(self):
        script = subprocess.Popen([sys.executable, "-c", WAITING_SESSION], stdout=subprocess.PIPE, text=True,
                                  env=dict(os.environ, TMPDIR=self.temporary))
        work = veth_session.read_line(script).strip()
        self.assertTrue(os.path.isdir(work))
        script.send_signal(signal.SIGTERM)
        self.assertEqual(script.wait(timeout=30), 128 + signal.SIGTERM)
        script.stdout.close()
        self.assertEqual(os.listdir(self.temporary), [])


if __name__ == "__main__":
    unittest.main()
