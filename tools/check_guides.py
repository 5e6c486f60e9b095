#!/usr/bin/env python3
"""Checks the tree's guides against the tree: CONTRIBUTING.md stays short enough to scan,
and every class name a guide writes in backticks is a name the code still has.

Usage: check_guides.py [ROOT]

Prints one line per fault (file:line: what is wrong) and exits with 1 when there is any.
A guide is any tracked Markdown file; a class name is a word in backticks written in
CamelCase (`HostMenuFactory`), not one that continues another (`...MarkerView`). The code
is the tracked sources: C and C++ files, the build's files (CMakeLists.txt, *.cmake) and
scripts (*.py, *.sh, or a file that starts with "#!"), but for this checker and its test,
whose names are examples; a data file or a test's expected output names nothing."""

import os
import re
import subprocess
import sys

# The conventions must stay short enough to read whole before a change.
CONTRIBUTING_LIMIT = 20000
CODE_SPAN = re.compile(r"`([^`]+)`")
# A capital, then letters and digits among which another capital and a small letter
# (`HostMenuFactory`, `UValueEditGuard`, `OPtr`).
CLASS_NAME = re.compile(r"(?<![.\w])[A-Z](?=[A-Za-z0-9]*[A-Z])(?=[A-Za-z0-9]*[a-z])[A-Za-z0-9]+\b")
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".def", ".cmake", ".py", ".sh")
BUILD_FILE = "CMakeLists.txt"
SCRIPT_MARK = b"#!"
# The checker and its test, relative to the tree's root.
EXAMPLES = ("tools/check_guides.py", "tools/tests/check_guides_test.py")


def tracked_files(root):
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
    return [name for name in listing.stdout.decode().split("\0") if name]


def source_text(root, name):
    """The text of a tracked source, or None for a file that is none."""
    path = os.path.join(root, name)
    if name in EXAMPLES or not os.path.isfile(path):
        return None
    with open(path, "rb") as source:
        text = source.read()
    named = name.endswith(SOURCE_SUFFIXES) or os.path.basename(name) == BUILD_FILE
    if b"\0" in text or not (named or text.startswith(SCRIPT_MARK)):
        return None
    return text.decode("utf-8", "replace")


def words_of_code(root, files):
    words = set()
    for name in files:
        text = source_text(root, name)
        if text is not None:
            words.update(WORD.findall(text))
    return words


def check(root):
    faults = []
    files = tracked_files(root)
    contributing = os.path.join(root, "CONTRIBUTING.md")
    if os.path.exists(contributing):
        with open(contributing, encoding="utf-8") as guide:
            length = len(guide.read())
        if length > CONTRIBUTING_LIMIT:
            faults.append(f"CONTRIBUTING.md:1: {length} characters, over {CONTRIBUTING_LIMIT}: "
                          "move a recipe's detail to its folder's README.md")
    words = words_of_code(root, files)
    for name in files:
        if not name.endswith(".md"):
            continue
        with open(os.path.join(root, name), encoding="utf-8") as guide:
            for number, line in enumerate(guide, 1):
                for span in CODE_SPAN.findall(line):
                    for word in CLASS_NAME.findall(span):
                        if word not in words:
                            faults.append(f"{name}:{number}: `{word}` is named nowhere in the code")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
