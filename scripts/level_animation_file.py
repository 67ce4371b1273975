#!/usr/bin/env python3
"""Key-frame animations and bone skeletons for level files written with
level_file.py: the "animations" list of a node, its properties and key
frames of every kind, bones, their sprite connections and the bone-nodes
container. Key-frame points are the editor's: y down, from the design
area's corner for top-level nodes and from the parent's centre below them.

As a program:
  level_animation_file.py animated OUTPUT.lvplist
writes a level whose nodes carry a looping animation of every key-framed
property kind (positions, rotations, scales, opacities, their children
kinds with a subproperty) and a skeleton of three bones posed by a
root-bone property."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_file  # noqa: E402

# The kinds and the key each kind's frames hold their values under.
FRAME_VALUES_KEY = {
    "LevelPositionProperty": "positions",
    "LevelChildrenPositionsProperty": "positions",
    "LevelRotationProperty": "rotations",
    "LevelChildrenRotationsProperty": "rotations",
    "LevelScaleProperty": "scales",
    "LevelChildrenScalesProperty": "scales",
    "LevelOpacityProperty": "opacities",
    "LevelChildrenOpacitiesProperty": "opacities",
}


def _value(value):
    return level_file.point(*value) if isinstance(value, tuple) else value


def key_frame(index, values_key, values):
    """One key frame: `values` maps a node's uuid to its value (a point or
    size as a tuple of two numbers, else a number)."""
    return {"frameIndex": index, values_key: {uuid: _value(value) for uuid, value in values.items()}}


def sprite_frame(index, frame_name):
    return {"frameIndex": index, "spriteSheetName": frame_name}


def bone_frame(index, bones):
    """`bones` maps a bone name ("__rootBone__" for the root) to
    (position, rotation), the position a tuple in file axes."""
    return {"frameIndex": index,
            "bonesInfo": {name: {"pos": level_file.point(*pos), "rot": rot} for name, (pos, rot) in bones.items()}}


def animation_property(kind, frames, subproperties=None):
    """A property dictionary of the kind with its frames; `subproperties`
    maps a descendant's uuid to a property of the plain kind."""
    entry = {"type": kind, "Frames": list(frames)}
    if subproperties:
        entry["subproperties"] = dict(subproperties)
    return entry


def animation(name, properties, fps=30, total_frames=30, repetitions=0, active=True):
    """One element of a node's "animations"; `properties` is a list."""
    return {"name": name, "fps": fps, "totalFrames": total_frames, "repetitions": repetitions, "active": active,
            "properties": {"p%02d" % i: prop for i, prop in enumerate(properties)}}


def two_frame_property(kind, uuid, begin, end, last_frame=30):
    key = FRAME_VALUES_KEY[kind]
    return animation_property(kind, [key_frame(0, key, {uuid: begin}), key_frame(last_frame, key, {uuid: end})])


def bone(name, position=(0, 0), connections=(), rigid=False, children=None, **keys):
    """A bone connected to the named sprites of its skeleton's container."""
    return level_file.node("LevelBone", name=name, uuid=name, position=position, children=children,
                           connections=[{"nodeName": sprite} for sprite in connections], rigid=rigid, **keys)


def bone_nodes(name, children):
    return level_file.node("LevelBoneNodes", name=name, uuid=name, position=(0, 0), children=children)


def animated_level():
    """Every key-framed property kind once, and one posed skeleton."""
    def node(name, position, kind, begin, end, children=None):
        return level_file.generic_node(name, position=position, size=(40, 40), uuid=name, children=children,
                                       animations=[animation("loop", [two_frame_property(kind, name, begin, end)])])

    plain = [
        node("mover", (0.1, 0.2), "LevelPositionProperty", (96, 128), (192, 128)),
        node("turner", (0.3, 0.2), "LevelRotationProperty", 350, 10),
        node("grower", (0.5, 0.2), "LevelScaleProperty", (1, 1), (2, 0.5)),
        node("fader", (0.7, 0.2), "LevelOpacityProperty", 255, 0),
    ]
    children_kinds = []
    for i, (kind, begin, end) in enumerate([("LevelChildrenPositionsProperty", (0, 0), (10, 10)),
                                            ("LevelChildrenRotationsProperty", 0, 90),
                                            ("LevelChildrenScalesProperty", (1, 1), (0.5, 0.5)),
                                            ("LevelChildrenOpacitiesProperty", 255, 64)]):
        parent, first, second = "group%d" % i, "group%da" % i, "group%db" % i
        key = FRAME_VALUES_KEY[kind]
        plain_kind = kind.replace("Children", "").replace("Positions", "Position").replace(
            "Rotations", "Rotation").replace("Scales", "Scale").replace("Opacities", "Opacity")
        own = two_frame_property(plain_kind, second, end, begin)
        prop = animation_property(kind, [key_frame(0, key, {first: begin, second: begin}),
                                         key_frame(30, key, {first: end, second: end})], {second: own})
        children = [level_file.generic_node(uuid, position=(0, 0), size=(10, 10), uuid=uuid)
                    for uuid in (first, second)]
        children_kinds.append(level_file.generic_node(parent, position=(0.1 + 0.2 * i, 0.6), size=(40, 40),
                                                      uuid=parent, children=children,
                                                      animations=[animation("loop", [prop])]))
    skin = bone_nodes("skin", [level_file.generic_node(name, position=(x, 0), size=(16, 8), uuid=name)
                               for name, x in (("upper", 0.02), ("lower", 0.06), ("foot", 0.09))])
    pose = animation_property("LevelRootBoneProperty", [
        bone_frame(0, {"__rootBone__": ((480, 480), 0), "knee": ((40, 0), 0), "ankle": ((30, 0), 0)}),
        bone_frame(30, {"__rootBone__": ((480, 480), 30), "knee": ((40, 0), 45), "ankle": ((30, 0), -20)})])
    skeleton = bone("hip", position=(0.5, 0.75), connections=["upper"],
                    animations=[animation("walk", [pose])],
                    children=[bone("knee", position=(0.04, 0), connections=["lower"],
                                   children=[bone("ankle", position=(0.03, 0), connections=["foot"], rigid=True)]),
                              skin])
    return level_file.level([level_file.game_world(plain + children_kinds + [skeleton])])


def main(argv):
    if len(argv) == 3 and argv[1] == "animated":
        level_file.write_level(argv[2], animated_level())
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
