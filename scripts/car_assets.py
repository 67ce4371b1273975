#!/usr/bin/env python3
"""Writes the player's actors in the level runtime's asset format: the three
cars, the drivers, the four bullets, the coin patterns, the two level-end
markers, the powerup bubble, their particle files, one sprite sheet
of generated pictures (each part its own shape and colour, so that a
screenshot tells them apart) and "Levels/CarGallery.lvplist", a level with
an empty game world for actors built from code.

make_content.py calls write_car_assets(root, image_sets, write_png)."""

import os

import level_animation_file as anim
import level_file

CAR_KEYS = ["Yellow", "Green", "Carroty"]
DRIVER_KEYS = ["Sergeant", "Aviator", "Red", "Biker", "Skipper", "Muslim", "Orvik"]
BULLET_KINDS = ["RedBulletAsset", "GreenBulletAsset", "BlueBulletAsset", "AutomaticBulletAsset"]
SHEET = "CarParts"

# Frame name: (width, height, colour, round).
FRAMES = {
    # The car and its driver are drawn at 0.3 in a run: drawn large here, so
    # that the car stands as tall as the enemies it dodges.
    "boat": (320, 90, (240, 200, 40, 255), False),
    "boat-green": (320, 90, (40, 170, 60, 255), False),
    "boat-carroty": (320, 90, (235, 110, 30, 255), True),
    "boat-bg": (334, 104, (120, 90, 20, 255), False),
    "propeller": (40, 90, (150, 150, 160, 255), False),
    "AirAnim": (120, 120, (120, 220, 255, 255), True),
    "ElectricityAnim": (320, 110, (170, 90, 255, 255), False),
    "WaterSmoke": (200, 60, (235, 235, 235, 255), False),
    "crashed-bomb": (180, 180, (250, 120, 20, 255), True),
    "electric-crash": (180, 180, (60, 90, 255, 255), True),
    "shild-anim-up": (420, 190, (90, 200, 250, 160), True),
    "shild-anim-down": (420, 190, (60, 160, 230, 160), True),
    "shild-crash": (120, 120, (255, 255, 255, 255), True),
    "TurboBust": (140, 70, (255, 40, 40, 255), False),
    "bullet-fire-texture": (48, 48, (255, 240, 120, 255), True),
    "head": (70, 70, (250, 200, 160, 255), True),
    "body": (60, 80, (40, 120, 60, 255), False),
    "hand": (40, 22, (200, 150, 120, 255), False),
    "bullet-red": (18, 8, (230, 30, 30, 255), False),
    "bullet-green": (12, 12, (40, 220, 60, 255), True),
    "bullet-blue": (24, 8, (40, 80, 250, 255), False),
    "bullet-automatic": (20, 6, (250, 250, 250, 255), False),
    "bullet-crash": (32, 32, (255, 170, 40, 255), True),
    "bullet-flame": (12, 8, (255, 110, 0, 255), False),
    "bubble": (8, 8, (200, 230, 255, 200), True),
    "coin": (24, 24, (255, 210, 0, 255), True),
    "bonus-coin": (24, 24, (230, 60, 200, 255), True),
    "gold-box": (64, 48, (140, 80, 20, 255), False),
    "gold-box-glow": (96, 72, (255, 250, 150, 140), True),
    "gold-box-coin": (20, 20, (255, 230, 60, 255), True),
    "stage-sign": (110, 44, (20, 170, 160, 255), False),
    "stage-ribbon": (120, 16, (250, 250, 250, 255), False),
    "powerup-asset-bubble": (72, 72, (150, 220, 255, 120), True),
    "powerup-ring": (72, 72, (255, 255, 255, 90), True),
    "icon-magnet": (36, 36, (230, 40, 40, 255), False),
    "icon-boost": (36, 20, (255, 140, 0, 255), False),
    "icon-shield": (32, 36, (40, 110, 255, 255), True),
    "icon-double-coins": (36, 36, (255, 215, 0, 255), True),
    "icon-4-coins": (36, 36, (200, 150, 0, 255), False),
    "icon-bullet": (36, 14, (120, 120, 120, 255), False),
    "icon-x": (36, 36, (160, 60, 220, 255), True),
}

