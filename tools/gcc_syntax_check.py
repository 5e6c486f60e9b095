#!/usr/bin/python3
"""Checks with GCC, front end only, the sources of a build folder that its build leaves
uncompiled: those of the tests, their support, the simulators and the fuzz targets, when
only the deliverables are built.

    tools/gcc_syntax_check.py BUILD_FOLDER [JOBS]

Every C++ command of BUILD_FOLDER/compile_commands.json whose object lies in a "tests"
folder, under sim/, in a target folder whose name holds "test" or in that of a fuzz target
or of their replay driver ("fuzz_*") runs once more with -fsyntax-only instead of writing
its object: the compiler's errors and its front end's warnings (errors with warnings as
errors) show, for about a quarter of the compile's time.
The code that moc writes during the build (folders "*_autogen") and the precompiled
headers, which the build makes first, are left out. JOBS commands run at a time (by default as many as the process has
cores, beside the build's own jobs). Ends with 1 when one fails, after printing each
failure's output.
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

CXX_SUFFIXES = (".cpp", ".cxx", ".cc")
CHECKED = re.compile(r"(^|/)tests/|^sim/|(^|/)CMakeFiles/([^/]*[Tt]est[^/]*|fuzz_[^/]*)\.dir/")
# The targets that make the precompiled headers, which the build makes before the check.
PCH_OWNER = re.compile(r"(^|/)CMakeFiles/[^/]*_pch_[^/]*\.dir/")


def object_of(words):
    return words[words.index("-o") + 1] if "-o" in words else ""


def checked(entry, folder):
    output = os.path.relpath(os.path.join(entry["directory"], object_of(shlex.split(entry["command"]))), folder)
    generated = "_autogen/" in entry["file"] or "cmake_pch" in entry["file"]
    return (entry["file"].endswith(CXX_SUFFIXES) and not generated and CHECKED.search(output) is not None
            and PCH_OWNER.search(output) is None)


def syntax_command(entry):
    """The entry's command without the compiler cache, its object and its dependency file,
    checking only."""
    words = [w for w in shlex.split(entry["command"]) if not w.endswith("/ccache")]
    kept = []
    skip = 0
    for word in words:
        if skip:
            skip -= 1
            continue
        if word in ("-o", "-MT", "-MF"):
            skip = 1
            continue
        if word == "-MD":
            continue
        kept.append(word)
    return kept + ["-fsyntax-only"]


def run(entry):
    result = subprocess.run(syntax_command(entry), cwd=entry["directory"], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    return entry["file"], result.returncode, result.stdout


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) == 3 else len(os.sched_getaffinity(0))
    with open(os.path.join(folder, "compile_commands.json")) as database:
        entries = [e for e in json.load(database) if checked(e, folder)]
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source, status, output in pool.map(run, entries):
            if status != 0:
                failed += 1
                print(f"FAILED: {source}\n{output}", flush=True)
    print(f"{len(entries)} sources checked with GCC's front end, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
