#!/usr/bin/env python3
"""Checks that every C and C++ file of a tree includes only from its own layer and the
layers below it, as the file LAYERS at the tree's root orders them.

Usage: check_layers.py [ROOT]

Prints one line per fault (file:line: what is wrong) and exits with 1 when there is any:
an include of a file in a higher layer (quoted or in angle brackets), or a source file in no layer of the list. An entry
of a layer's list may name a file, which the layer may then include alone of its folder; a
line may name a file, which is then a layer of its own that the other files of its folder
include as they would a layer of another folder."""

import os
import re
import sys

# A ".def" file is a list that sources include (model/UIElementKinds.def); its includes count too.
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc", ".def")
# A quoted include, or one in angle brackets: the tree's root is an include folder too.
INCLUDE = re.compile(r'\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)')
# Include roots besides the including file's own folder (the workgroup program's files
# include from its folder).
INCLUDE_ROOTS = ("", "framework", "crewlink")
SKIPPED = {".git", ".ci"}
BRACES = re.compile(r"(.+)/\{([^{}]+)\}")


def read_layers(root):
    """The layers in order: a list of (folder, allowed) where allowed is None for every
    layer before it, or the set of folders (and single files) it may use. A line "folder/*: ..." makes each
    folder inside folder a layer of its own with that list, so that siblings stay apart; a
    line naming a file makes that file a layer. A line "@group: ..." names a list that later
    lists take whole by naming "@group"."""
    layers = []
    groups = {}
    with open(os.path.join(root, "LAYERS"), encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, colon, uses = line.partition(":")
            folder = folder.strip().rstrip("/")
            allowed = set(entries(uses.split(), groups, number)) if colon else None
            if folder.startswith("@"):
                if not colon or folder in groups:
                    raise SystemExit(f"LAYERS:{number}: a group is named once, with its list")
                groups[folder] = allowed
                continue
            for each in expand(root, folder):
                layers.append((each, allowed))
    return layers


def entries(names, groups, number):
    """The entries of a list, each group it names replaced by the group's entries and each
    "parent/{a,b}" by parent/a and parent/b."""
    for name in names:
        rooms = BRACES.fullmatch(name)
        if rooms:
            yield from (f"{rooms.group(1)}/{room}" for room in rooms.group(2).split(","))
        elif not name.startswith("@"):
            yield name
        elif name in groups:
            yield from groups[name]
        else:
            raise SystemExit(f"LAYERS:{number}: the group {name} is not named above")


def expand(root, folder):
    """The folders a layer line names: the folder itself, or for "parent/*" every folder
    inside parent."""
    if not folder.endswith("/*"):
        return [folder]
    parent = folder[:-2]
    inside = os.path.join(root, parent)
    if not os.path.isdir(inside):
        return []
    return [f"{parent}/{name}" for name in sorted(os.listdir(inside)) if os.path.isdir(os.path.join(inside, name))]


def layer_of(path, layers):
    """The index of the layer that is path (relative to the root) or holds it, or None."""
    best = None
    for index, (folder, _) in enumerate(layers):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(layers[best][0]):
                best = index
    return best


def may_use(user, used, target, layers):
    if user == used:
        return True
    allowed = layers[user][1]
    if allowed is None:
        return used < user
    folder = layers[used][0]
    return (folder in allowed or target in allowed
            or any(within(folder, entry[:-2]) for entry in allowed if entry.endswith("/*")))


def within(folder, parent):
    return folder == parent or folder.startswith(parent + "/")


def resolve(root, including, name, quoted):
    """The included file relative to the root, or None for one outside the tree. Only a
    quoted include is looked for beside the including file."""
    beside = (os.path.dirname(including),) if quoted else ()
    for base in beside + INCLUDE_ROOTS:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        # Build trees lie at the root only; deeper folders named build... are sources.
        subfolders[:] = sorted(s for s in subfolders if s not in SKIPPED
                               and not (relative == "." and s.startswith("build")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(relative, name))


def check(root):
    layers = read_layers(root)
    faults = []
    for path in source_files(root):
        user = layer_of(path, layers)
        if user is None:
            faults.append(f"{path}: in no layer of LAYERS")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted = match.group(1) is not None
                target = resolve(root, path, match.group(1) if quoted else match.group(2), quoted)
                used = layer_of(target, layers) if target else None
                if used is not None and not may_use(user, used, target, layers):
                    faults.append(f"{path}:{number}: includes {target}, of layer "
                                  f"{layers[used][0]}, from layer {layers[user][0]}")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
