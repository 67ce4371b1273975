#!/usr/bin/env python3
"""Writes level files in the level editor's format: scene files "X.lvplist"
and asset files, which lie on disk as "Name.lvasset.plist" beside the level
that names them as "Name.lvasset". Both are XML property lists whose root is
a dictionary; the runtime reads every scalar as text, so numbers and
booleans may be given as Python values.

Geometry is the editor's: positions are fractions of the design resolution
from the design area's top-left corner, y down; sizes are in points;
rotations are degrees, clockwise; "alpha" runs from 0 to 255.

Used by the content generator and by test fixtures. As a program:
  level_file.py generic COUNT OUTPUT.lvplist
writes a level of COUNT generic nodes under one game-world node, nested a
few levels deep (the benchmark's level), and
  level_file.py sample FOLDER
writes FOLDER/sample.lvplist with its asset file, a small level that uses
each part of the format once."""

import os
import plistlib
import sys

import content_files

DESIGN_RESOLUTION = (960, 640)


def _number(value):
    """Whole numbers without a decimal point, as the editor writes them."""
    value = float(value)
    return str(int(value)) if value.is_integer() else repr(value)


def point(x, y):
    return "{%s,%s}" % (_number(x), _number(y))


def size(width, height):
    return point(width, height)


def rect(x, y, width, height):
    return "{%s,%s}" % (point(x, y), size(width, height))


def color(red, green, blue, alpha=1.0):
    """Channels in 0..1; the runtime reads red, green and blue only."""
    return rect(red, green, blue, alpha)


def device(width, height, suffix="", ratio=1.0):
    """One "devices" entry: a screen size in pixels and its image-folder suffix."""
    return {"size": size(width, height), "suffix": suffix, "ratio": ratio}


def screen_key(width, height):
    """The key of a screen in screen-keyed values: "1280x720", "640.5x360.5"."""
    return "%sx%s" % (_number(width), _number(height))


def screen_keyed(general=None, screens=None):
    """A screen-keyed rectangle dictionary ("gameWorld", "physicsBoundaries"):
    `general` and `screens` (a dict from (width, height) to a rectangle) are
    rect() texts or (x, y, width, height) tuples in design fractions."""
    def text(value):
        return value if isinstance(value, str) else rect(*value)

    keyed = {}
    if general is not None:
        keyed["general"] = text(general)
    for (width, height), value in (screens or {}).items():
        keyed[screen_key(width, height)] = text(value)
    return keyed


def node(node_type, name=None, uuid=None, position=None, children=None, device_positions=None, **keys):
    """A node dictionary. `position` is the "generalPosition" (x, y);
    `device_positions` a dict from (width, height) to (x, y); further keys
    (size, anchor, scale, rotation, alpha, zOrder, tags, colorOverlay,
    nodePhysics, animations, subclassNodeType, userPropertyName,
    userPropertyInfo, ...) are taken as given, tuples of two numbers
    becoming point texts."""
    entry = {"nodeType": node_type}
    if name is not None:
        entry["name"] = name
    if uuid is not None:
        entry["uuid"] = uuid
    if position is not None:
        entry["generalPosition"] = point(*position)
    if device_positions:
        entry["devicePositions"] = {screen_key(*screen): point(*at) for screen, at in device_positions.items()}
    for key, value in keys.items():
        entry[key] = point(*value) if isinstance(value, tuple) and len(value) == 2 else value
    if children is not None:
        entry["children"] = list(children)
    return entry


def game_world(children=(), **keys):
    return node("LevelGameWorldNode", name=keys.pop("name", "GameWorld"), children=children, **keys)


def ui_node(children=(), **keys):
    return node("LevelUINode", name=keys.pop("name", "UI"), children=children, **keys)


def back_ui_node(children=(), **keys):
    return node("LevelBackUINode", name=keys.pop("name", "BackUI"), children=children, **keys)


def generic_node(name, position=(0, 0), children=None, **keys):
    return node("LevelNode", name=name, uuid=keys.pop("uuid", name + "-uuid"), position=position,
                children=children, **keys)


def asset_node(name, asset_file, position=(0, 0), **keys):
    """A node placing the asset file named "Name.lvasset"."""
    return node("LevelAsset", name=name, uuid=keys.pop("uuid", name + "-uuid"), position=position,
                assetFile=asset_file, **keys)


