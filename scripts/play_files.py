#!/usr/bin/env python3
"""The play worlds and the level table: "Levels/submarine.lvplist" and
"Levels/crashed.lvplist" (a game world with the middle-plane segments, a
first, four plain and a last, and three top-plane segments, then a UI
node), "Files/Levels.plist" with the level indexes 0 to 8, the world sheet
("Spritesheets/World.png"), the background strips, the car's shadow, the
pause button and the particles the play scene makes itself.

Each world has its own colours and shapes (sand, rocks and weed for the
submarine world; rust, planks and portholes for the crashed ship) and each
segment its own marker, so that a screenshot shows which one is on screen."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_file  # noqa: E402
import scene_files  # noqa: E402

SHEET = "World"
SHEET_FOLDER = "/Project/res-hd/Spritesheets/"
DESIGN_WIDTH, DESIGN_HEIGHT = level_file.DESIGN_RESOLUTION
MIDDLE_WIDTH = 1280
TOP_WIDTH = 1400
SEGMENT_HEIGHT = DESIGN_HEIGHT

# Frame name -> (width, height, shape, RGBA) at full size.
FRAMES = {
    "sand": (160, 60, "box", (200, 180, 120, 255)),
    "rust": (160, 60, "box", (130, 70, 40, 255)),
    "rock": (120, 80, "disc", (95, 90, 85, 255)),
    "weed": (24, 120, "box", (40, 150, 70, 255)),
    "plank": (200, 28, "box", (120, 80, 40, 255)),
    "porthole": (64, 64, "disc", (60, 120, 150, 255)),
    "marker": (40, 40, "disc", (255, 255, 255, 255)),
    "shade": (200, 90, "disc", (10, 25, 35, 255)),
    "powerup-bubble": (72, 72, "disc", (150, 220, 255, 120)),
    "powerup-circle": (72, 72, "ring", (255, 255, 255, 160)),
}
# Colours of the segment markers, so that each segment is told apart.
MARKER_COLOURS = [(255, 80, 80), (80, 255, 80), (80, 160, 255), (255, 230, 60), (230, 80, 255), (80, 255, 240)]

WORLDS = {
    "submarine": {"floor": "sand", "feature": "rock", "plant": "weed", "sky": ((20, 70, 130), (5, 25, 60))},
    "crashed": {"floor": "rust", "feature": "porthole", "plant": "plank", "sky": ((45, 45, 80), (15, 10, 30))},
}
BACKGROUND_COUNT = 3
BACKGROUND_SIZE = (1200, 640)


def background_file(world, index):
    return "Backgrounds/%s-%d.png" % (world, index + 1)


# --- scene files -----------------------------------------------------------------

def _fraction(x, y, parent_width):
    """Node-space points (origin bottom-left of a segment of the given width and
    the design height) as the editor's position fractions."""
    return ((x - parent_width / 2) / DESIGN_WIDTH, (SEGMENT_HEIGHT / 2 - y) / DESIGN_HEIGHT)


def _sprite(name, frame, x, y, parent_width, **keys):
    return level_file.node("LevelSprite", name=name, uuid=keys.pop("uuid", name + "-uuid"),
                           position=_fraction(x, y, parent_width), imageFileName=SHEET + ".png",
                           relativeImagePath=SHEET_FOLDER, spriteName=frame, **keys)


def _segment(subclass, property_name, flags, name, width, children):
    return level_file.node("LevelNode", name=name, uuid=name + "-uuid", position=(0, 0.5), anchor=(0, 0.5),
                           size=(width, SEGMENT_HEIGHT), subclassNodeType=subclass, userPropertyName=property_name,
                           userPropertyInfo=dict(flags), children=children)


