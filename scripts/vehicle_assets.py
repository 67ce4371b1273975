#!/usr/bin/env python3
"""Writes the three transformation vehicles in the level runtime's asset
format: "PropellerCar.lvasset", "ElephantCar.lvasset" and
"ChickenCar.lvasset", their sprite sheet ("Spritesheets/Vehicles.png" per
image set, the seven riders' frames on it), the frame tables
"Files/ElephantAnimations.plist" and "Files/ChickenAnimations.plist", and
the vehicles' particle files under "Particles/cars/".

Every vehicle holds the two transformation rings ("BubbleCircle1",
"BubbleCircle2"), the two bubble sprites with their burst animations, a
rider and its own parts; the body that senses enemies carries the "Boat"
tag. The elephant's body comes from its sheet frame: a round body (shape id
1) and the trunk (shape id 999). Each vehicle has colours of its own, and
every frame of a table a shade of its own, so that a screenshot tells the
vehicles and their frames apart.

make_content.py calls write_vehicle_content(root, image_sets, write_png)."""

import os

import car_assets
import enemy_assets
import level_animation_file as animation_file
import level_file
import physics_level_file

SHEET = "Vehicles"
TRUNK_SHAPE_ID = 999

# The rider frame of each driver, in driver order.
RIDER_FRAMES = ["Staff-Sergeant-Man-01", "Aviator-Man-01", "Red Man-01", "Biker-Man-01", "Skipper-Man-01",
                "Muslim-01", "Orvik-01"]
RIDER_COLOURS = [(90, 120, 60, 255), (140, 90, 40, 255), (230, 40, 40, 255), (40, 40, 40, 255),
                 (30, 60, 160, 255), (240, 240, 240, 255), (250, 160, 200, 255)]


def _shades(prefix, count, size, shape, colour):
    """Frames prefix-01.. of one shape, each a little lighter than the one before."""
    frames = {}
    for i in range(count):
        lift = 25 * i
        frames["%s-%02d" % (prefix, i + 1)] = size + (shape, tuple(min(255, c + lift) for c in colour[:3])
                                                     + (colour[3],))
    return frames


# Frame name -> (width, height, shape, RGBA colour), at full size.
FRAMES = dict(
    [("vehicle-ring", (40, 40, "ring", (230, 250, 255, 255))),
     ("vehicle-bubble", (60, 60, "ring", (200, 235, 255, 255))),
     ("propeller-car-01", (110, 44, "rect", (250, 170, 20, 255))),
     ("propeller-car-02", (50, 24, "rect", (200, 60, 30, 255))),
     ("propeller-car-03", (60, 14, "rect", (120, 120, 130, 255))),
     ("propeller-car-04", (40, 16, "triangle", (250, 230, 60, 255))),
     ("mini-ventil", (44, 44, "star", (170, 200, 230, 255))),
     ("chicken-physic", (70, 70, "rect", (255, 255, 255, 255)))]
    + [(frame, (30, 30, "disc", colour)) for frame, colour in zip(RIDER_FRAMES, RIDER_COLOURS)])
FRAMES.update(_shades("elephant-fly", 3, (130, 90), "disc", (120, 130, 200, 255)))
FRAMES.update(_shades("elephant-jump", 2, (130, 90), "disc", (80, 90, 230, 255)))
FRAMES.update(_shades("elephant-eat", 3, (130, 90), "disc", (170, 90, 200, 255)))
FRAMES.update(_shades("chicken-jumpup", 6, (80, 80), "triangle", (200, 40, 20, 255)))
FRAMES.update(_shades("chicken-fly", 2, (80, 80), "star", (240, 120, 20, 255)))
FRAMES.update(_shades("chicken-jumpdown", 2, (80, 80), "triangle", (240, 80, 60, 255)))
FRAMES.update(_shades("chicken-run", 3, (80, 80), "star", (230, 200, 30, 255)))

# Editor bodies of the frames that carry them, at full size (y down, from the frame's centre).
SHEET_BODIES = {
    "elephant-fly-01": [
        {"name": "elephant", "shapeID": 1, "radius": 40, "center": (0, 0), "sensor": True, "density": 1,
         "category": 1, "mask": 65535, "friction": 0, "restitution": 0},
        {"name": "trunk", "shapeID": TRUNK_SHAPE_ID, "radius": 18, "center": (62, 20), "sensor": True,
         "density": 1, "category": 1, "mask": 65535, "friction": 0, "restitution": 0}],
}

PARTICLES = ["PropellerCarBubbles", "elephant-tail", "elephant-eat", "chicken-fire"]


def sprite(name, frame, asset_name, at=(0, 0), **keys):
    entry = enemy_assets.sprite(name, frame, at=at, uuid="%s-%s-uuid" % (asset_name, name), sheet=SHEET,
                                shapes=FRAMES, **keys)
    if "nodePhysics" in entry:
        # Box2D makes contacts only where one body is dynamic and awake: a vehicle's body must be, to meet
        # the kinematic enemies, coins and bubbles (the vehicle still moves by code, without gravity).
        entry["nodePhysics"].update({"type": physics_level_file.DYNAMIC, "allowSleep": False})
    return entry


