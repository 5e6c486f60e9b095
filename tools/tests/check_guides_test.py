#!/usr/bin/env python3
"""The guides' checker on small trees made here: what it accepts and what it names."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), "..", "check_guides.py")


def checked(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        subprocess.run(["git", "init", "-q", root], check=True)
        subprocess.run(["git", "-C", root, "add", "."], check=True)
        result = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckGuidesTest(unittest.TestCase):
    CODE = {"host/HostMenuFactory.h": "class HostMenuFactory;\n"}

    def test_a_short_guide_of_names_the_code_has_passes(self):
        guide = "A menu comes from `HostMenuFactory`; pages `...MarkerView`, `x.cpp`, `Qt`.\n"
        self.assertEqual(checked({**self.CODE, "CONTRIBUTING.md": guide}), (0, []))

    def test_a_long_guide_and_a_stale_name_are_named(self):
        guide = "Made by `HostMenuValueFactory`.\n" + "x" * 20000 + "\n"
        code, said = checked({**self.CODE, "CONTRIBUTING.md": guide, "host/README.md": "`HostMenuFactory`\n"})
        self.assertEqual(code, 1)
        self.assertEqual(len(said), 2, said)
        self.assertRegex(said[0], r"^CONTRIBUTING.md:1: 20033 characters, over 20000")
        self.assertEqual(said[1], "CONTRIBUTING.md:1: `HostMenuValueFactory` is named nowhere in the code")

    def test_names_come_from_the_sources_alone(self):
        """A name in the checker's own test, a data file or a test's expected output is no
        name of the code; one in a build file or a script is."""
        guide = "`HostMenuValueFactory`, `MenuRows` and `QmPch` and `FakeRows`.\n"
        code, said = checked({**self.CODE, "CONTRIBUTING.md": guide,
                              "tools/tests/check_guides_test.py": "guide = '`HostMenuValueFactory`'\n",
                              "host/tests/menu-rows.txt": "MenuRows\n", "demo/golden/rows.expected": "FakeRows\n",
                              "cmake/CMakeLists.txt": "include(QmPch)\n", "scripts/rows": "#!/bin/sh\nMenuRows=1\n"})
        self.assertEqual(code, 1)
        self.assertEqual(said, ["CONTRIBUTING.md:1: `HostMenuValueFactory` is named nowhere in the code",
                                "CONTRIBUTING.md:1: `FakeRows` is named nowhere in the code"])

    def test_names_with_capitals_in_a_row_are_checked_too(self):
        guide = "`UValueEditGuard` and `OPtr` hold; `README` and `HostMenuFactory` are no faults.\n"
        code, said = checked({**self.CODE, "CONTRIBUTING.md": guide, "base/OPtr.h": "class OPtr;\n"})
        self.assertEqual(code, 1)
        self.assertEqual(said, ["CONTRIBUTING.md:1: `UValueEditGuard` is named nowhere in the code"])


if __name__ == "__main__":
    unittest.main()