def level(children, devices=None, design=DESIGN_RESOLUTION, game_world_rect=None, physics_boundaries=None,
          gravity=None, background=None, **keys):
    """A scene file's root dictionary. `devices` defaults to one 960x640
    screen; `gravity` is (direction x, direction y, force) and turns on the
    global gravity; `background` a color() text."""
    root = {
        "designResolution": size(*design),
        "devices": list(devices) if devices is not None else [device(*design)],
        "children": list(children),
    }
    if game_world_rect is not None:
        root["gameWorld"] = game_world_rect
    if physics_boundaries is not None:
        root["physicsBoundaries"] = physics_boundaries
    if gravity is not None:
        root["useGlobalGravity"] = True
        root["globalGravityDirection"] = point(gravity[0], gravity[1])
        root["globalGravityForce"] = gravity[2]
    if background is not None:
        root["backgroundColor"] = background
    root.update(keys)
    return root


def asset(children, traced_fixtures=None):
    """An asset file's root dictionary."""
    root = {"children": list(children)}
    if traced_fixtures is not None:
        root["tracedFixtures"] = traced_fixtures
    return root


def write(path, root):
    """Writes one property list, its folder made."""
    with open(content_files.claim(path), "wb") as out:
        plistlib.dump(root, out, fmt=plistlib.FMT_XML, sort_keys=False)


def write_level(path, root):
    """A scene file; its name should end in ".lvplist"."""
    write(path, root)


def write_asset(folder, asset_file, root):
    """The asset file that a level in `folder` names as `asset_file`
    ("Name.lvasset"): written as folder/Name.lvasset.plist."""
    write(os.path.join(folder, asset_file + ".plist"), root)


def generic_node_level(count, fan_out=10):
    """A level of `count` generic nodes under one game-world node, as a tree:
    the first `fan_out` nodes lie directly under the world and every later
    node i under node i // fan_out - 1, so the nesting grows with the
    logarithm of the count."""
    nodes = [generic_node("node%d" % i, position=((i % fan_out + 0.5) / fan_out, 0.5), size=(32, 32),
                          tags=["generic", "group%d" % (i % 3)])
             for i in range(count)]
    for i in range(fan_out, count):
        nodes[i // fan_out - 1].setdefault("children", []).append(nodes[i])
    return level([game_world(nodes[:fan_out])])


def write_sample(folder):
    """A small level that uses each part of the format once: two devices,
    a screen-keyed game world, global gravity, a background colour, the
    three root nodes, nested and per-screen positions, tags, a user property
    and an asset node with its asset file. Written as folder/sample.lvplist
    and folder/SampleAsset.lvasset.plist."""
    write_asset(folder, "SampleAsset.lvasset", asset(
        [generic_node("wheel", position=(0, 0), size=(20, 20))],
        traced_fixtures={"fixture-1": [[point(0, 0), point(10, 0), point(0, 10)]]}))
    write_level(os.path.join(folder, "sample.lvplist"), level(
        [back_ui_node([generic_node("sky", position=(0.5, 0.25))]),
         game_world([
             generic_node("ground", position=(0.5, 0.9), size=(960, 64), tags=["solid"],
                          children=[generic_node("rock", position=(0.25, 0), size=(16, 16), tags=["solid"])]),
             generic_node("marker", position=(0.1, 0.1), device_positions={(1280, 720): (0.9, 0.1)},
                          userPropertyName="MiddleLayer", userPropertyInfo={"isFirstLayer": True, "number": 2}),
             asset_node("car", "SampleAsset.lvasset", position=(0.5, 0.5)),
         ]),
         ui_node([generic_node("pause", position=(0.95, 0.05), size=(40, 40))])],
        devices=[device(960, 640, "-sd", 1.5), device(1280, 720, "-hd", 1.78)],
        game_world_rect=screen_keyed(general=(0, 0, 2, 1), screens={(1280, 720): (0, 0, 3, 1)}),
        gravity=(0, -1, 9.8),
        background=color(0, 0.25, 0.5)))


def main(argv):
    if len(argv) == 4 and argv[1] == "generic":
        write_level(argv[3], generic_node_level(int(argv[2])))
        return 0
    if len(argv) == 3 and argv[1] == "sample":
        write_sample(argv[2])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