CAR_PARTICLES = ["Yellow-ON", "Yellow-OF", "Green-ON", "Green-OF", "Orange-ON", "Orange-OF",
                 "turbo-forward-bubbles-01", "turbo-forward-bubbles-02", "turbo-back-bubbles-01",
                 "green-bullet-smoke", "blue-bullet-smoke", "automatic-bullet-smoke"]


def _sprite(name, frame, position=(0, 0), body=None, tags=None, animations=None, children=None, moving=False,
            **keys):
    """A sprite of the sheet; a body is kinematic, or dynamic without gravity when `moving`: Box2D makes
    contacts only where one body is dynamic, so the car's and the bullets' bodies must be to meet the
    kinematic enemies, coins and bubbles (the scene still moves them all by code)."""
    extra = dict(keys)
    if body is not None:
        extra["nodePhysics"] = {"shape": 0, "type": 2 if moving else 1, "genericFixture": {
            "name": name, "shapeID": body, "density": 1, "category": 1, "mask": 65535}}
        if moving:
            extra["nodePhysics"]["gravityScale"] = 0.0
    if tags:
        extra["tags"] = list(tags)
    if animations:
        extra["animations"] = animations
    return level_file.node("LevelSprite", name=name, uuid=name + "-uuid", position=position, children=children,
                           imageFileName=SHEET + ".png", relativeImagePath="Levels/", spriteName=frame,
                           anchor=(0.5, 0.5), **extra)


def _fade(name, node, repetitions=1, active=False, frames=12):
    """A short opacity animation of the node: one-shot unless repetitions is 0."""
    return anim.animation(name, [anim.two_frame_property("LevelOpacityProperty", node + "-uuid", 255, 96,
                                                         last_frame=frames)],
                          fps=30, total_frames=frames, repetitions=repetitions, active=active)


# Each car's own hull: the cars are told apart by colour and shape.
HULLS = {"Yellow": "boat", "Green": "boat-green", "Carroty": "boat-carroty"}
# Effects start clear: the car's code shows each with an animation that
# brings its opacity up, so a car drawn as its file has it shows at rest.
HIDDEN = 0


def car_asset(car):
    def effect(name, position, animations):
        return _sprite(name, name, position, animations=animations, zOrder=2, alpha=HIDDEN)

    return level_file.asset([
        # Over the driver, who is seated by code after the hull is built (only
        # the head shows above the gunwale), and under the effects.
        _sprite("boat-bg", "boat-bg", (0, 0), zOrder=1),
        _sprite("boat", HULLS[car], (0, 0), body=1, tags=["Boat"], moving=True, zOrder=1),
        _sprite("propeller", "propeller", (-0.175, 0.0), zOrder=-1,
                animations=[_fade("PropellerAnim", "propeller", 0, True)]),
        effect("AirAnim", (0.02, -0.1), [_fade("CrashedAirAnim", "AirAnim")]),
        effect("ElectricityAnim", (0, 0), [_fade("CrashedElectricityAnim", "ElectricityAnim")]),
        effect("WaterSmoke", (0, 0.08), [_fade("WaterSmokeAnim", "WaterSmoke"),
                                         _fade("WaterSmokeLoopAnim", "WaterSmoke", 0)]),
        effect("crashed-bomb", (0, 0), [_fade("CrashedBombAnim", "crashed-bomb")]),
        effect("electric-crash", (0, 0), [_fade("CrashedElectricAnim", "electric-crash")]),
        _sprite("shild-anim-up", "shild-anim-up", (0, -0.06), zOrder=2, alpha=HIDDEN,
                animations=[_fade("ShieldAnim", "shild-anim-up", 0)]),
        _sprite("shild-anim-down", "shild-anim-down", (0, 0.06), body=2, tags=["Boat"], moving=True, zOrder=2,
                alpha=HIDDEN, animations=[_fade("ShieldAnim", "shild-anim-down", 0)]),
        effect("shild-crash", (0.17, 0), [_fade("ShildCrashAnim", "shild-crash")]),
        # Its animation runs from the start (the car's code pauses it): under
        # the hull, the flame leaves the car readable.
        _sprite("TurboBust", "TurboBust", (-0.2, 0.01), zOrder=-1,
                animations=[_fade("TurboBustAnim", "TurboBust", 0, True)]),
        level_file.generic_node("ParticleNode", position=(-0.18, 0.02), zOrder=-1),
        level_file.generic_node("TurboForwardParticleNode", position=(0.17, 0.0), zOrder=-1),
    ])