def rings_and_bubbles(asset_name):
    def bubble(index):
        uuid = "%s-bubbles%d-uuid" % (asset_name, index)
        return sprite("bubbles%d" % index, "vehicle-bubble", asset_name, at=(10 * index, 10 * index), alpha=0,
                      animations=[enemy_assets.one_shot("PropelerCarBubblesAnim%d" % index, "LevelOpacityProperty",
                                                        uuid, 255, 0)])

    return [sprite("BubbleCircle1", "vehicle-ring", asset_name, alpha=0),
            sprite("BubbleCircle2", "vehicle-ring", asset_name, alpha=0), bubble(1), bubble(2)]


def propeller_car():
    name = "PropellerCar"
    spin = animation_file.animation("anim", [animation_file.two_frame_property(
        "LevelRotationProperty", name + "-mini-ventil-uuid", 0, 360, last_frame=10)], total_frames=10,
        repetitions=0, active=False)
    return level_file.asset([
        sprite("propeller-car-01", "propeller-car-01", name),
        sprite("propeller-car-02", "propeller-car-02", name, at=(-10, 28)),
        sprite("propeller-car-03", "propeller-car-03", name, at=(20, 44)),
        sprite("propeller-car-04", "propeller-car-04", name, at=(-23, -5)),
        sprite("mini-ventil", "mini-ventil", name, at=(60, 0), body=True, tags=["Boat"], animations=[spin]),
        sprite("Aviator-Man-01", "Aviator-Man-01", name, at=(-26, 14)),
    ] + rings_and_bubbles(name))


def elephant_car():
    name = "ElephantCar"
    return level_file.asset([
        sprite("elephant", "elephant-fly-01", name, body="sheet", tags=["Boat"]),
        sprite("head", "Staff-Sergeant-Man-01", name, at=ELEPHANT_HEAD[0]),
        level_file.generic_node("MoveParticleNode", position=enemy_assets.offset(60, -10)),
        level_file.generic_node("EatParticleNode", position=enemy_assets.offset(-70, -20)),
    ] + rings_and_bubbles(name))


def chicken_car():
    name = "ChickenCar"
    return level_file.asset([
        sprite("body", "chicken-run-01", name),
        sprite("ChickenPhysicBodySprite", "chicken-physic", name, body=True, tags=["Boat"], alpha=0),
        sprite("head", "Staff-Sergeant-Man-01", name, at=(0, 36)),
        level_file.generic_node("MoveParticleNode", position=enemy_assets.offset(40, -20)),
    ] + rings_and_bubbles(name))


ELEPHANT_HEAD = [(10, 40), (12, 42), (10, 44)]


def frame_entries(prefix, count, head, particle=None):
    """One table entry per frame: the body's frame, the head's place and, for the chicken, the fire's."""
    entries = []
    for i in range(count):
        entry = {"SpriteFrameName": "%s-%02d" % (prefix, i + 1), "xPos": float(head[0] + 2 * i),
                 "yPos": float(head[1] + 3 * (i % 2))}
        if particle:
            entry["Particle"] = {"xPos": float(particle[0] - 2 * i), "yPos": float(particle[1])}
        entries.append(entry)
    return entries


def elephant_table():
    return {"Fly": frame_entries("elephant-fly", 3, ELEPHANT_HEAD[0]),
            "Jump": frame_entries("elephant-jump", 2, ELEPHANT_HEAD[1]),
            "Eat": frame_entries("elephant-eat", 3, ELEPHANT_HEAD[2])}


def chicken_table():
    return {"JumpUp": frame_entries("chicken-jumpup", 6, (0, 36), (40, -20)),
            "Fly": frame_entries("chicken-fly", 2, (2, 40), (42, -18)),
            "JumpDown": frame_entries("chicken-jumpdown", 2, (0, 34), (40, -22)),
            "Run": frame_entries("chicken-run", 3, (0, 36), (40, -24))}


def vehicle_assets():
    """Asset file name -> asset root dictionary."""
    return {"PropellerCar.lvasset": propeller_car(), "ElephantCar.lvasset": elephant_car(),
            "ChickenCar.lvasset": chicken_car()}


def write_vehicle_content(root, image_sets, write_png):
    for folder, scale in image_sets:
        enemy_assets.write_sheet(root, folder, scale, write_png, sheet=SHEET, shapes=FRAMES, bodies=SHEET_BODIES)
    for asset_file, asset_root in vehicle_assets().items():
        level_file.write_asset(os.path.join(root, "Levels"), asset_file, asset_root)
    level_file.write(os.path.join(root, "Files", "ElephantAnimations.plist"), elephant_table())
    level_file.write(os.path.join(root, "Files", "ChickenAnimations.plist"), chicken_table())
    for name in PARTICLES:
        level_file.write(os.path.join(root, "Particles", "cars", name + ".plist"), car_assets.particle_settings())
