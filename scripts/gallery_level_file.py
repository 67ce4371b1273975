#!/usr/bin/env python3
"""The gallery: one level that shows every node kind the runtime builds, for
a level author to look at with the host's --level (and for the tests).
Bodies of every shape on sprites, a generic node and a textured shape; every
joint kind between pairs of sprites; a gravity area; key-frame animations of
every property kind; a sprite-frame animation; a bone skeleton; a bezier,
water and a parallax; an asset node placing "GalleryCrate.lvasset". Sprites
show frames of the scene sheet (scene_files.py). Beside it, the camera
gallery: a camera that follows, zooms and keeps to its playfield.

As a program:
  gallery_level_file.py FOLDER
writes FOLDER/Gallery.lvplist, FOLDER/CameraGallery.lvplist and FOLDER/GalleryCrate.lvasset.plist."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_animation_file as animation  # noqa: E402
import level_file  # noqa: E402
import physics_level_file as physics  # noqa: E402
from scene_files import sprite  # noqa: E402

RECTANGLE, CIRCLE, OVAL = 0, 1, 4
STATIC, KINEMATIC, DYNAMIC = 0, 1, 2
CRATE_ASSET = "GalleryCrate.lvasset"


def bodied(name, frame, position, shape=RECTANGLE, body_type=DYNAMIC, **keys):
    return sprite(name, frame, position, anchor=(0.5, 0.5),
                  nodePhysics=physics.body(shape=shape, body_type=body_type, allow_sleep=False), **keys)


def oval(half_width, half_height, corners=8):
    """The editor's polygon around an ellipse, in points from its centre."""
    return [level_file.point(round(half_width * math.cos(2 * math.pi * i / corners), 3),
                             round(half_height * math.sin(2 * math.pi * i / corners), 3)) for i in range(corners)]


def bodies():
    """One body of each shape and type along the top: a box, a ball, an
    oval, a kinematic plank, a static rock and a generic node."""
    return [
        bodied("box", "crate", (0.08, 0.12)),
        bodied("ball", "ball", (0.16, 0.12), shape=CIRCLE),
        sprite("oval", "fish", (0.26, 0.12), anchor=(0.5, 0.5),
               nodePhysics=physics.body(shape=OVAL, allow_sleep=False, ovalShape=[oval(48, 24)])),
        bodied("plank", "scene-plank", (0.40, 0.2), body_type=KINEMATIC),
        bodied("rock", "scene-rock", (0.55, 0.25), body_type=STATIC),
        level_file.generic_node("block", position=(0.66, 0.12), size=(40, 40), anchor=(0.5, 0.5),
                                nodePhysics=physics.body(allow_sleep=False)),
    ]


def floor():
    return level_file.generic_node("floor", position=(0.5, 0.97), size=(960, 32), anchor=(0.5, 0.5),
                                   nodePhysics=physics.body(body_type=STATIC))


def joint(kind, name, uuid_a, uuid_b, **keys):
    return level_file.node(kind, name=name, uuid=name + "-uuid", spriteAUUID=uuid_a, spriteBUUID=uuid_b,
                           relativePosA=(0, 0), relativePosB=(0, 0), collideConnected=False, **keys)


def joint_pair(name, x, frame="ball"):
    """A static anchor and a dynamic sprite hanging below it."""
    return [bodied(name + "Anchor", "crate", (x, 0.42), body_type=STATIC, scale=(0.5, 0.5)),
            bodied(name + "Bob", frame, (x, 0.55), shape=CIRCLE)]


def joints():
    """Every joint kind across the middle, each on a pair of its own (the
    gear joins the revolute and prismatic joints)."""
    kinds = [
        ("LevelDistanceJoint", "distance", dict(frequency=2.0, dampingRatio=0.3)),
        ("LevelRevoluteJoint", "revolute", dict(enableMotor=True, motorSpeed=90, maxMotorTorque=500,
                                                enableLimit=False, lowerAngle=0, upperAngle=0)),
        ("LevelPrismaticJoint", "prismatic", dict(axis=(0, 1), enablePrismaticLimit=True, lowerTranslation=-20,
                                                  upperTranslation=20, enablePrismaticMotor=False,
                                                  prismaticMotorSpeed=0, maxMotorForce=0)),
        ("LevelWeldJoint", "weld", dict(frequency=4.0, dampingRatio=0.5)),
        ("LevelWheelJoint", "wheel", dict(axis=(0, 1), enableWheelMotor=True, wheelMotorSpeed=180,
                                          wheelMaxMotorForce=100, wheelFrequencyHz=4, wheelDampingRatio=0.7)),
        ("LevelPulleyJoint", "pulley", dict(groundAnchorA=(600, 230), groundAnchorB=(640, 230), ratio=1.0)),
        ("LevelRopeJoint", "rope", dict(length=120, segments=12, canBeCut=True, removeAfterCut=False,
                                        shouldDraw=True, thickness=3, fadeOutDelay=1, useTexture=False,
                                        colorOverlay=level_file.color(0.9, 0.9, 0.9), alpha=255)),
    ]
    nodes = []
    for i, (kind, name, keys) in enumerate(kinds):
        nodes += joint_pair(name, 0.06 + 0.09 * i)
        nodes.append(joint(kind, name, name + "Anchor-uuid", name + "Bob-uuid", **keys))
    nodes.append(level_file.node("LevelGearJoint", name="gear", uuid="gear-uuid", spriteAUUID="revoluteBob-uuid",
                                 spriteBUUID="prismaticBob-uuid", jointAUUID="revolute-uuid",
                                 jointBUUID="prismatic-uuid", gearRatio=1.0))
    return nodes


