#!/usr/bin/env python3
"""The GCC front-end check's choice of commands, on entries shaped as Ninja writes them: the
sources that the build without sanitizers leaves uncompiled are checked, the rest not."""

import importlib.util
import os
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), "..", "gcc_syntax_check.py")
FOLDER = "/b"


def load_checker():
    spec = importlib.util.spec_from_file_location("gcc_syntax_check", CHECKER)
    checker = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(checker)
    return checker


def entry(source, output):
    return {"directory": FOLDER, "file": source,
            "command": f"/usr/bin/ccache /usr/bin/c++ -Iinclude -MD -MT {output} -MF {output}.d -o {output} -c {source}"}


class GccSyntaxCheckTest(unittest.TestCase):
    checker = load_checker()

    def test_the_sources_left_uncompiled_are_chosen(self):
        cases = [
            ("/b/framework/base/core/tests/CMakeFiles/base_core_tests.dir/Unity/unity_0_cxx.cxx",
             "framework/base/core/tests/CMakeFiles/base_core_tests.dir/Unity/unity_0_cxx.cxx.o", True),
            ("/s/platform/tests/support/ChildProcess.cpp",
             "platform/CMakeFiles/test_support.dir/tests/support/ChildProcess.cpp.o", True),
            ("/s/sim/unit/main.cpp", "sim/CMakeFiles/sim_unit.dir/unit/main.cpp.o", True),
            ("/s/fuzz/dante/ArcpReaderFuzz.cpp", "fuzz/CMakeFiles/fuzz_arcp_reader.dir/dante/ArcpReaderFuzz.cpp.o", True),
            ("/s/fuzz/ReplayMain.cpp", "CMakeFiles/fuzz_replay.dir/fuzz/ReplayMain.cpp.o", True),
            ("/s/framework/base/core/Object.cpp", "framework/base/CMakeFiles/framework_base.dir/core/Object.cpp.o", False),
            ("/s/crewlink/app/CrewlinkMain.cpp", "crewlink/CMakeFiles/crewlink.dir/app/CrewlinkMain.cpp.o", False),
            ("/b/fuzz_pch_base.cpp", "CMakeFiles/fuzz_pch_base.dir/fuzz_pch_base.cpp.o", False),
            ("/b/CMakeFiles/test_pch_base.dir/cmake_pch.hxx.cxx", "CMakeFiles/test_pch_base.dir/cmake_pch.hxx.gch", False),
            ("/b/crewlink/tests/crewlink_tests_autogen/mocs_compilation.cpp",
             "crewlink/tests/CMakeFiles/crewlink_tests.dir/crewlink_tests_autogen/mocs_compilation.cpp.o", False),
            ("/s/dante/tests/fake.c", "dante/tests/CMakeFiles/dante_fake.dir/fake.c.o", False),
        ]
        for source, output, chosen in cases:
            with self.subTest(output=output):
                self.assertEqual(self.checker.checked(entry(source, output), FOLDER), chosen)

    def test_the_command_checks_without_the_cache_or_any_output(self):
        output = "fuzz/CMakeFiles/fuzz_url.dir/UrlFuzz.cpp.o"
        command = self.checker.syntax_command(entry("/s/fuzz/framework/UrlFuzz.cpp", output))
        self.assertEqual(command, ["/usr/bin/c++", "-Iinclude", "-c", "/s/fuzz/framework/UrlFuzz.cpp", "-fsyntax-only"])


if __name__ == "__main__":
    unittest.main()
