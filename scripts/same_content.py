#!/usr/bin/env python3
"""Compares two generated content trees file by file, byte for byte: run it
on the trees of two generator versions that should write the same pack.
Prints every file that is missing from one tree or differs, and exits 1 if
there is any.

Usage: same_content.py FIRST_TREE SECOND_TREE"""

import filecmp
import os
import sys


def files_under(root):
    return {os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names}


def differences(first, second):
    """(relative path, what is wrong) for every file not alike in both trees."""
    ours, theirs = files_under(first), files_under(second)
    found = [(path, "only in " + first) for path in sorted(ours - theirs)]
    found += [(path, "only in " + second) for path in sorted(theirs - ours)]
    found += [(path, "differs") for path in sorted(ours & theirs)
              if not filecmp.cmp(os.path.join(first, path), os.path.join(second, path), shallow=False)]
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = differences(*sys.argv[1:])
    for path, what in found:
        print("%s: %s" % (path, what))
    print("%d files differ" % len(found) if found else "the trees are the same")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