def driver_asset():
    return level_file.asset([
        _sprite("head", "head", (0, -0.05), body=3, tags=["Boat"], moving=True, children=[
            _sprite("body", "body", (0, 0.085)), _sprite("hand", "hand", (0.035, 0.09))]),
    ])


def bullet_asset(kind):
    frame = {"RedBulletAsset": "bullet-red", "GreenBulletAsset": "bullet-green",
             "BlueBulletAsset": "bullet-blue", "AutomaticBulletAsset": "bullet-automatic"}[kind]
    children = [
        _sprite("BulletSprite", frame, body=4, tags=["Bullet"], moving=True),
        _sprite("CrashAnimSprite", "bullet-crash", alpha=HIDDEN, animations=[_fade("BulletCrashAnim", "CrashAnimSprite")]),
    ]
    if kind == "RedBulletAsset":
        children.append(_sprite("MoveAnimSprite", "bullet-flame", (-0.015, 0),
                                animations=[_fade("BulletMoveAnim", "MoveAnimSprite", 0)]))
    return level_file.asset(children)


# Coin figures, in points from the pattern's origin: a line, an arc, a wave,
# a block, a wedge and a diagonal.
COIN_FIGURES = [
    [(40 * i, 0) for i in range(6)],
    [(40 * i, -abs(i - 3) * 20 + 60) for i in range(7)],
    [(40 * i, 30 * ((i % 4) in (1, 2)) - 15 * (i % 2)) for i in range(8)],
    [(40 * (i % 3), 40 * (i // 3)) for i in range(9)],
    [(40 * i, 20 * abs(i - 2)) for i in range(5)],
    [(35 * i, 35 * i) for i in range(5)],
]


def _fraction(x, y):
    """A point offset from the asset's origin, in the editor's fractions, y down."""
    return (x / level_file.DESIGN_RESOLUTION[0], -y / level_file.DESIGN_RESOLUTION[1])


def coin_pattern(figure, frame):
    coins = []
    for i, (x, y) in enumerate(figure):
        name = "coin%d" % (i + 1)
        coins.append(_sprite(name, frame, _fraction(x, y), body=10 + i, tags=["Coin"], animations=[
            _fade("idle", name, 0), _fade("anim", name, 0, frames=6), _fade("anim-get", name, 1, frames=9)]))
    return level_file.asset(coins)


def gold_box_asset():
    return level_file.asset([
        _sprite("gold-box-glow", "gold-box-glow", animations=[_fade("gold-box-opacity", "gold-box-glow")]),
        _sprite("gold-box", "gold-box", animations=[_fade("gold-box-open", "gold-box")]),
        _sprite("gold-box-coin1", "gold-box-coin", _fraction(-20, 30), animations=[
            _fade("gold-box-coin", "gold-box-coin1")]),
        _sprite("gold-box-coin2", "gold-box-coin", _fraction(0, 40), animations=[
            _fade("gold-box-coin2", "gold-box-coin2")]),
        _sprite("gold-box-coin3", "gold-box-coin", _fraction(20, 30), animations=[
            _fade("gold-box-coin2", "gold-box-coin3")]),
    ])


def stage_complete_asset():
    return level_file.asset([
        _sprite("StageComplete1", "stage-sign", animations=[
            _fade("StageCompleteAnim1", "StageComplete1", 0), _fade("StageComleteFadeAnim", "StageComplete1")]),
        _sprite("StageComplete2", "stage-ribbon", _fraction(0, -30), animations=[
            _fade("StageCompleteAnim2", "StageComplete2", 0), _fade("StageComleteFadeAnim2", "StageComplete2")]),
    ])


POWERUP_ICONS = [("powerup-boost", "icon-boost"), ("powerup-magnet", "icon-magnet"), ("powerup-shield", "icon-shield"),
                 ("pwerup-double-coins", "icon-double-coins"), ("pwerup-4-coins", "icon-4-coins"),
                 ("pwerup-bullet", "icon-bullet"), ("pwerup-x", "icon-x")]


def powerup_asset():
    """The bubble over its icons; the top bubble carries the body and a slow
    wobble (a turn, so that the burst's fade and scale stay its own)."""
    icons = [_sprite(name, frame) for name, frame in POWERUP_ICONS]
    return level_file.asset(icons + [
        _sprite("powerup-bottom-bubble", "powerup-asset-bubble"),
        _sprite("powerup-circle-1", "powerup-ring"),
        _sprite("powerup-circle-2", "powerup-ring"),
        _sprite("powerup-top-bubble", "powerup-asset-bubble", body=20, tags=["Powerup"],
                animations=[anim.animation("BubbleAnim", [anim.two_frame_property(
                    "LevelRotationProperty", "powerup-top-bubble-uuid", -6, 6)], repetitions=0, active=True)]),
    ])


def particle_settings():
    """Slow, small bubbles; the emitter is placed by the car."""
    return {"maxParticles": 20, "emissionRate": 10, "duration": -1, "particleLifespan": 1, "emitterType": 0,
            "startParticleSize": 6, "speed": 30, "angle": 180, "sourcePositionx": 0, "sourcePositiony": 0,
            "textureFileName": "bubble.png"}


def sheet(scale):
    """The frames laid out in one row; returns (plist, width, height, pixel)."""
    frames, placed, x = {}, [], 0
    height = max(int(h * scale) for _, h, _, _ in FRAMES.values())
    for name, (w, h, colour, round_) in FRAMES.items():
        w, h = max(int(w * scale), 1), max(int(h * scale), 1)
        frames[name] = {"frame": "{{%d,0},{%d,%d}}" % (x, w, h), "offset": "{0,0}", "rotated": False,
                        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        placed.append((x, w, h, colour, round_))
        x += w + 1

    def pixel(px, py):
        for left, w, h, colour, round_ in placed:
            if left <= px < left + w:
                if py >= h:
                    return (0, 0, 0, 0)
                if round_:
                    cx, cy = left + (w - 1) / 2, (h - 1) / 2
                    inside = ((px - cx) / (w / 2)) ** 2 + ((py - cy) / (h / 2)) ** 2 <= 1
                    return colour if inside else (0, 0, 0, 0)
                # A darker rim keeps touching parts apart.
                rim = px in (left, left + w - 1) or py in (0, h - 1)
                return tuple(c // 2 for c in colour[:3]) + (colour[3],) if rim else colour
        return (0, 0, 0, 0)

    plist = {"frames": frames, "metadata": {"format": 2, "textureFileName": SHEET + ".png",
                                            "size": "{%d,%d}" % (x, height)}}
    return plist, x, height, pixel


def gallery_level():
    return level_file.level([level_file.game_world([])])


def write_car_assets(root, image_sets, write_png):
    levels = os.path.join(root, "Levels")
    for car in CAR_KEYS:
        level_file.write_asset(levels, car + "CarAsset.lvasset", car_asset(car))
    for driver in DRIVER_KEYS:
        level_file.write_asset(levels, driver + "Asset.lvasset", driver_asset())
    for kind in BULLET_KINDS:
        level_file.write_asset(levels, kind + ".lvasset", bullet_asset(kind))
    for number, figure in enumerate(COIN_FIGURES, start=1):
        level_file.write_asset(levels, "Coin_%d.lvasset" % number, coin_pattern(figure, "coin"))
        level_file.write_asset(levels, "Bonus_Coin_%d.lvasset" % number, coin_pattern(figure, "bonus-coin"))
    level_file.write_asset(levels, "GoldBoxAsset.lvasset", gold_box_asset())
    level_file.write_asset(levels, "StageCompleteAsset.lvasset", stage_complete_asset())
    level_file.write_asset(levels, "Powerup.lvasset", powerup_asset())
    level_file.write_level(os.path.join(levels, "CarGallery.lvplist"), gallery_level())
    for name in CAR_PARTICLES:
        level_file.write(os.path.join(root, "Particles", "cars", name + ".plist"), particle_settings())
    for folder, scale in image_sets:
        plist, width, height, pixel = sheet(scale)
        level_file.write(os.path.join(root, folder, "Spritesheets", SHEET + ".plist"), plist)
        write_png(root, folder + "/Spritesheets/" + SHEET + ".png", width, height, pixel)
    bubble = FRAMES["bubble"]
    write_png(root, "Particles/cars/bubble.png", bubble[0], bubble[1], lambda x, y: bubble[2])
