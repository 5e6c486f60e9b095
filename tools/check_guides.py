#!/usr/bin/env python3
"""Checks the tree's guides against the tree: CONTRIBUTING.md stays short enough to scan,
and every class name a guide writes in backticks is a name the code still has.

Usage: check_guides.py [ROOT]

Prints one line per fault (file:line: what is wrong) and exits with 1 when there is any.
A guide is any tracked Markdown file; a class name is a word in backticks written in
CamelCase (`HostMenuFactory`), not one that continues another (`...MarkerView`). The code
is every tracked file that is not Markdown."""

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


def tracked_files(root):
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True)
    return [name for name in listing.stdout.decode().split("\0") if name]


def words_of_code(root, files):
    words = set()
    for name in files:
        path = os.path.join(root, name)
        if name.endswith(".md") or not os.path.isfile(path):
            continue
        with open(path, "rb") as source:
            head = source.read()
        if b"\0" in head:
            continue
        words.update(WORD.findall(head.decode("utf-8", "replace")))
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
