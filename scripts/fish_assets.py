#!/usr/bin/env python3
"""Writes the last enemy kinds in the level runtime's asset format: the
three fish schools ("PiraniaFish", "ThroneFish", "ZombiAsset") with their
formation files ("Files/PiraniaFishesPositions.plist",
"Files/ThroneFishesPositions.plist", "Files/ZombiFishesPositions.plist"),
the mother fish and its child ("MotherFish", "ChildAsset") and the six
runners ("TurtleAsset", "FrontalAsset", "ManiacFish", "SamuraiAsset",
"ElectricFish", "HiddenFish"), their frames packed into the enemies' sheet
("Spritesheets/Enemies.png" per image set), so that a run's enemies draw
from one texture.

Every asset holds what the enemy base reads ("bubbles1", "bubbles2", a
"PreBust" sprite) and what its kind reads: the numbered fish of a school,
each with a body, at the places of the rest figure; "FishSprite" (and the
electric fish's "ElectircityFishSprite") with a body and the kind's named
animations. Each kind has its own shape and colour.

make_content.py hands FRAMES to the enemies' sheet writer and calls
write_fish_content(root)."""

import math
import os

import enemy_assets
import level_animation_file as animation_file
import level_file

SHEET = enemy_assets.SHEET

# Frame name -> (width, height, shape, RGBA colour), at full size.
FRAMES = {
    "piranha": (30, 22, "fish", (220, 30, 50, 255)),
    "throne": (30, 30, "star", (150, 40, 220, 255)),
    "zombie": (30, 22, "fish", (120, 160, 110, 255)),
    "mother": (120, 80, "fish", (30, 90, 220, 255)),
    "child": (26, 18, "fish", (120, 200, 255, 255)),
    "turtle": (70, 56, "disc", (40, 150, 70, 255)),
    "frontal": (70, 44, "fish", (250, 110, 20, 255)),
    "maniac": (70, 44, "fish", (230, 40, 200, 255)),
    "samurai": (80, 50, "fish", (140, 20, 20, 255)),
    "electric": (70, 44, "fish", (230, 220, 40, 255)),
    "electric-glow": (80, 60, "star", (255, 255, 200, 255)),
    "hidden": (70, 44, "fish", (20, 110, 120, 255)),
}

# School asset name -> (frame, fish count).
SCHOOLS = {"PiraniaFish": ("piranha", 14), "ThroneFish": ("throne", 9), "ZombiAsset": ("zombie", 14)}
POSITIONS_FILES = {"PiraniaFish": "PiraniaFishesPositions", "ThroneFish": "ThroneFishesPositions",
                   "ZombiAsset": "ZombiFishesPositions"}


def rest_layout(count):
    """Figure 0: a loose block, three rows, 40 points apart (y up)."""
    return [(40 * (i // 3) - 20 * (count // 3), 40 * (i % 3 - 1) + 8 * (i // 3 % 2)) for i in range(count)]


def figures(count):
    """The rest layout, then a ring, a wedge pointing at the car and a wall."""
    ring = [(70 * math.cos(2 * math.pi * i / count), 70 * math.sin(2 * math.pi * i / count)) for i in range(count)]
    wedge = [(-60 + 25 * (i // 2), (25 * (i // 2) + 10) * (1 if i % 2 else -1)) for i in range(count)]
    wall = [(0, 30 * (i - (count - 1) / 2)) for i in range(count)]
    return [rest_layout(count), ring, wedge, wall]


def positions_file(count):
    """Each entry's "yPos" is the negated y the fish takes."""
    return [[{"xPos": round(x, 3), "yPos": round(-y, 3)} for x, y in figure] for figure in figures(count)]


def sprite(asset_name, name, frame, **keys):
    return enemy_assets.sprite(name, frame, uuid="%s-%s-uuid" % (asset_name, name), sheet=SHEET, shapes=FRAMES,
                               **keys)


def swim(asset_name, part, name, loop=True, turn=8):
    """A named animation of the part: a slow sway that loops, or a one-shot."""
    return animation_file.animation(name, [animation_file.two_frame_property(
        "LevelRotationProperty", "%s-%s-uuid" % (asset_name, part), -turn, turn, last_frame=15)],
        total_frames=15, repetitions=0 if loop else 1, active=False)


def enemy(name, parts):
    return name + ".lvasset", level_file.asset(list(parts) + enemy_assets.bubbles(name))


def school(name):
    frame, count = SCHOOLS[name]
    fish = [sprite(name, str(i + 1), frame, at=at, body=True,
                   children=[enemy_assets.pre_bust("%s-%d" % (name, i))] if i == 0 else None)
            for i, at in enumerate(rest_layout(count))]
    return enemy(name, fish)


def fish_sprite(asset_name, frame, animations, name="FishSprite", at=(0, 0), pre_bust=True, **keys):
    children = [enemy_assets.pre_bust(asset_name)] if pre_bust else None
    return sprite(asset_name, name, frame, at=at, body=True, children=children,
                  animations=[swim(asset_name, name, *entry) for entry in animations], **keys)


def fish_assets():
    """Asset file name -> asset root dictionary."""
    assets = [school(name) for name in SCHOOLS]
    assets += [
        enemy("MotherFish", [fish_sprite("MotherFish", "mother", [("MotherSwim",)])]),
        enemy("ChildAsset", [fish_sprite("ChildAsset", "child", [("ChildSwim",)], pre_bust=False)]),
        enemy("TurtleAsset", [fish_sprite("TurtleAsset", "turtle", [("SlowSwimming",), ("FastSwimming", True, 20)])]),
        enemy("FrontalAsset", [fish_sprite("FrontalAsset", "frontal",
                                           [("SlowSwimming",), ("FastSwimming", True, 20)])]),
        enemy("ManiacFish", [fish_sprite("ManiacFish", "maniac", [("SlowSwimming",), ("FastSwimming", True, 20)])]),
        enemy("SamuraiAsset", [fish_sprite("SamuraiAsset", "samurai",
                                           [("samurai-beat-anim", False, 30), ("samurai-swim-anim",)])]),
        enemy("ElectricFish", [
            fish_sprite("ElectricFish", "electric", [("StartSwimAnim",)]),
            fish_sprite("ElectricFish", "electric-glow", [("StartElectricityAnim", False, 30),
                                                          ("SwimElectricityAnim",)],
                        name="ElectircityFishSprite", pre_bust=False)]),
        enemy("HiddenFish", [fish_sprite("HiddenFish", "hidden", [
            ("HiddenFishSwim",), ("HiddenFishStartElectricity", False, 30), ("HiddenFishSwimElectricity", True, 20)])]),
    ]
    return dict(assets)


def write_fish_content(root):
    for asset_file, asset_root in fish_assets().items():
        level_file.write_asset(os.path.join(root, "Levels"), asset_file, asset_root)
    for name, (_, count) in SCHOOLS.items():
        level_file.write(os.path.join(root, "Files", POSITIONS_FILES[name] + ".plist"), positions_file(count))
