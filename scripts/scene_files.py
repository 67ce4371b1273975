#!/usr/bin/env python3
"""What the scene and level files share: the screens the game is laid out
for (DEVICES), the editor's sheet folder, and the generated scene sheet with
its sprite writer, which the gallery level places.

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


def sprite(name, frame, position, **keys):
    """A sprite showing one frame of the scene sheet."""
    return level_file.node("LevelSprite", name=name, uuid=keys.pop("uuid", name + "-uuid"), position=position,
                           imageFileName=SHEET_IMAGE, relativeImagePath=SHEET_FOLDER, spriteName=frame, **keys)