def middle_segment(world, index, flags):
    """Floor strip, features and weed along the bottom, a coloured marker and
    a bubbles placeholder; index varies the layout."""
    style = WORLDS[world]
    name = "%s-middle-%d" % (world, index)
    children = [_sprite("%s-floor%d" % (name, i), style["floor"], 80 + 160 * i, 30, MIDDLE_WIDTH)
                for i in range(MIDDLE_WIDTH // 160)]
    for i in range(3):
        x = 200 + ((index * 137 + i * 390) % (MIDDLE_WIDTH - 300))
        children.append(_sprite("%s-feature%d" % (name, i), style["feature"], x, 90, MIDDLE_WIDTH))
        children.append(_sprite("%s-plant%d" % (name, i), style["plant"], x + 70, 110, MIDDLE_WIDTH))
    red, green, blue = MARKER_COLOURS[index % len(MARKER_COLOURS)]
    children.append(_sprite("%s-marker" % name, "marker", MIDDLE_WIDTH / 2, 40, MIDDLE_WIDTH,
                            colorOverlay=level_file.color(red / 255, green / 255, blue / 255)))
    children.append(level_file.node("LevelNode", name="%s-bubbles" % name, uuid="%s-bubbles-uuid" % name,
                                    position=_fraction(MIDDLE_WIDTH / 3, 80, MIDDLE_WIDTH),
                                    userPropertyName="BubblesParticle", userPropertyInfo={"isOn": True}))
    return _segment("GameMiddleLayer", "MiddleLayer", flags, name, MIDDLE_WIDTH, children)


def top_segment(world, index, flags):
    """Dark shapes in front of the play: a few at the bottom edge and one
    hanging from the top."""
    name = "%s-top-%d" % (world, index)
    children = [_sprite("%s-shade%d" % (name, i), "shade", 150 + i * 460 + index * 60, 10, TOP_WIDTH)
                for i in range(3)]
    children.append(_sprite("%s-hanging" % name, "shade", 700 + index * 120, SEGMENT_HEIGHT - 10, TOP_WIDTH))
    return _segment("GameTopLayer", "TopLayer", flags, name, TOP_WIDTH, children)


def world_scene(world):
    middles = [middle_segment(world, 0, {"isFirstLayer": True})]
    middles += [middle_segment(world, i, {}) for i in range(1, 5)]
    middles.append(middle_segment(world, 5, {"isLastlLayer": True}))
    tops = [top_segment(world, 0, {"isFirstLayer": True}), top_segment(world, 1, {"isSecondLayer": True}),
            top_segment(world, 2, {})]
    red, green, blue = WORLDS[world]["sky"][0]
    # The run's panels (result, upgrade info, closure) go into the UI node:
    # above the HUD and its pause button (0), below the pause menu (10).
    return level_file.level(
        [level_file.back_ui_node([]), level_file.game_world(middles + tops), level_file.ui_node([], zOrder=5)],
        devices=[level_file.device(width, height) for width, height in scene_files.DEVICES],
        background=level_file.color(red / 255, green / 255, blue / 255))


# --- the level table ----------------------------------------------------------------

def kill(character=False, shake=False, air=0, battery=0, speed=0.0):
    return {"Character": character, "ShakeScreen": shake, "Air": float(air), "Battery": float(battery),
            "Speed": float(speed)}


# Kind -> (speed, kill map); kinds not listed in a level get an empty timeline.
KINDS = {
    "GreenFish": (60, kill(air=1500, speed=0.2, shake=True)),
    "Bluebber": (0, kill(battery=2000, shake=True)),
    "MonsterFish": (80, kill(air=2000, speed=0.3, shake=True)),
    "CockFish": (120, kill(air=1000, speed=0.2)),
    "Pirania": (90, kill(air=800, speed=0.1)),
    "Throne": (70, kill(air=800, speed=0.1)),
    "Bomb": (0, kill(character=True, speed=1.0)),
    "Rocket": (350, kill(character=True, speed=1.0)),
    "Beetle": (50, kill(air=1200, speed=0.2, shake=True)),
    "MotherFish": (40, kill(air=1500, speed=0.2)),
    "TurtleFish": (40, kill(air=1000, speed=0.2)),
    "FrontalFish": (150, kill(air=1500, speed=0.3, shake=True)),
    "FlowerFish": (30, kill(battery=1500)),
    "ManiacFish": (100, kill(air=1200, speed=0.2)),
    "SamuraiFish": (110, kill(air=1500, speed=0.2, shake=True)),
    "OctupusFish": (50, kill(air=1000, speed=0.2)),
    "AmebaFish": (20, kill(battery=2500, shake=True)),
    "ZombiFish": (60, kill(air=800, speed=0.1)),
    "EyeFish": (0, kill(battery=2000)),
    "ElectricFish": (90, kill(battery=2000, shake=True)),
    "HiddenFish": (80, kill(battery=2000)),
}
POWERUP_DISTANCES = {"Turbo": 30.0, "Magnet": 25.0, "Shield": 25.0, "DoubleCoins": 30.0, "Bullet": 20.0,
                     "4xCoins": 25.0, "PropellerCar": 20.0, "ElephantCar": 20.0, "ChickenCar": 20.0}


def spread(first, last, count):
    """count distances from first to last, evenly."""
    if count == 1:
        return [float(first)]
    return [round(first + (last - first) * i / (count - 1), 1) for i in range(count)]


def eye(time, length, orientation, lane):
    return {"Time": float(time), "Length": float(length), "Orientation": orientation, "SegmentIndex": lane}


def segmented(time, lane):
    return {"Time": float(time), "SegmentIndex": lane}


def powerup(time, code, lane):
    return {"Time": float(time), "Type": code, "SegmentIndex": lane}


# Per level index: distance, distance coins, kill coins (shot, shield),
# bonus coins, and the timelines of the kinds it uses. Distances are in
# units of 100 points (about half a second each at the start speed).
LEVELS = [
    # 0: a short first dive: coins, slow green fish and one bomb.
    dict(distance=60, rate=0.5, shot=2, shield=3, bonus=50,
         times={"GreenFish": spread(12, 50, 5), "Bomb": [35.0], "Coins": spread(5, 50, 6),
                "Powerups": [powerup(20, 1, 2)]}),
    # 1: jellyfish groups and cock fish, a shield.
    dict(distance=90, rate=0.6, shot=2, shield=3, bonus=60,
         times={"GreenFish": spread(10, 40, 4), "Bluebber": [30.0, 60.0], "CockFish": spread(20, 80, 5),
                "Pirania": [45.0, 75.0],
                "Coins": spread(5, 85, 8), "BonusCoins": [45.0], "Powerups": [powerup(15, 2, 1), powerup(55, 4, 3)]}),
    # 2: monster fish, octopus and segmented coins, a turbo.
    dict(distance=110, rate=0.7, shot=3, shield=4, bonus=70,
         times={"MonsterFish": spread(15, 95, 6), "OctupusFish": spread(25, 90, 4), "Bomb": [50.0, 80.0],
                "Throne": [40.0], "TurtleFish": spread(55, 100, 3),
                "Coins": spread(8, 60, 5), "SegmentedCoins": [segmented(70, 1), segmented(90, 3)],
                "Powerups": [powerup(30, 3, 2), powerup(75, 5, 4)]}),
    # 3: the first stage's end: rockets, a beetle and the first vehicle.
    dict(distance=130, rate=0.8, shot=3, shield=4, bonus=100,
         times={"GreenFish": spread(10, 60, 4), "Rocket": [40.0, 90.0], "Beetle": [60.0],
                "CockFish": spread(70, 120, 4), "Coins": spread(5, 120, 10), "BonusCoins": [65.0, 110.0],
                "Powerups": [powerup(25, 7, 2), powerup(85, 30, 1)]}),
    # 4: the crashed ship: ameba and eye fish.
    dict(distance=120, rate=0.9, shot=3, shield=5, bonus=80,
         times={"AmebaFish": spread(20, 100, 4), "EyeFish": [eye(30, 60, 1, 2), eye(70, 80, 0, 3)],
                "MonsterFish": spread(15, 110, 5), "ZombiFish": [60.0], "ElectricFish": spread(45, 105, 3),
                "Coins": spread(6, 110, 9),
                "SegmentedBonusCoins": [segmented(50, 2)], "Powerups": [powerup(40, 6, 3), powerup(90, 8, 1)]}),
    # 5: flower fish and bombs among jellyfish.
    dict(distance=140, rate=1.0, shot=4, shield=5, bonus=90,
         times={"FlowerFish": spread(25, 120, 3), "Bomb": spread(30, 130, 5), "Bluebber": [50.0, 100.0],
                "MotherFish": [70.0], "ManiacFish": spread(40, 125, 4),
                "Coins": spread(5, 130, 11), "BonusCoins": [80.0], "Powerups": [powerup(35, 31, 2), powerup(95, 21, 3)]}),
    # 6: the dense one: every plain kind and rockets.
    dict(distance=150, rate=1.1, shot=4, shield=6, bonus=100,
         times={"GreenFish": spread(10, 140, 7), "MonsterFish": spread(20, 140, 6), "OctupusFish": spread(30, 120, 4),
                "Rocket": spread(40, 130, 4), "Beetle": [90.0], "SamuraiFish": spread(35, 135, 3),
                "FrontalFish": spread(25, 115, 4), "Coins": spread(5, 140, 12),
                "SegmentedCoins": [segmented(60, 0), segmented(110, 4)], "Powerups": [powerup(50, 32, 2), powerup(100, 20, 1)]}),
    # 7: the last story level: a bit of everything, ending the second stage.
    dict(distance=160, rate=1.2, shot=5, shield=6, bonus=150,
         times={"AmebaFish": spread(20, 140, 4), "EyeFish": [eye(40, 70, 3, 1), eye(100, 90, 4, 3)],
                "FlowerFish": [60.0, 130.0], "CockFish": spread(15, 150, 6), "Bomb": spread(35, 150, 5),
                "Rocket": [75.0, 145.0], "HiddenFish": spread(50, 140, 3), "Coins": spread(5, 150, 12),
                "BonusCoins": [90.0, 140.0],
                "Powerups": [powerup(30, 33, 2), powerup(120, 9, 3)]}),
    # 8: the endless run: ten 50-unit blocks, each with its own mix.
    dict(distance=500, rate=0.5, shot=3, shield=4, bonus=0,
         times={"GreenFish": spread(10, 490, 30), "MonsterFish": spread(25, 475, 15), "CockFish": spread(40, 440, 12),
                "Bomb": spread(30, 480, 14), "Rocket": spread(70, 470, 8), "OctupusFish": spread(55, 455, 9),
                "Bluebber": spread(80, 430, 5), "AmebaFish": spread(120, 420, 4), "FlowerFish": spread(160, 410, 3),
                "EyeFish": [eye(60 + 100 * i, 70, i % 5, (i * 2) % 5) for i in range(4)],
                "Beetle": spread(140, 440, 3), "Pirania": spread(65, 365, 3), "Throne": spread(115, 415, 3),
                "ZombiFish": spread(165, 465, 3), "MotherFish": spread(210, 410, 2), "TurtleFish": spread(20, 480, 5),
                "FrontalFish": spread(90, 490, 5), "ManiacFish": spread(30, 430, 5), "SamuraiFish": spread(75, 475, 5),
                "ElectricFish": spread(50, 450, 5), "HiddenFish": spread(85, 485, 5),
                "Coins": spread(5, 495, 40), "BonusCoins": spread(45, 445, 5),
                "SegmentedCoins": [segmented(35 + 100 * i, i % 5) for i in range(5)],
                "Powerups": [powerup(20 + 50 * i, [31, 30, 20, 32, 33][i % 5], (i * 3) % 5) for i in range(10)]}),
]
COIN_KINDS = ["Coins", "BonusCoins", "SegmentedCoins", "SegmentedBonusCoins"]


def level_entry(index, row):
    times = row["times"]
    entry = {"Stage": index // 4 + 1 if index < 8 else 3, "Level": index % 4 + 1 if index < 8 else 1,
             "Distance": float(row["distance"]), "DistanceCoins": row["rate"],
             "KilledByRocketCoins": float(row["shot"]), "KilledByShieldCoins": float(row["shield"]),
             "LevelBonusCoins": row["bonus"],
             "Backgrounds": [background_file("submarine" if index < 4 else "crashed", i)
                             for i in range(BACKGROUND_COUNT)]}
    for kind, (speed, kill_map) in KINDS.items():
        entry[kind] = {"Speed": float(speed), "Times": list(times.get(kind, [])), "Kill": kill_map}
    entry["Beetle"]["BulletSpeed"] = 250.0
    entry["MotherFish"].update({"ChildSpeed": 120.0, "ChildDelay": 0.8, "NextVectorDelay": 1.5})
    entry["Powerups"] = {"Speed": 40.0, "Times": list(times.get("Powerups", [])), "Distances": POWERUP_DISTANCES}
    for kind in COIN_KINDS:
        entry[kind] = {"Times": list(times.get(kind, []))}
    return entry


def levels_table():
    return [level_entry(index, row) for index, row in enumerate(LEVELS)]


# --- images and particles -----------------------------------------------------------

def _paint(shape, colour, w, h):
    cx, cy = (w - 1) / 2, (h - 1) / 2

    def pixel(x, y):
        inside = ((x - cx) / (w / 2)) ** 2 + ((y - cy) / (h / 2)) ** 2
        if shape == "disc":
            return colour if inside <= 1 else (0, 0, 0, 0)
        if shape == "pause":
            # A disc with the two bars of a pause sign.
            bar = 0.1 * w <= abs(x - cx) <= 0.26 * w and abs(y - cy) <= 0.26 * h
            return (40, 60, 110, 255) if bar else colour if inside <= 1 else (0, 0, 0, 0)
        if shape == "ring":
            return colour if 0.7 <= inside <= 1 else (0, 0, 0, 0)
        rim = x in (0, w - 1) or y in (0, h - 1)
        return tuple(c * 3 // 4 for c in colour[:3]) + (colour[3],) if rim else colour
    return pixel


def write_sheet(root, folder, scale, write_png):
    frames, placed, y = {}, [], 0
    for name, (width, height, shape, colour) in FRAMES.items():
        w, h = max(1, int(width * scale)), max(1, int(height * scale))
        frames[name] = {"frame": "{{0,%d},{%d,%d}}" % (y, w, h), "offset": "{0,0}", "rotated": False,
                        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        placed.append((y, w, h, _paint(shape, colour, w, h)))
        y += h + 2
    sheet_width = max(w for _, w, _, _ in placed)
    level_file.write(os.path.join(root, folder, "Spritesheets", SHEET + ".plist"), {
        "frames": frames,
        "metadata": {"format": 2, "textureFileName": SHEET + ".png", "size": "{%d,%d}" % (sheet_width, y)}})

    def pixel(px, py):
        for top, w, h, paint in placed:
            if top <= py < top + h:
                return paint(px, py - top) if px < w else (0, 0, 0, 0)
        return (0, 0, 0, 0)

    write_png(root, folder + "/Spritesheets/" + SHEET + ".png", sheet_width, y, pixel)


def write_backgrounds(root, folder, scale, write_png_of_rows):
    """Each world's strip: a vertical gradient with a row of distant
    silhouettes whose spacing differs per image."""
    width, height = int(BACKGROUND_SIZE[0] * scale), int(BACKGROUND_SIZE[1] * scale)
    for world, style in WORLDS.items():
        (top_r, top_g, top_b), (low_r, low_g, low_b) = style["sky"]
        for index in range(BACKGROUND_COUNT):
            spacing = max(1, int((180 + 60 * index) * scale))
            hills = [height * 0.8 - (height * 0.15) * abs(((x % spacing) / spacing) - 0.5) * 2 for x in range(width)]
            lowest, highest = min(hills), max(hills)

            def row(y, sky=(top_r, top_g, top_b, low_r, low_g, low_b), hills=hills, lowest=lowest, highest=highest):
                t = y / max(height - 1, 1)
                base = tuple(int(top + (low - top) * t) for top, low in zip(sky[:3], sky[3:]))
                light, dark = bytes(base + (255,)), bytes(tuple(c // 2 for c in base) + (255,))
                if y <= lowest:
                    return light * width
                if y > highest:
                    return dark * width
                return b"".join(dark if y > hill else light for hill in hills)

            write_png_of_rows(root, "%s/%s" % (folder, background_file(world, index)), width, height, row)


def particle(texture, count, rate, life, size, speed, angle, variance=30):
    return {"maxParticles": count, "emissionRate": rate, "duration": -1, "particleLifespan": life,
            "emitterType": 0, "startParticleSize": size, "speed": speed, "speedVariance": speed / 3,
            "angle": angle, "angleVariance": variance, "sourcePositionx": 0, "sourcePositiony": 0,
            "sourcePositionVariancex": 20, "sourcePositionVariancey": 10, "textureFileName": texture}


def write_particles(root, write_png):
    level_file.write(os.path.join(root, "Particles", "cars", "scene-bubbles.plist"),
                     particle("bubble.png", 60, 40, 1.5, 10, 400, 180, 10))
    level_file.write(os.path.join(root, "Particles", "bubbles.plist"), particle("play-bubble.png", 40, 6, 3, 8, 40, 90))
    level_file.write(os.path.join(root, "Particles", "Pollen.plist"), particle("play-pollen.png", 30, 5, 4, 4, 15, 90, 180))
    level_file.write(os.path.join(root, "Particles", "Radial.plist"), particle("play-pollen.png", 30, 8, 2, 6, 30, 0, 180))
    write_png(root, "Particles/play-bubble.png", 8, 8, _paint("ring", (210, 240, 255, 220), 8, 8))
    write_png(root, "Particles/play-pollen.png", 4, 4, _paint("disc", (250, 250, 200, 200), 4, 4))


def write_play_content(root, image_sets, write_png, write_png_of_rows):
    """Everything above under root; image_sets lists (folder, scale)."""
    levels = os.path.join(root, "Levels")
    for world in WORLDS:
        level_file.write_level(os.path.join(levels, world + ".lvplist"), world_scene(world))
    level_file.write(os.path.join(root, "Files", "Levels.plist"), levels_table())
    for folder, scale in image_sets:
        write_sheet(root, folder, scale, write_png)
        write_backgrounds(root, folder, scale, write_png_of_rows)
        shadow = (int(120 * scale), int(30 * scale))
        write_png(root, folder + "/characters/CharacterShadow.png", shadow[0], shadow[1],
                  _paint("disc", (0, 0, 0, 140), *shadow))
        pause = (int(64 * scale), int(64 * scale))
        write_png(root, folder + "/GameHudLayer/Pause-02.png", pause[0], pause[1],
                  _paint("pause", (250, 250, 250, 230), *pause))
    write_particles(root, write_png)
