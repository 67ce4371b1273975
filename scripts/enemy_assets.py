#!/usr/bin/env python3
"""Writes the enemies' asset files ("Levels/Name.lvasset.plist"), their
sprite sheet ("Spritesheets/Enemies.png" with its frame list, per image
set, which holds the other fish kinds' frames too) and a gallery level ("Levels/EnemyGallery.lvplist") that places one of
each kind in a row, through the core's level-file writers.

Every asset holds what its kind reads: the parts (sprites, the main one with
a kinematic sensor body), "bubbles1" and "bubbles2" with their burst
animations, a "PreBust" sprite with "PreBustAnim" under the main sprite,
and each kind's own named nodes, tags and animations. Each kind has a
shape and colour of its own so that a screenshot tells them apart."""

import math
import os
import plistlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402
import level_animation_file as animation_file  # noqa: E402
import level_file  # noqa: E402
import physics_level_file  # noqa: E402

SHEET = "Enemies"
KINEMATIC = 1
DESIGN_WIDTH, DESIGN_HEIGHT = level_file.DESIGN_RESOLUTION

# Frame name -> (width, height, shape, RGBA colour), at full size.
FRAMES = {
    "enemy-bubble": (40, 40, "ring", (220, 240, 255, 255)),
    "prebust": (48, 48, "star", (255, 255, 255, 255)),
    "greenfish": (80, 50, "fish", (60, 200, 70, 255)),
    "monsterfish": (90, 60, "fish", (140, 60, 200, 255)),
    "monsterfin": (30, 30, "triangle", (200, 120, 255, 255)),
    "monstereye": (14, 14, "disc", (255, 255, 255, 255)),
    "cockfish": (70, 50, "fish", (250, 140, 30, 255)),
    "cockcomb": (24, 18, "triangle", (220, 30, 30, 255)),
    "octopus": (64, 64, "disc", (240, 110, 170, 255)),
    "octopusleg": (64, 20, "rect", (200, 80, 140, 255)),
    "bomb": (60, 60, "disc", (70, 70, 80, 255)),
    "bomblight": (12, 12, "disc", (255, 230, 40, 255)),
    "rocket": (70, 20, "rect", (220, 40, 40, 255)),
    "smoke": (24, 24, "disc", (170, 170, 170, 200)),
    "beetle": (100, 70, "fish", (130, 80, 30, 255)),
    "thorn": (30, 12, "triangle", (20, 20, 20, 255)),
    "ameba": (70, 56, "fish", (40, 210, 220, 255)),
    "spark": (22, 22, "star", (255, 250, 90, 255)),
    "jellyfish": (44, 44, "disc", (90, 150, 255, 230)),
    "lighting": (100, 10, "rect", (250, 255, 160, 255)),
    "undereye": (44, 44, "disc", (235, 235, 235, 255)),
    "eye": (20, 20, "disc", (30, 60, 200, 255)),
    "eyebeam": (100, 8, "rect", (120, 255, 255, 255)),
    "flower": (70, 70, "star", (230, 40, 160, 255)),
    "petal": (18, 18, "disc", (255, 120, 200, 255)),
}


def inside(shape, u, v):
    """Whether the unit-square point (u, v), y down, lies in the shape."""
    du, dv = u - 0.5, v - 0.5
    if shape == "rect":
        return True
    if shape == "disc":
        return du * du + dv * dv <= 0.25
    if shape == "ring":
        return 0.12 <= du * du + dv * dv <= 0.25
    if shape == "triangle":
        return abs(dv) <= 0.5 * u
    if shape == "star":
        angle, radius = math.atan2(dv, du), math.hypot(du, dv)
        return radius <= 0.22 + 0.26 * abs(math.cos(2.5 * angle))
    if shape == "fish":
        body = (du / 0.4) ** 2 + (dv / 0.5) ** 2 <= 1.0
        tail = u > 0.75 and abs(dv) <= (u - 0.75) * 1.6
        return body or tail
    raise ValueError(shape)


