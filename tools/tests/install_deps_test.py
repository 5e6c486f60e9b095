#!/usr/bin/env python3
"""scripts/install-deps against a stand-in apt-get that finds the package manager's lock held:
it waits, saying so, while the lock is held and goes on once it is free, gives up past its
bound with apt-get's own words, and fails at once on any other failure."""

import os
import stat
import subprocess
import tempfile
import time
import unittest

INSTALL_DEPS = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "install-deps")
# A package no machine has, so that the script has something to install.
ABSENT = "qm-absent-package"
# The stand-in apt-get: it answers as apt-get does while another holds the lock, for as many
# calls as the file "held" says ("always" for every call), or fails otherwise when "broken"
# exists; it writes each command line to "calls".
APT_GET = """#!/bin/sh
folder=$(dirname "$0")
echo "$*" >> "$folder/calls"
held=$(cat "$folder/held")
if [ "$held" = always ] || [ "$held" -gt 0 ]; then
    [ "$held" = always ] || echo $((held - 1)) > "$folder/held"
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
    exit 100
fi
[ -e "$folder/broken" ] && { echo "E: Unable to locate package $ABSENT" >&2; exit 100; }
exit 0
"""
PASS_THROUGH = "#!/bin/sh\nexec \"$@\"\n"
SWALLOW = "#!/bin/sh\ncat >/dev/null\n"
# The script's retry period, and how long a bound of one retry may take in all.
RETRY = 5
ENDING = 30


def program(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class InstallDepsTest(unittest.TestCase):
    def run_script(self, held, broken=False, wait=None):
        """The script's exit status, output and the stand-in's calls, with the lock held for
        held calls."""
        with tempfile.TemporaryDirectory() as folder:
            program(folder, "apt-get", APT_GET.replace("$ABSENT", ABSENT))
            program(folder, "sudo", PASS_THROUGH)
            program(folder, "debconf-set-selections", SWALLOW)
            with open(os.path.join(folder, "held"), "w", encoding="utf-8") as out:
                out.write(str(held))
            if broken:
                open(os.path.join(folder, "broken"), "w").close()
            environment = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])
            if wait is not None:
                environment["QM_APT_LOCK_WAIT"] = str(wait)
            result = subprocess.run([INSTALL_DEPS, ABSENT], env=environment, capture_output=True, text=True,
                                    timeout=ENDING)
            with open(os.path.join(folder, "calls"), encoding="utf-8") as calls:
                return result.returncode, result.stdout + result.stderr, calls.read().splitlines()

    def test_a_held_lock_is_waited_for_within_the_bound(self):
        code, said, calls = self.run_script(held=1)
        self.assertEqual(code, 0, said)
        self.assertIn("another package manager holds the lock (held by process 4242 (unattended-upgr)); waiting",
                      said)
        self.assertEqual(len(calls), 3, calls)
        self.assertTrue(calls[-1].startswith("install ") and calls[-1].endswith(ABSENT), calls)

    def test_a_lock_held_past_the_bound_fails_with_apt_s_words(self):
        started = time.monotonic()
        code, said, calls = self.run_script(held="always", wait=RETRY)
        self.assertNotEqual(code, 0)
        self.assertIn("waiting for it, up to %d s" % RETRY, said)
        self.assertIn("E: Could not get lock /var/lib/dpkg/lock-frontend", said)
        self.assertEqual(len(calls), 2, calls)
        self.assertLess(time.monotonic() - started, ENDING)

    def test_another_failure_is_not_waited_on(self):
        code, said, calls = self.run_script(held=0, broken=True)
        self.assertNotEqual(code, 0)
        self.assertNotIn("waiting", said)
        self.assertIn("Unable to locate package", said)
        self.assertEqual(len(calls), 1, calls)


if __name__ == "__main__":
    unittest.main()
