#!/usr/bin/env python3
"""Fails when a folder includes a header of a floor above its own.

Usage: check_floors.py SOURCE_ROOT FLOOR_MAP

FLOOR_MAP is written by the build (build/floors.txt), one library a line:
    NAME: FOLDER...: FOLDER...
the library's own folders, then every folder it may include: its own and
those of the libraries it links, directly or not. A file belongs to the
library whose folder is the longest prefix of its path. Besides the floors,
no file includes a backend-NAME/ folder other than its own: the rest of the
code reaches a backend only through the header of its seam.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_floor_map(path):
    floors = []
    with open(path) as lines:
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line:
                continue
            parts = line.split(":")
            if len(parts) != 3:
                raise ValueError("%s:%d: expected NAME: FOLDERS: FOLDERS" % (path, number))
            name, own, allowed = (part.split() for part in parts)
            floors.append((name[0], own, set(allowed)))
    return floors


def owner(path, folders):
    """The longest folder of `folders` that holds `path`, or None."""
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def backend_of(path):
    match = re.search(r"(^|/)(backend-[^/]+)/", path)
    return path[: match.end()] if match else None


def resolve(root, including, target, known_top):
    """The include as a path from the root, or None for a header outside the tree."""
    relative = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if os.path.isfile(os.path.join(root, relative)):
        return relative
    if target.split("/")[0] in known_top:
        return os.path.normpath(target)
    return None


def check(root, floors):
    folder_library = {}
    allowed_of = {}
    for name, own, allowed in floors:
        for folder in own:
            folder_library[folder] = name
        allowed_of[name] = allowed
    folders = list(folder_library)
    known_top = {entry for entry in os.listdir(root) if os.path.isdir(os.path.join(root, entry))}
    problems = []
    for folder in sorted(folders):
        for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
            subdirectories.sort()
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, file_name), root)
                if owner(path, folders) != folder:
                    continue  # a nested folder of another library checks it
                library = folder_library[folder]
                with open(os.path.join(root, path), errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = resolve(root, path, match.group(1), known_top)
                        if target is None:
                            continue
                        where = "%s:%d includes %s" % (path, number, match.group(1))
                        target_folder = owner(target, folders)
                        if target_folder is None:
                            problems.append("%s, which no library of %s may reach" % (where, library))
                        elif target_folder not in allowed_of[library]:
                            problems.append("%s of %s, not below %s" % (where, folder_library[target_folder], library))
                        elif backend_of(target) and backend_of(target) != backend_of(path):
                            problems.append("%s, a backend: include the header of its seam" % where)
    return problems


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    root, floor_map = argv[1], argv[2]
    problems = check(root, read_floor_map(floor_map))
    for problem in problems:
        print("floors: " + problem)
    if problems:
        print("floors: %d include(s) against the floors" % len(problems))
        return 1
    print("floors: every include stays on its floor or below")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
