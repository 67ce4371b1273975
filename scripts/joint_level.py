#!/usr/bin/env python3
"""Writes a level whose game world holds dynamic boxes joined by every joint
kind of the level editor: distance (rigid and sprung), revolute, prismatic,
pulley, weld, wheel, a gear over a revolute and a prismatic joint listed
before it, and drawn, cuttable ropes. Written through level_file.py.

As a program:
  joint_level.py OUTPUT.lvplist [JOINTS]
writes such a level with JOINTS joints (20 by default, at least 10), two
boxes for each, under the level's gravity."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_file  # noqa: E402


def box(name, position):
    """A dynamic 24-point box with one solid fixture."""
    return level_file.node(
        "LevelNode", name=name, uuid=name, position=position, size=(24, 24), anchor=(0.5, 0.5),
        nodePhysics={"type": 2, "shape": 0, "gravityScale": 1, "allowSleep": True,
                     "genericFixture": {"name": name, "shapeID": 1, "density": 1, "friction": 0.3,
                                        "category": 1, "mask": 65535}})


def joint(node_type, name, a, b, **keys):
    return level_file.node(node_type, name=name, uuid=name, spriteAUUID=a, spriteBUUID=b, **keys)


# The kinds in the order they are dealt out; each row makes one joint
# between two boxes from its name.
KINDS = [
    lambda n, a, b: joint("LevelDistanceJoint", n, a, b),
    lambda n, a, b: joint("LevelDistanceJoint", n, a, b, frequency=3, dampingRatio=0.4),
    lambda n, a, b: joint("LevelRevoluteJoint", n, a, b, enableLimit=True, lowerAngle=-30, upperAngle=45,
                          enableMotor=True, maxMotorTorque=10, motorSpeed=0.5),
    lambda n, a, b: joint("LevelPrismaticJoint", n, a, b, enablePrismaticLimit=True, lowerTranslation=0,
                          upperTranslation=64, axis=(1, 0)),
    lambda n, a, b: joint("LevelPulleyJoint", n, a, b, groundAnchorA=(0, 0), groundAnchorB=(0, 0), ratio=1),
    lambda n, a, b: joint("LevelWeldJoint", n, a, b, frequency=4, dampingRatio=0.5),
    lambda n, a, b: joint("LevelWheelJoint", n, a, b, enableWheelMotor=True, wheelMotorSpeed=1,
                          wheelMaxMotorForce=20, wheelFrequencyHz=4, wheelDampingRatio=0.7, axis=(0, 1)),
    lambda n, a, b: joint("LevelRopeJoint", n, a, b, length=120, segments=16, thickness=6, shouldDraw=True,
                          canBeCut=True, removeAfterCut=True, fadeOutDelay=1,
                          colorOverlay=level_file.color(0.8, 0.6, 0.2), alpha=255, uvRepetitions=(1, 4)),
]


def joint_level(joints=20):
    """The level root of `joints` joints over 2 * `joints` boxes."""
    joints = max(joints, 10)
    boxes, made = [], []
    columns = 10
    for i in range(joints):
        a, b = "box%da" % i, "box%db" % i
        x, y = (i % columns + 0.5) / columns, 0.2 + 0.3 * (i // columns)
        boxes += [box(a, (x - 0.03, y)), box(b, (x + 0.03, y + 0.05))]
        if i == joints - 1:
            # Listed after the joints it couples, which the late loading needs.
            made.append(joint("LevelGearJoint", "gear", a, b, jointAUUID="joint2", jointBUUID="joint3",
                              gearRatio=2))
            continue
        name = "joint%d" % i
        entry = KINDS[i % len(KINDS)](name, a, b)
        if entry["nodeType"] == "LevelPulleyJoint":
            entry["groundAnchorA"] = level_file.point(x * 960 - 20, y * 640 - 80)
            entry["groundAnchorB"] = level_file.point(x * 960 + 20, y * 640 - 80)
        made.append(entry)
    return level_file.level([level_file.game_world(boxes + made)], gravity=(0, -1, 9.8))


def main(argv):
    if len(argv) in (2, 3):
        level_file.write_level(argv[1], joint_level(int(argv[2]) if len(argv) == 3 else 20))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
