"""The content pack's one rule for writing: each file of a generation has
exactly one writer. Writers are many modules called one after another, so
a path written twice would silently keep whichever came last; every writer
claims its path here first, and a second claim is an error naming both."""

import inspect
import os

# Frames that only carry a write through and so name no writer: this
# module, the property-list format module, and the generator's own helpers.
_PASS_THROUGH_MODULES = {"content_files", "level_file"}
_PASS_THROUGH_FUNCTIONS = {("make_content", name) for name in
                           ("output_path", "write_plist", "write_png", "write_sound")}

_writers = {}


class FileWrittenTwice(Exception):
    def __init__(self, path, first, second):
        super().__init__("%s is written by both %s and %s; give it one writer" % (path, first, second))
        self.path, self.first, self.second = path, first, second


def begin_generation():
    """Forgets the claims of an earlier generation in this process."""
    _writers.clear()


def _writer():
    for frame in inspect.stack(context=0)[1:]:
        module = os.path.splitext(os.path.basename(frame.filename))[0]
        if module in _PASS_THROUGH_MODULES or (module, frame.function) in _PASS_THROUGH_FUNCTIONS:
            continue
        return "%s.%s" % (module, frame.function)
    return "an unknown writer"


def claim(path):
    """path, its folder made, once no other writer of this generation has
    claimed it; raises FileWrittenTwice otherwise."""
    key = os.path.normpath(os.path.abspath(path))
    writer = _writer()
    if key in _writers:
        raise FileWrittenTwice(path, _writers[key], writer)
    _writers[key] = writer
    folder = os.path.dirname(key)
    os.makedirs(folder, exist_ok=True)
    return path