def gravity_area():
    """An area pushing what enters it to the right, with a bubble inside; its
    size counts times its "scale"."""
    return [level_file.node("LevelAreaGravity", name="wind", uuid="wind-uuid", position=(0.9, 0.45),
                            anchor=(0.5, 0.5), type=0, size=(120, 160), scale=(1, 1), direction=(1, 0), force=20),
            bodied("leaf", "scene-bubble", (0.9, 0.42), shape=CIRCLE)]


def key_framed():
    """A sprite per key-framed property kind along the bottom row, a
    sprite-frame animation cycling through three frames, and a group per
    children kind above them."""
    def animated(name, x, kind, begin, end):
        return sprite(name, "scene-coin", (x, 0.78), uuid=name, anchor=(0.5, 0.5),
                      animations=[animation.animation("loop", [animation.two_frame_property(kind, name, begin, end)])])

    frames = animation.animation_property("LevelSpriteFrameProperty", [
        animation.sprite_frame(0, "scene-coin"), animation.sprite_frame(10, "ball"), animation.sprite_frame(20, "scene-bubble")])
    return [
        animated("mover", 0.08, "LevelPositionProperty", (60, 500), (120, 500)),
        animated("turner", 0.2, "LevelRotationProperty", 350, 10),
        animated("grower", 0.28, "LevelScaleProperty", (1, 1), (1.5, 0.5)),
        animated("fader", 0.36, "LevelOpacityProperty", 255, 64),
        sprite("flipbook", "scene-coin", (0.44, 0.78), uuid="flipbook",
               animations=[animation.animation("cycle", [frames], fps=10, total_frames=30)]),
    ] + children_animated()


# The children kinds: the frames' values key, and a begin and end value.
CHILDREN_KINDS = [
    ("LevelChildrenPositionsProperty", "positions", (0, 0), (0, -20)),
    ("LevelChildrenRotationsProperty", "rotations", 0, 180),
    ("LevelChildrenScalesProperty", "scales", (0.3, 0.5), (0.15, 1)),
    ("LevelChildrenOpacitiesProperty", "opacities", 255, 64),
]


def children_group(index, kind, values_key, begin, end):
    """A group whose two children move under one property of a children kind."""
    name = "group%d" % index
    kids = ["%s%s" % (name, side) for side in "ab"]
    children = [sprite(kid, "scene-plank", (0.03 * (i - 0.5), 0), uuid=kid, scale=(0.3, 0.5)) for i, kid in enumerate(kids)]
    prop = animation.animation_property(kind, [animation.key_frame(0, values_key, {kid: begin for kid in kids}),
                                               animation.key_frame(30, values_key, {kid: end for kid in kids})])
    return level_file.generic_node(name, position=(0.08 + 0.09 * index, 0.68), size=(40, 40), uuid=name,
                                   children=children, animations=[animation.animation("children", [prop])])


def children_animated():
    return [children_group(i, *kind) for i, kind in enumerate(CHILDREN_KINDS)]


def skeleton():
    """Three bones posed by a root-bone property, each moving a sprite."""
    skin = animation.bone_nodes("skin", [sprite(name, "scene-plank", (x, 0), uuid=name, scale=(0.25, 0.5))
                                         for name, x in (("thigh", 0.02), ("shin", 0.06), ("foot", 0.09))])
    pose = animation.animation_property("LevelRootBoneProperty", [
        animation.bone_frame(0, {"__rootBone__": ((672, 500), 0), "knee": ((40, 0), 0), "ankle": ((30, 0), 0)}),
        animation.bone_frame(30, {"__rootBone__": ((672, 500), 30), "knee": ((40, 0), 45),
                                  "ankle": ((30, 0), -20)})])
    return animation.bone("hip", position=(0.7, 0.78), connections=["thigh"],
                          animations=[animation.animation("walk", [pose])],
                          children=[animation.bone("knee", position=(0.04, 0), connections=["shin"],
                                                   children=[animation.bone("ankle", position=(0.03, 0),
                                                                            connections=["foot"], rigid=True)]),
                                    skin])


