#!/usr/bin/env python3
"""Writes levels that exercise the level runtime's physics, through the core's
level-file writer (level_file.py): bodies ("nodePhysics"), distance joints
and key-frame rotations. As a program:
  physics_level_file.py bench BODIES JOINTS ANIMATED OUTPUT.lvplist
writes the benchmark's level: BODIES dynamic boxes and circles dropped in a
walled box over a static floor, JOINTS distance joints between pairs of
them, and ANIMATED generic nodes turning under a key-frame animation."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_file  # noqa: E402

RECTANGLE, CIRCLE = 0, 1
STATIC, DYNAMIC = 0, 2


def fixture(name="body", shape_id=0, density=1.0, friction=0.3, restitution=0.0, category=1, mask=0xFFFF,
            sensor=False):
    """A "genericFixture" dictionary (also the form of an editor body's shape)."""
    return {"name": name, "shapeID": shape_id, "density": density, "friction": friction,
            "restitution": restitution, "category": category, "mask": mask, "sensor": sensor}


def body(shape=RECTANGLE, body_type=DYNAMIC, gravity_scale=1.0, allow_sleep=True, generic_fixture=None, **keys):
    """A "nodePhysics" dictionary; further keys (fixedRotation, bullet,
    linearVelocity as a point text, ovalShape, fixtureUUID, ...) as given."""
    physics = {"shape": shape, "type": body_type, "gravityScale": gravity_scale, "allowSleep": allow_sleep,
               "genericFixture": generic_fixture if generic_fixture is not None else fixture()}
    physics.update(keys)
    return physics


def distance_joint(name, uuid_a, uuid_b, frequency=0.0, damping=0.0, collide=False):
    return level_file.node("LevelDistanceJoint", name=name, uuid=name + "-uuid", spriteAUUID=uuid_a,
                           spriteBUUID=uuid_b, relativePosA=(0, 0), relativePosB=(0, 0), frequency=frequency,
                           dampingRatio=damping, collideConnected=collide)


def turning(uuid, frames=45, fps=30):
    """An "animations" list: one active timeline turning the node a full round, for ever,
    in thirds (a turn between two key frames takes the shorter way round)."""
    def key(third):
        return {"frameIndex": frames * third // 3, "rotations": {uuid: 120 * third}}

    return [{"name": "turn", "fps": fps, "totalFrames": frames, "repetitions": 0, "active": True,
             "properties": {"pa": {"type": "LevelRotationProperty", "Frames": [key(t) for t in range(4)]}}}]


def bench_level(bodies, joints, animated):
    floor = level_file.generic_node("floor", position=(0.5, 0.97), size=(960, 32), anchor=(0.5, 0.5),
                                    nodePhysics=body(body_type=STATIC))
    children = [floor]
    columns = 30
    for i in range(bodies):
        column, row = i % columns, i // columns
        children.append(level_file.generic_node(
            "body%d" % i, position=((column + 0.5) / columns, 0.05 + row * 0.06), size=(24, 24), anchor=(0.5, 0.5),
            nodePhysics=body(shape=CIRCLE if i % 2 else RECTANGLE, allow_sleep=False)))
    for j in range(min(joints, bodies // 2)):
        children.append(distance_joint("joint%d" % j, "body%d-uuid" % (2 * j), "body%d-uuid" % (2 * j + 1),
                                       frequency=4.0, damping=0.5))
    for k in range(animated):
        uuid = "turning%d-uuid" % k
        children.append(level_file.generic_node("turning%d" % k, position=((k % 10 + 0.5) / 10, 0.5), size=(16, 16),
                                                uuid=uuid, animations=turning(uuid)))
    return level_file.level([level_file.game_world(children)], gravity=(0, -1, 10),
                            physics_boundaries=level_file.screen_keyed(general=(0, 0, 1, 1)))


def main(argv):
    if len(argv) == 6 and argv[1] == "bench":
        level_file.write_level(argv[5], bench_level(int(argv[2]), int(argv[3]), int(argv[4])))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
