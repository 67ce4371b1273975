#!/usr/bin/env python3
"""The scene files of the shop's stand-in screens, written
through the level-file writer (level_file.py). Every scene has the game's
devices, the 960 by 640 design resolution, a back-UI, a game-world and a UI
node, and a few sprites of the generated scene sheet, so that a screenshot
shows something placed; its background colour is the stand-in screen's own.

The sheet ("Spritesheets/Scenes.png" with its ".plist") is drawn by the
content generator from SHEET_FRAMES."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_file  # noqa: E402

SHEET_IMAGE = "Scenes.png"
# The editor saves a sprite's folder as the project's path; the runtime
# keeps what follows "res-hd".
SHEET_FOLDER = "/Project/res-hd/Spritesheets/"

# Frame name -> (width, height in full-size points, "disc" or "box", RGBA).
SHEET_FRAMES = {
    "button": (120, 120, "disc", (250, 200, 40, 255)),
    "panel": (420, 260, "box", (240, 240, 230, 255)),
    "scene-coin": (48, 48, "disc", (255, 215, 0, 255)),
    "fish": (96, 48, "disc", (255, 120, 40, 255)),
    "scene-rock": (128, 96, "box", (110, 100, 90, 255)),
    "scene-bubble": (32, 32, "disc", (180, 230, 255, 255)),
    "car": (128, 64, "box", (230, 200, 30, 255)),
    "crate": (48, 48, "box", (150, 100, 50, 255)),
    "ball": (48, 48, "disc", (220, 50, 50, 255)),
    "scene-plank": (192, 24, "box", (120, 80, 40, 255)),
}

# The screens the game is laid out for, by the pixel size of their frame.
DEVICES = [(960, 640), (1280, 720), (1136, 640), (1024, 768), (2048, 1536)]

# Each stand-in screen's colour, as its background.
SCENE_COLOURS = {
}


def sprite(name, frame, position, **keys):
    """A sprite showing one frame of the scene sheet."""
    return level_file.node("LevelSprite", name=name, uuid=keys.pop("uuid", name + "-uuid"), position=position,
                           imageFileName=SHEET_IMAGE, relativeImagePath=SHEET_FOLDER, spriteName=frame, **keys)


def row_of(name, frame, count, y, first=0.2, last=0.8):
    """`count` sprites spread evenly across the design width at height y."""
    step = (last - first) / max(count - 1, 1)
    return [sprite("%s%d" % (name, i), frame, (first + i * step, y)) for i in range(count)]


def scene(name, back, world, ui, **keys):
    red, green, blue = SCENE_COLOURS[name]
    return level_file.level(
        [level_file.back_ui_node(back), level_file.game_world(world), level_file.ui_node(ui)],
        devices=[level_file.device(width, height) for width, height in DEVICES],
        background=level_file.color(red / 255, green / 255, blue / 255), **keys)


SCENES = {
}


def write_scenes(levels_folder):
    """Every scene file as levels_folder/NAME.lvplist."""
    for name, make in SCENES.items():
        level_file.write_level(os.path.join(levels_folder, name + ".lvplist"), make())
