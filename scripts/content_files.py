"""The content pack's one rule for writing: each file of a generation has
exactly one writer. Writers are many modules, run side by side in several
processes, so a path written twice would silently keep whichever came last;
every writer claims its path here first, and a second claim, from this
process or another, is an error naming both.
Sprite frames share one name space across the whole game, so a frame name
that two sheets define is refused in the same way when the generation ends."""

import contextlib
import inspect
import itertools
import os
import plistlib

# Frames that only carry a write through and so name no writer: this
# module, the property-list format module, and the generator's own helpers.
_PASS_THROUGH_MODULES = {"content_files", "level_file"}
_PASS_THROUGH_FUNCTIONS = {("make_content", name) for name in
                           ("output_path", "write_plist", "write_png", "write_png_of_rows", "write_sound")}

# Path -> (writer, process, claim number): the number tells a second claim
# by the same writer apart from the first.
_writers = {}
_claims = itertools.count()


class FileWrittenTwice(Exception):
    def __init__(self, path, first, second):
        super().__init__("%s is written by both %s and %s; give it one writer" % (path, first, second))
        self.path, self.first, self.second = path, first, second


class FrameDefinedTwice(Exception):
    def __init__(self, frame, first, second):
        super().__init__("sprite frame %s is defined by both %s and %s; give each picture its own name"
                         % (frame, first, second))
        self.frame, self.first, self.second = frame, first, second


def begin_generation():
    """Forgets the claims of an earlier generation."""
    _writers.clear()


@contextlib.contextmanager
def shared_claims(context):
    """Within this, claims are kept by a server process of the
    multiprocessing context, so that processes forked from this one share
    them; the claims are copied back here at the end."""
    global _writers
    with context.Manager() as manager:
        local, _writers = _writers, manager.dict(_writers)
        try:
            yield
        finally:
            local.update(_writers.copy())
            _writers = local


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
    entry = (_writer(), os.getpid(), next(_claims))
    # One step, so that two processes cannot both find the path free.
    first = _writers.setdefault(key, entry)
    if first != entry:
        raise FileWrittenTwice(path, first[0], entry[0])
    folder = os.path.dirname(key)
    os.makedirs(folder, exist_ok=True)
    return path


def _sheet_frames(path):
    """The frame names of the sprite sheet at path, or none when the file is
    not a sprite sheet."""
    if not path.endswith(".plist") or not os.path.isfile(path):
        return ()
    try:
        with open(path, "rb") as source:
            value = plistlib.load(source)
    except (plistlib.InvalidFileException, ValueError):
        return ()
    if not isinstance(value, dict) or not isinstance(value.get("frames"), dict) or "metadata" not in value:
        return ()
    return value["frames"].keys()


def end_generation(root, alternative_folders=()):
    """Raises FrameDefinedTwice when two sheets written under root in this
    generation define one frame name. A sheet repeated in each of the
    alternative folders (one per screen density, only one of which is ever
    loaded) counts as one sheet."""
    root = os.path.normpath(os.path.abspath(root))
    owners = {}
    for path in sorted(_writers):
        relative = os.path.relpath(path, root)
        parts = relative.split(os.sep)
        sheet = os.path.join(*parts[1:]) if len(parts) > 1 and parts[0] in alternative_folders else relative
        for frame in _sheet_frames(path):
            first = owners.setdefault(frame, sheet)
            if first != sheet:
                raise FrameDefinedTwice(frame, first, sheet)