def sheet_layout(scale, frames=None):
    """Frame name -> (x, y, width, height) in the sheet, in one row; the sheet size."""
    layout, x = {}, 0
    for name, (width, height, _, _) in (frames or FRAMES).items():
        w, h = max(1, int(width * scale)), max(1, int(height * scale))
        layout[name] = (x, 0, w, h)
        x += w
    return layout, (x, max(h for _, _, _, h in layout.values()))


def atlas_layout(scale, rows):
    """The frame tables of `rows` packed into one sheet, a row each, one under
    the other: frame name -> (x, y, width, height), the row boxes (x, y,
    width, height) and the sheet size. Between two rows lie two copies: the
    upper row's last line and the lower row's first; right of a row narrower
    than the sheet, a copy of its last column. So a linear filter reads at
    every frame's edge what it read when each row was a sheet of its own
    and the texture clamped there."""
    placed, boxes, y = {}, [], 0
    for index, frames in enumerate(rows):
        layout, (width, height) = sheet_layout(scale, frames)
        if index > 0:
            y += 2
        for name, (x, _, w, h) in layout.items():
            placed[name] = (x, y, w, h)
        boxes.append((0, y, width, height))
        y += height
    return placed, boxes, (max(w for _, _, w, _ in boxes), y)


def write_sheet(root, folder, scale, write_png, sheet=SHEET, shapes=None, bodies=None, packed=()):
    """One sheet of the frames of `shapes` (name -> (width, height, shape,
    colour); the enemies' by default) and of every table of `packed` under
    them (see atlas_layout), so that sprites of all of them draw from one
    texture; `bodies` maps a frame name to its editor body (the shapes at
    full size) for sprites whose body the sheet gives."""
    rows = [shapes or FRAMES] + list(packed)
    shapes = {name: entry for frames in rows for name, entry in frames.items()}
    layout, boxes, (sheet_width, sheet_height) = atlas_layout(scale, rows)
    frames = {}
    for name, (x, y, w, h) in layout.items():
        frames[name] = {"frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h), "offset": "{0,0}", "rotated": False,
                        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        if bodies and name in bodies:
            frames[name]["body"] = {"shapes": [scaled_body_shape(shape, scale) for shape in bodies[name]]}
    path = os.path.join(root, folder, "Spritesheets", sheet + ".plist")
    with open(content_files.claim(path), "wb") as out:
        plistlib.dump({"frames": frames, "metadata": {"format": 2, "textureFileName": sheet + ".png",
                                                      "size": "{%d,%d}" % (sheet_width, sheet_height)}},
                      out, fmt=plistlib.FMT_XML)

    def row_pixel(px, py):
        for name, (x, y, w, h) in layout.items():
            if x <= px < x + w and y <= py < y + h:
                _, _, shape, colour = shapes[name]
                return colour if inside(shape, (px - x + 0.5) / w, (py - y + 0.5) / h) else (0, 0, 0, 0)
        return (0, 0, 0, 0)

    def pixel(px, py):
        for index, (_, y, width, height) in enumerate(boxes):
            if index + 1 == len(boxes) or py < boxes[index + 1][1] - 1:
                # The copies: the line above a row repeats its first, the
                # line below its last, the columns right of it its last.
                return row_pixel(min(px, width - 1), min(max(py, y), y + height - 1))

    write_png(root, folder + "/Spritesheets/" + sheet + ".png", sheet_width, sheet_height, pixel)


def scaled_body_shape(shape, scale):
    """An editor body's circle at the sheet's scale (the runtime divides by the content scale)."""
    scaled = dict(shape)
    scaled["radius"] = shape["radius"] * scale
    cx, cy = shape["center"]
    scaled["center"] = level_file.point(cx * scale, cy * scale)
    return scaled


def offset(x, y):
    """A child's "generalPosition" that places it (x, y) points from its
    parent's centre, y up."""
    return (x / DESIGN_WIDTH, -y / DESIGN_HEIGHT)


def sprite(name, frame, at=(0, 0), body=False, tags=None, animations=None, children=None, uuid=None,
           sheet=SHEET, shapes=None, **keys):
    """A sprite of the frame of `shapes` (the enemies' frames by default) on the sheet."""
    width, height = (shapes or FRAMES)[frame][:2]
    entry = level_file.node("LevelSprite", name=name, uuid=uuid or name + "-uuid", position=offset(*at),
                            children=children, imageFileName=sheet + ".png",
                            relativeImagePath="res-hd/Spritesheets/", spriteName=frame, size=(width, height),
                            anchor=(0.5, 0.5), **keys)
    if tags:
        entry["tags"] = list(tags)
    if animations:
        entry["animations"] = list(animations)
    if body == "sheet":
        # No "shape": the body is the one the sheet gives the frame.
        entry["nodePhysics"] = {"type": KINEMATIC, "gravityScale": 0.0, "allowSleep": True}
    elif body:
        entry["nodePhysics"] = physics_level_file.body(
            body_type=KINEMATIC, gravity_scale=0.0,
            generic_fixture=physics_level_file.fixture(name=name, shape_id=1, sensor=True))
    return entry


def one_shot(name, kind, uuid, begin, end, frames=15):
    """A named animation, not active at load, of one property from begin to end."""
    return animation_file.animation(name, [animation_file.two_frame_property(kind, uuid, begin, end, frames)],
                                    total_frames=frames, repetitions=1, active=False)


def bubbles(asset_name):
    def burst(index):
        name = "bubbles%d" % index
        uuid = "%s-%s-uuid" % (asset_name, name)
        # Clear until a burst fades it in and out.
        return sprite(name, "enemy-bubble", uuid=uuid, alpha=0, animations=[
            one_shot("PropelerCarBubblesAnim%d" % index, "LevelOpacityProperty", uuid, 255, 0)])

    return [burst(1), burst(2)]


def pre_bust(asset_name):
    uuid = asset_name + "-prebust-uuid"
    return sprite("PreBust", "prebust", uuid=uuid, tags=["PreBust"], alpha=0,
                  animations=[one_shot("PreBustAnim", "LevelOpacityProperty", uuid, 255, 0)])


def main_sprite(asset_name, name, frame, children=(), animations=None):
    return sprite(name, frame, body=True, uuid="%s-%s-uuid" % (asset_name, name),
                  children=[pre_bust(asset_name)] + list(children), animations=animations)


def named_animations(asset_name, part, names):
    uuid = "%s-%s-uuid" % (asset_name, part)
    return [one_shot(name, "LevelRotationProperty", uuid, 0, 10 * (i + 1)) for i, name in enumerate(names)]


def enemy_assets():
    """Asset file name -> asset root dictionary."""
    def enemy(name, parts):
        return name + ".lvasset", level_file.asset(list(parts) + bubbles(name))

    return dict([
        enemy("GreenFish", [main_sprite("GreenFish", "FishSprite", "greenfish", animations=named_animations(
            "GreenFish", "FishSprite", ["Swimming", "GlowUp", "GreenGlowSwiming"]))]),
        # Parts apart from the body so that bursts, throws and suction show
        # on a fish of several parts; the kind's one body is its main sprite's.
        enemy("MonsterFish", [main_sprite("MonsterFish", "FishSprite", "monsterfish"),
                              sprite("Fin", "monsterfin", at=(50, 10), uuid="MonsterFish-Fin-uuid"),
                              sprite("Eye", "monstereye", at=(-25, 10), uuid="MonsterFish-Eye-uuid")]),
        enemy("CockFish", [main_sprite("CockFish", "FishSprite", "cockfish",
                                       children=[sprite("Comb", "cockcomb", at=(0, 30), uuid="CockFish-Comb")])]),
        enemy("OctupusAsset", [main_sprite("OctupusAsset", "FishSprite", "octopus"),
                               sprite("Legs", "octopusleg", at=(0, -40), uuid="OctupusAsset-Legs-uuid")]),
        enemy("Bomb", [main_sprite("Bomb", "BombSprite", "bomb", children=[
            sprite("Light%d" % i, "bomblight", at=(x, 20), tags=["BombLight"], uuid="Bomb-Light%d-uuid" % i)
            for i, x in enumerate((-15, 15))])]),
        enemy("SmallRocket", [main_sprite("SmallRocket", "RocketSprite", "rocket", children=[
            sprite("SmokeSprite", "smoke", at=(45, 0), uuid="SmallRocket-Smoke-uuid")])]),
        enemy("Beetle", [main_sprite("Beetle", "Fish", "beetle", animations=named_animations(
            "Beetle", "Fish", ["open", "close", "swimming"]))]),
        enemy("BeetleBullet", [main_sprite("BeetleBullet", "Thorn", "thorn")]),
        enemy("AmebaAsset", [main_sprite("AmebaAsset", "FishSprite", "ameba")] + [
            sprite("electircity%d" % (i + 1), "spark", at=at, body=True, uuid="AmebaAsset-spark%d-uuid" % i)
            for i, at in enumerate(((0, 45), (-45, -25), (45, -25)))]),
        # Laid out by the kind on every activation; the file's places are a start.
        enemy("Meduza", [sprite("Bluebber_%d" % (i + 1), "jellyfish", at=(120 * (i - 1.5), 0), body=True,
                                uuid="Meduza-Bluebber%d-uuid" % i,
                                children=[pre_bust("Meduza-%d" % i)] if i == 0 else None)
                         for i in range(4)]
               + [sprite("lighting", "lighting", body=True, uuid="Meduza-lighting-uuid")]),
        # The electric parts carry the tag the contacts know an electric death by.
        enemy("EyeAsset", [sprite("eye-electricity", "eyebeam", body=True, tags=["EyeFish"],
                                  uuid="EyeAsset-beam-uuid")] + [
            sprite("under-eye-0%d" % i, "undereye", at=(x, 0), body=True, tags=["EyeFish"],
                   uuid="EyeAsset-holder%d-uuid" % i,
                   children=[sprite("eye-0%d" % i, "eye", uuid="EyeAsset-eye%d-uuid" % i)]
                   + ([pre_bust("EyeAsset")] if i == 1 else []))
            for i, x in ((1, 60), (2, -60))]),
        enemy("FlowerAsset", [main_sprite("FlowerAsset", "FishSprite", "flower")]),
        enemy("FlowerChildAssets", [
            sprite(str(i + 1), "petal", at=(30 * math.cos(i * 2 * math.pi / 7), 30 * math.sin(i * 2 * math.pi / 7)),
                   body=True, uuid="FlowerChildAssets-%d-uuid" % i,
                   animations=[one_shot("anim", "LevelScaleProperty", "FlowerChildAssets-%d-uuid" % i, (1, 1),
                                        (2, 2))])
            for i in range(7)]),
    ])


def gallery_level(asset_files):
    """One asset node of each kind, in two rows across the game world."""
    columns = (len(asset_files) + 1) // 2
    nodes = [level_file.asset_node("Gallery" + asset_file.split(".")[0], asset_file,
                                   position=((i % columns + 0.5) / columns, 0.3 + 0.4 * (i // columns)))
             for i, asset_file in enumerate(asset_files)]
    return level_file.level([level_file.game_world(nodes)], background=level_file.color(0.05, 0.2, 0.35))


def write_enemy_content(root, image_sets, write_png, packed=()):
    """The enemies' sheets (one per (folder, scale) of image_sets, with the
    frame tables of `packed` under the enemies' own), asset files and
    gallery level under root; write_png(root, relative, width, height,
    pixel) is the content generator's image writer."""
    for folder, scale in image_sets:
        write_sheet(root, folder, scale, write_png, packed=packed)
    assets = enemy_assets()
    for asset_file, asset_root in assets.items():
        level_file.write_asset(os.path.join(root, "Levels"), asset_file, asset_root)
    level_file.write_level(os.path.join(root, "Levels", "EnemyGallery.lvplist"), gallery_level(list(assets)))