def drawn():
    """A textured shape with its body, a closed bezier and a strip of water."""
    square = [(0, 0), (60, 0), (60, 60), (0, 60)]
    shape = level_file.node(
        "LevelTexturedShape", name="slab", uuid="slab-uuid", position=(0.78, 0.12), size=(60, 60),
        relativeImagePath="/Project/res-hd/Shapes/Tile.png", tileTexture=True, tileScale=(1, 1),
        colorOverlay=level_file.color(1, 1, 1), alpha=255,
        points=[{"point": level_file.point(*p)} for p in square],
        triangles=[{"point": level_file.point(*square[i]), "uv": level_file.point(0, 0),
                    "color": level_file.color(1, 1, 1), "alpha": 255} for i in (0, 1, 2, 0, 2, 3)],
        nodePhysics=physics.body(shape=2, body_type=STATIC))
    bezier = level_file.node(
        "LevelBezier", name="loop", uuid="loop-uuid", position=(0.88, 0.12), size=(40, 40), closed=True,
        colorOverlay=level_file.color(1, 1, 1), alpha=255,
        points=[{"mainPt": level_file.point(*p), "hasCtrl1": False, "hasCtrl2": False}
                for p in ((0, 0), (40, 0), (40, 40), (0, 40))])
    water = level_file.node(
        "LevelWaves", name="pool", uuid="pool-uuid", position=(0.9, 0.88), size=(160, 60), width=160, height=60,
        numLines=20, colorOverlay=level_file.color(0.2, 0.5, 1.0), alpha=160, turbulence=True, turbulenceH=4,
        turbulenceL=40, turbulenceV=1, turbulenceVelocity=1, waterDensity=1)
    return [shape, bezier, water]


def parallax():
    """A parallax whose one layer of bubbles moves at half the camera's pace."""
    layer = level_file.node("LevelParallaxLayer", name="far", uuid="far-uuid", position=(0.5, 0.5), xRatio=0.5,
                            yRatio=0, children=[sprite("farBubble%d" % i, "scene-bubble", (0.1 * i, 0), scale=(0.5, 0.5))
                                                for i in range(4)])
    return level_file.node("LevelParallax", name="backdrop", uuid="backdrop-uuid", position=(0.02, 0.04),
                           children=[layer])


def crate_asset():
    """The asset file: a crate with a ball on top, both with bodies."""
    return level_file.asset([bodied("crate", "crate", (0, 0)), bodied("cap", "ball", (0, -0.06), shape=CIRCLE,
                                                                      scale=(0.5, 0.5))])


def gallery_level():
    world = ([floor()] + bodies() + joints() + gravity_area() + key_framed() + [skeleton()] + drawn() +
             [level_file.asset_node("crates", CRATE_ASSET, position=(0.96, 0.12), anchor=(0.5, 0.5))])
    return level_file.level(
        [level_file.back_ui_node([parallax()]), level_file.game_world(world), level_file.ui_node([])],
        devices=[level_file.device(960, 640), level_file.device(1280, 720)], gravity=(0, -1, 10),
        physics_boundaries=level_file.screen_keyed(general=(0, 0, 1, 1)),
        background=level_file.color(0.1, 0.15, 0.25))


# The camera gallery's playfield: three screens wide, which the camera keeps to.
CAMERA_WORLD_SCREENS = 3
CAMERA_RUN_SECONDS = 8


def camera_level():
    """A camera following a crate that crosses a playfield three screens
    wide and back, kept inside the playfield, with a look-ahead on the
    crate's way, zoomed by the mouse wheel or a pinch; rocks mark the ground
    so that the scrolling shows."""
    width = level_file.DESIGN_RESOLUTION[0] * CAMERA_WORLD_SCREENS
    frames = 30 * CAMERA_RUN_SECONDS
    run = animation.animation("run", [animation.animation_property("LevelPositionProperty", [
        animation.key_frame(0, "positions", {"runner-uuid": (96, 400)}),
        animation.key_frame(frames // 2, "positions", {"runner-uuid": (width - 96, 400)}),
        animation.key_frame(frames, "positions", {"runner-uuid": (96, 400)})])], total_frames=frames)
    runner = sprite("runner", "crate", (0.1, 0.625), anchor=(0.5, 0.5), animations=[run])
    rocks = [sprite("rock%d" % i, "scene-rock", (0.25 * i, 0.8), anchor=(0.5, 0.5))
             for i in range(4 * CAMERA_WORLD_SCREENS + 1)]
    camera = level_file.node("LevelCamera", name="camera", uuid="camera-uuid", position=(0.5, 0.5),
                             followedNodeUUID="runner-uuid", activeCamera=True, restrictToGameWorld=True,
                             offset=(0, 0), importantArea=(0.2, 0), smoothMovement=True, lockY=True,
                             zoomOnPinchOrScroll=True)
    return level_file.level(
        [level_file.back_ui_node([]), level_file.game_world(rocks + [runner, camera]), level_file.ui_node([])],
        devices=[level_file.device(960, 640), level_file.device(1280, 720)],
        game_world_rect=level_file.screen_keyed(general=(0, 0, CAMERA_WORLD_SCREENS, 1)),
        background=level_file.color(0.15, 0.25, 0.3))


def write_gallery(folder):
    level_file.write_asset(folder, CRATE_ASSET, crate_asset())
    level_file.write_level(os.path.join(folder, "Gallery.lvplist"), gallery_level())
    level_file.write_level(os.path.join(folder, "CameraGallery.lvplist"), camera_level())


def main(argv):
    if len(argv) == 2:
        write_gallery(argv[1])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
