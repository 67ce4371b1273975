#!/usr/bin/env python3
"""The front screens' content: their images (plates, icons, panels, the
loading ring and its fish, the map with its TV fish and boards, the
comics), their particle emitters, the game's fonts, the board points files
and "Files/Spritesheets.plist". The coin digits and icon come from the
result screens' pictures. Every picture is a plain generated
shape in a colour of its own, so that a screenshot tells the buttons and
screens apart. Called by make_content.py."""

import json
import os
import shutil

import content_files
import level_file
import scene_files

# Digits of the atlas number fonts as 3x5 bitmaps, rows top-down.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]

# The game's fonts, for every screen, overlay and the garage: Debian's fonts
# stand in for the game's own; FreeType reads them whatever their names say.
FONTS = {"Fonts/NotoSans-Bold.ttf": "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
         "Fonts/NotoSans-BoldItalic.ttf": "/usr/share/fonts/truetype/noto/NotoSans-BoldItalic.ttf",
         "Fonts/NotoSans-Regular.ttf": "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
         "Fonts/NotoSans-Italic.ttf": "/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf",
         "Fonts/Jaapokki-Regular.otf": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
         "Fonts/Carten.otf": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
         "Fonts/homespun.ttf": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"}
FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# The sheets the loading screen preloads by name (screens/LoadingScene.cpp:
# per enemy kind, per car and gun, per driver, the run's effects) that no
# generated actor is drawn from: the generated actors share packed sheets.
# Each name gets one clear texel, so that every preload finds its image.
PRELOADED_ONLY_SHEETS = [
    "AirAnim", "AtomicBomb", "AutomaticBullet", "Aviator", "Beetle", "Biker", "BlueBullet", "CarrotyCar",
    "ChickenCar", "Cock", "Coin", "CrashedBomb", "Electric", "ElectricityAnim", "ElectricityCrashAnim",
    "ElephantCar", "Eye", "Frontal", "Goldbox", "GreenBullet", "GreenCar", "Muslim", "Octopus", "Orvik",
    "Pirania", "PreBustAnim", "PropellerCar", "RedBullet", "RedMan", "Samurai", "Sergeant", "ShieldAnim",
    "Skipper", "StageComplete", "WaterSmoke", "Yellow"]

# The sheets the loading screen always requests, by stage.
STAGE_SHEETS = {"Submirine": ["Spritesheets/Enemies.png", "Spritesheets/Scenes.png"],
                "CrashedShip": ["Spritesheets/Enemies.png", "Spritesheets/Scenes.png", "Spritesheets/Gun.png"]}

TRANSPARENT = (0, 0, 0, 0)


# --- shapes: each a function (x, y, w, h) -> RGBA --------------------------------

def _inside_ellipse(x, y, w, h, shrink=0.0):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    rx, ry = w / 2 - shrink, h / 2 - shrink
    return rx > 0 and ry > 0 and ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def disc(colour, rim=None):
    def paint(x, y, w, h):
        if not _inside_ellipse(x, y, w, h):
            return TRANSPARENT
        if rim and not _inside_ellipse(x, y, w, h, max(2, w // 16)):
            return rim
        return colour
    return paint


def ring(colour, thickness=0.2):
    def paint(x, y, w, h):
        inner = min(w, h) * thickness
        return colour if _inside_ellipse(x, y, w, h) and not _inside_ellipse(x, y, w, h, inner) else TRANSPARENT
    return paint


def _row_with_plain_middle(paint, y, w, h, first, last):
    """The row's bytes, where the columns first to last (inclusive) all
    share one colour: painted once and repeated."""
    if first > last:
        return bytes(c for x in range(w) for c in paint(x, y, w, h))
    return (bytes(c for x in range(first) for c in paint(x, y, w, h)) + bytes(paint(first, y, w, h)) * (last - first + 1)
            + bytes(c for x in range(last + 1, w) for c in paint(x, y, w, h)))


def plate(colour, rim):
    """A rounded-off box with a darker rim."""
    def paint(x, y, w, h):
        corner = min(w, h) // 5
        dx = max(corner - x, x - (w - 1 - corner), 0)
        dy = max(corner - y, y - (h - 1 - corner), 0)
        if dx * dx + dy * dy > corner * corner:
            return TRANSPARENT
        edge = max(2, min(w, h) // 14)
        if x < edge or y < edge or x >= w - edge or y >= h - edge:
            return rim
        return colour

    def row(y, w, h):
        # Between the corners and the side rims a row is one colour.
        corner, edge = min(w, h) // 5, max(2, min(w, h) // 14)
        return _row_with_plain_middle(paint, y, w, h, max(corner, edge), min(w - 1 - corner, w - 1 - edge))
    paint.row = row
    return paint


def triangle(colour, pointing="right"):
    def paint(x, y, w, h):
        u, v = (x / max(w - 1, 1), y / max(h - 1, 1))
        if pointing == "left":
            u = 1 - u
        return colour if abs(v - 0.5) <= 0.5 * (1 - u) else TRANSPARENT
    return paint


def layered(*shapes):
    """Later shapes over earlier ones; each is (shape, (left, top, right, bottom) in fractions)."""
    def paint(x, y, w, h):
        out = TRANSPARENT
        for shape, (l, t, r, b) in shapes:
            x0, y0, x1, y1 = int(l * w), int(t * h), int(r * w), int(b * h)
            if x0 <= x < x1 and y0 <= y < y1:
                pixel = shape(x - x0, y - y0, x1 - x0, y1 - y0)
                if pixel[3]:
                    out = pixel
        return out
    return paint


def box(colour):
    return lambda x, y, w, h: colour


def glyph_icon(colour, pattern):
    """A 5x5 pixel-art symbol, drawn big, on a transparent ground."""
    rows = pattern.split("/")

    def paint(x, y, w, h):
        cell = rows[min(y * len(rows) // h, len(rows) - 1)]
        return colour if cell[min(x * len(cell) // w, len(cell) - 1)] == "1" else TRANSPARENT
    return paint


# --- the images, full size in points --------------------------------------------

WHITE = (255, 255, 255, 255)
DARK = (30, 40, 50, 255)

# Icons as 5x5 symbols, each its own colour.
ICONS = {
    "MenuIcons/fb-likes-01-01.png": ((60, 90, 200, 255), "00110/00100/11111/11111/11110"),
    "MenuIcons/help-01-01.png": ((250, 250, 250, 255), "01110/10001/00110/00000/00100"),
    "MenuIcons/achievements-01-01.png": ((250, 200, 40, 255), "11111/11111/01110/00100/01110"),
    "MenuIcons/leaderboard-02-01.png": ((120, 220, 120, 255), "00100/00101/10101/10101/11111"),
    "MenuIcons/rate-01-01.png": ((255, 220, 60, 255), "00100/01110/11111/01110/01010"),
    "MenuIcons/setting-02-01.png": ((200, 200, 210, 255), "10101/01110/11011/01110/10101"),
    "MainMenu/icon_MoreApp.png": ((90, 200, 250, 255), "11011/11011/00000/11011/11011"),
}

PLAY_GREEN = (60, 200, 80, 255)
IMAGES = {
    "LoadingMenu/loading.png": (220, 220, ring(WHITE, 0.16)),
    "MainMenu/Play-01.png": (230, 230, layered((disc(PLAY_GREEN, (20, 110, 40, 255)), (0, 0, 1, 1)),
                                               (triangle(WHITE), (0.38, 0.28, 0.72, 0.72)))),
    "MainMenu/Play-02.png": (230, 230, layered((disc((40, 150, 60, 255), (20, 90, 30, 255)), (0, 0, 1, 1)),
                                               (triangle(WHITE), (0.38, 0.28, 0.72, 0.72)))),
    "MainMenu/Button-01.png": (80, 80, plate((40, 120, 190, 255), (20, 60, 110, 255))),
    "MainMenu/Button-02.png": (80, 80, plate((20, 80, 140, 255), (10, 40, 80, 255))),
    "Settings/shkala-01.png": (330, 26, plate((60, 160, 220, 255), (30, 80, 120, 255))),
    # Points at the right button; mirrored, at the left one.
    "Settings/shkala-02.png": (60, 40, triangle((250, 80, 60, 255))),
    "Settings/Button-01.png": (44, 44, disc((250, 250, 250, 255), DARK)),
    "Settings/Gun-Button-01.png": (150, 150, disc((140, 140, 150, 255), (70, 70, 80, 255))),
    "Settings/Gun-Button-02.png": (150, 150, disc((240, 70, 60, 255), (130, 30, 30, 255))),
    "RewardMenu/reward_ban.png": (640, 470, plate((250, 230, 170, 255), (150, 100, 40, 255))),
    "RewardMenu/get_500.png": (170, 150, layered((plate((255, 200, 40, 255), (160, 110, 10, 255)), (0, 0, 1, 1)),
                                                 (disc((255, 240, 120, 255), (180, 130, 0, 255)),
                                                  (0.3, 0.25, 0.7, 0.7)))),
    "RewardMenu/watch_1000.png": (190, 165, layered((plate((80, 170, 240, 255), (30, 80, 150, 255)), (0, 0, 1, 1)),
                                                    (triangle(WHITE), (0.38, 0.28, 0.66, 0.66)))),
    "MainMenu/skip.png": (150, 70, layered((plate((250, 250, 250, 255), DARK), (0, 0, 1, 1)),
                                           (triangle((40, 40, 40, 255)), (0.3, 0.2, 0.5, 0.8)),
                                           (triangle((40, 40, 40, 255)), (0.5, 0.2, 0.7, 0.8)))),
}


def fish_frame(number, body=(140, 60, 200, 255), fin=(200, 120, 255, 255), frames=11):
    """A fish whose tail beats with the frame: the loading fish and the map's TV fish."""
    beat = abs(frames // 2 + 1 - number) / max(frames // 2, 1)

    def paint(x, y, w, h):
        # Head on the left: the fish swim leftwards.
        x = w - 1 - x
        tail = int(w * 0.3)
        if x < tail:
            spread = (1 - x / tail) * (0.2 + 0.3 * beat)
            return fin if abs(y / h - 0.5) <= spread else TRANSPARENT
        if _inside_ellipse(x - tail, y, w - tail, h):
            if (x - (w - w // 5)) ** 2 + (y - h // 3) ** 2 <= (h // 10) ** 2:
                return WHITE
            return body
        return TRANSPARENT
    return paint


# The TV screens' fish: sheet -> (frame format, frame count, body colour).
TV_FISH = {
    "GreenFish": ("green-swimming-%02d", 11, (60, 190, 70, 255)),
    "Meduza": ("Meduza-%02d", 14, (240, 120, 200, 255)),
    "Maniac": ("Maniac-%02d", 11, (230, 60, 60, 255)),
    "Zombi": ("zombi-%02d", 11, (120, 150, 90, 255)),
    "Throne": ("throneFish-%02d", 8, (120, 120, 130, 255)),
    "Mother": ("Mother-%02d", 18, (250, 170, 60, 255)),
    "Ameba": ("ameba-%02d", 24, (90, 230, 200, 255)),
    "Flower": ("flower-%02d", 13, (250, 230, 60, 255)),
    "Turtle": ("turtle-%02d", 21, (60, 140, 90, 255)),
}


def room(x, y, w, h):
    """The map's room: a wall with planks, a floor strip at the bottom."""
    if y > h * 0.82:
        return (110, 70, 40, 255)
    return (70, 90, 120, 255) if (x // 80) % 2 else (64, 84, 112, 255)


def sea_gradient(top, bottom):
    def paint(x, y, w, h):
        t = y / max(h - 1, 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    paint.row = lambda y, w, h: bytes(paint(0, y, w, h)) * w
    return paint


def tv_frame(x, y, w, h):
    """A TV cabinet with two antennas; its screen is a hole in its lower half,
    where the map puts the stage display."""
    if y < h * 0.25:
        # Antennas rising from the cabinet's middle.
        u = (x - w / 2) / (w / 2)
        v = 1 - y / (h * 0.25)
        return (60, 60, 60, 255) if abs(abs(u) - v * 0.6) < 0.03 else TRANSPARENT
    if abs(x - w / 2) < 150 and abs(y - (h / 2 + 80)) < 105:
        return TRANSPARENT
    return plate((90, 80, 70, 255), (40, 35, 30, 255))(x, y - int(h * 0.25), w, h - int(h * 0.25))


def stripes(colour, period):
    return lambda x, y, w, h: colour if (y // period) % 2 == 0 else TRANSPARENT


MAP_IMAGES = {
    "Map/01.png": (960, 640, room),
    "Map/skami-01.png": (200, 240, plate((150, 90, 40, 255), (90, 50, 20, 255))),
    "Map/tani-01.png": (110, 150, plate((200, 80, 60, 255), (120, 40, 30, 255))),
    "Map/tavi-01.png": (90, 90, disc((240, 200, 160, 255), (150, 110, 80, 255))),
    "Map/televizori-01.png": (340, 460, tv_frame),
    "Map/ekrani-01.png": (300, 210, plate((40, 110, 200, 255), (20, 60, 120, 255))),
    "Map/ekrani-03.png": (300, 210, plate((30, 150, 140, 255), (20, 90, 80, 255))),
    "Map/ekrani-02.png": (300, 210, plate((120, 60, 170, 255), (70, 30, 100, 255))),
    "Map/ekranis-xazebi-01.png": (310, 40, stripes((255, 255, 255, 50), 4)),
    "Map/lock.png": (60, 70, layered((ring((230, 230, 230, 255), 0.25), (0.15, 0, 0.85, 0.6)),
                                     (plate((240, 190, 40, 255), (150, 110, 10, 255)), (0, 0.4, 1, 1)))),
    "Map/SlideMap/Board-01.png": (720, 500, plate((170, 110, 60, 255), (100, 60, 30, 255))),
    "Map/SlideMap/Map-Submarine.png": (640, 420, sea_gradient((60, 150, 220), (20, 70, 140))),
    "Map/SlideMap/Map-CrashdSip.png": (640, 420, sea_gradient((40, 110, 110), (20, 40, 50))),
    "Map/SlideMap/Lock.png": (64, 64, disc((120, 120, 120, 255), (60, 60, 60, 255))),
    "Map/SlideMap/Button-03.png": (70, 70, disc((80, 200, 90, 255), (30, 110, 40, 255))),
    "Map/SlideMap/Button-02.png": (70, 70, disc((250, 180, 30, 255), (160, 100, 0, 255))),
    "Map/SlideMap/Button/Button-001.png": (70, 70, disc((255, 220, 50, 255), (180, 130, 0, 255))),
    "Map/SlideMap/Button/Button-002.png": (80, 80, ring((255, 255, 255, 120), 0.1)),
    "Map/SlideMap/Button/Button-003.png": (84, 84, ring((255, 240, 120, 110), 0.08)),
    "Map/SlideMap/Button/Button-004.png": (76, 76, ring((255, 200, 80, 100), 0.08)),
    "Map/SlideMap/Button/Button-005.png": (88, 88, ring((255, 255, 200, 90), 0.06)),
    "UpgradeCharacterMenu/back-01.png": (40, 40, disc((240, 240, 240, 180))),
}

# The level buttons on each board picture (640 x 420), in points from its
# top-left corner; the points files hold them in quarter points.
BOARD_BUTTONS = [(110, 290), (250, 170), (400, 280), (540, 150)]


# --- scene files ---------------------------------------------------------------

SCENERY_SHEET = "Screens"
# Frame name -> (width, height, paint): the screens' scenery.
SCENERY = {
    "screen-sand": (240, 70, plate((220, 190, 120, 255), (170, 140, 80, 255))),
    "screen-weed": (40, 150, layered((box((40, 150, 70, 255)), (0.35, 0, 0.65, 1)), (disc((60, 190, 90, 255)), (0, 0, 1, 0.4)))),
    "title": (220, 70, plate((250, 210, 60, 255), (150, 90, 20, 255))),
    # Drawn at half size and doubled by the scene, which keeps the sheet small.
    "settingsPanel": (380, 260, plate((30, 60, 110, 230), (20, 30, 60, 255))),
    "settingsRow": (300, 50, plate((50, 90, 150, 255), (30, 50, 90, 255))),
    # The settings screen's Back button is drawn by the scene; the button itself is clear until pressed.
    "backArrow": (100, 90, layered((plate((240, 240, 240, 255), DARK), (0, 0, 1, 1)),
                                   (triangle((200, 60, 40, 255), "left"), (0.2, 0.2, 0.7, 0.8)))),
}


def scenery(name, frame, position, **keys):
    return level_file.node("LevelSprite", name=name, uuid=name + "-uuid", position=position,
                           imageFileName=SCENERY_SHEET + ".png", relativeImagePath=scene_files.SHEET_FOLDER,
                           spriteName=frame, **keys)


def sea_floor():
    sand = [scenery("sand%d" % i, "screen-sand", (0.05 + 0.22 * i, 0.97)) for i in range(5)]
    weeds = [scenery("weed%d" % i, "screen-weed", (x, 0.85)) for i, x in enumerate((0.08, 0.3, 0.7, 0.93))]
    return sand + weeds


def screen_scene(background, back, world=(), ui=()):
    red, green, blue = background
    return level_file.level(
        [level_file.back_ui_node(back), level_file.game_world(list(world)), level_file.ui_node(list(ui))],
        devices=[level_file.device(width, height) for width, height in scene_files.DEVICES],
        background=level_file.color(red / 255, green / 255, blue / 255))


SCENES = {
    # The title banner sits where the top emitters play, the sea floor under the bottom row.
    "MainMenuScene": lambda: screen_scene((20, 70, 140), sea_floor() + [scenery("title", "title", (0.5, 0.09))]),
    "SettingsScene": lambda: screen_scene(
        (25, 45, 80), sea_floor() + [scenery("panel", "settingsPanel", (0.5, 0.52), scale=(2, 2))]
        + [scenery("row%d" % i, "settingsRow", (0.5, y), scale=(2, 2)) for i, y in enumerate((0.29, 0.48, 0.66))]
        + [scenery("back", "backArrow", (73 / 960, 43 / 640))]),
}


# --- comics --------------------------------------------------------------------

COMIC_COLOURS = [(200, 80, 60), (220, 160, 40), (90, 170, 70), (40, 140, 180), (90, 90, 200), (160, 80, 180),
                 (200, 90, 140), (120, 120, 120)]
COMIC_SECONDS = 2.0


def comic_regions(number):
    """One sheet per comic: its panel in its own colour (drawn at twice its
    size, which keeps each comic's texture small), the car, a fish and its number."""
    red, green, blue = COMIC_COLOURS[number - 1]
    digit = DIGITS[number]
    return {
        "panel": (440, 280, plate((red, green, blue, 255), (red // 2, green // 2, blue // 2, 255))),
        "car": (220, 110, plate((240, 210, 40, 255), (120, 100, 10, 255))),
        "fish": (130, 70, fish_frame(1, (250, 120, 40, 255), (255, 180, 100, 255))),
        "number": (90, 150, glyph_icon((255, 255, 255, 255), "/".join(digit[i:i + 3] for i in range(0, 15, 3)))),
    }


def comic_skeleton(number):
    """The car crosses the panel while the fish turns and the number pulses."""
    seconds = COMIC_SECONDS
    return {
        "skeleton": {"x": 0, "y": 0, "width": 960, "height": 640},
        "bones": [{"name": "root", "x": 480, "y": 320},
                  {"name": "car", "parent": "root", "x": -250, "y": -120},
                  {"name": "fish", "parent": "root", "x": 220, "y": 120},
                  {"name": "number", "parent": "root", "x": -330, "y": 190}],
        "slots": [{"name": "panel", "bone": "root", "attachment": "panel"},
                  {"name": "fish", "bone": "fish", "attachment": "fish"},
                  {"name": "car", "bone": "car", "attachment": "car"},
                  {"name": "number", "bone": "number", "attachment": "number"}],
        "attachments": {"panel": {"panel": {"scaleX": 2, "scaleY": 2}}, "fish": {"fish": {}}, "car": {"car": {}}, "number": {"number": {}}},
        "animations": {"scenes %d" % number: {
            "duration": seconds,
            "bones": {
                "car": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": seconds, "x": 500, "y": 60}]},
                "fish": {"rotate": [{"time": 0, "angle": 0}, {"time": seconds / 2, "angle": 25},
                                    {"time": seconds, "angle": 0}]},
                "number": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": seconds / 2, "x": 1.3, "y": 1.3},
                                     {"time": seconds, "x": 1, "y": 1}]},
            }}},
    }


COMICS = range(1, 9)


def write_comic(root, number, write_png):
    folder = "ComicsSpine/scenes %d" % number
    write_sheet(root, ".", 1.0, write_png, folder + "/skeleton", comic_regions(number), atlas=True)
    with open(content_files.claim(os.path.join(root, folder, "skeleton.json")), "w") as out:
        json.dump(comic_skeleton(number), out, indent=1)


# --- particles -----------------------------------------------------------------

PARTICLES = {
    "Livlivi Bottom": ((90, 200, 240), 180, 70, 30),
    "mcvane 1": ((90, 220, 120), 90, 20, 14),
    "mcvane 2": ((70, 200, 100), 90, 25, 14),
    "mcvane 3": ((50, 180, 80), 90, 30, 14),
    "Nacilakebi": ((255, 255, 200), 90, 50, 8),
    "Play": ((120, 255, 140), 90, 30, 30),
}


def particle(name, colour, angle, speed, size):
    red, green, blue = (c / 255 for c in colour)
    return {"maxParticles": 30, "emissionRate": 12, "duration": -1, "particleLifespan": 1.5, "emitterType": 0,
            "startParticleSize": size, "finishParticleSize": size / 2, "speed": speed, "angle": angle,
            "angleVariance": 20, "sourcePositionVariancex": 30, "sourcePositionVariancey": 5,
            "startColorRed": red, "startColorGreen": green, "startColorBlue": blue, "startColorAlpha": 0.8,
            "finishColorRed": red, "finishColorGreen": green, "finishColorBlue": blue, "finishColorAlpha": 0,
            "textureFileName": "dot.png"}


# --- writing ---------------------------------------------------------------------

def _fit(paint, w, h):
    return lambda x, y: paint(x, y, w, h)


def write_sheet(root, folder, scale, write_png, stem, frames, atlas=False):
    """Frames (name -> (w, h, paint)) side by side in one sheet with its list
    (".plist", or ".atlas" for a skeleton's pictures)."""
    entries, placed, x = {}, [], 0
    height = max(max(1, int(h * scale)) for _, h, _ in frames.values())
    for name, (w, h, paint) in frames.items():
        w, h = max(1, int(w * scale)), max(1, int(h * scale))
        entries[name] = {"frame": "{{%d,0},{%d,%d}}" % (x, w, h), "offset": "{0,0}", "rotated": False,
                         "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        placed.append((x, w, h, paint))
        x += w + 2

    # Each column's frame, looked up once rather than searched per pixel.
    column_frames = [None] * x
    for frame in placed:
        left, w = frame[0], frame[1]
        column_frames[left:left + w] = [frame] * w

    def pixel(px, py):
        frame = column_frames[px]
        if frame is None:
            return TRANSPARENT
        left, w, h, paint = frame
        return paint(px - left, py, w, h) if py < h else TRANSPARENT

    name = os.path.basename(stem)
    level_file.write(os.path.join(root, folder, stem + (".atlas" if atlas else ".plist")),
                     {"frames": entries, "metadata": {"format": 2, "textureFileName": name + ".png",
                                                      "size": "{%d,%d}" % (x, height)}})
    write_png(root, os.path.normpath("%s/%s.png" % (folder, stem)), x, height, pixel)


def write_images(root, image_sets, write_png, write_png_of_rows):
    images = dict(IMAGES)
    images.update(MAP_IMAGES)
    for path, (colour, pattern) in ICONS.items():
        images[path] = (64, 64, glyph_icon(colour, pattern))
    for folder, scale in image_sets:
        for path, (w, h, paint) in images.items():
            sw, sh = max(1, int(w * scale)), max(1, int(h * scale))
            if hasattr(paint, "row"):
                write_png_of_rows(root, "%s/%s" % (folder, path), sw, sh,
                                  (lambda row, w, h: lambda y: row(y, w, h))(paint.row, sw, sh))
            else:
                write_png(root, "%s/%s" % (folder, path), sw, sh, _fit(paint, sw, sh))


def write_sheets(root, image_sets, write_png):
    for folder, scale in image_sets:
        write_sheet(root, folder, scale, write_png, "Spritesheets/" + SCENERY_SHEET, SCENERY)
        for sheet, (frame_format, count, body) in TV_FISH.items():
            write_sheet(root, folder, scale, write_png, "Spritesheets/" + sheet,
                        {frame_format % n: (110, 60, fish_frame(n, body, WHITE, count)) for n in range(1, count + 1)})
        write_sheet(root, folder, scale, write_png, "Spritesheets/MonsterFish",
                    {"monster-%02d" % n: (110, 60, fish_frame(n)) for n in range(1, 12)})
        for name in PRELOADED_ONLY_SHEETS:
            write_png(root, "%s/Spritesheets/%s.png" % (folder, name), 1, 1, lambda x, y: TRANSPARENT)


def write_particles(root, write_png):
    for name, (colour, angle, speed, size) in PARTICLES.items():
        level_file.write(os.path.join(root, "Particles", "new", name + ".plist"),
                         particle(name, colour, angle, speed, size))
    write_png(root, "Particles/new/dot.png", 16, 16, _fit(disc(WHITE), 16, 16))


def write_fonts(root):
    for relative, source in FONTS.items():
        target = content_files.claim(os.path.join(root, relative))
        shutil.copyfile(source if os.path.exists(source) else FALLBACK_FONT, target)


def write_board_points(root):
    for board in (1, 2):
        level_file.write(os.path.join(root, "Files", "slideMap%dPoints.plist" % board),
                         [{"xPos": x * 4, "yPos": y * 4} for x, y in BOARD_BUTTONS])


def screen_writers(image_sets, write_png, write_png_of_rows):
    """The front screens' content, each writer a function of the content
    root on its own, so that they may run side by side: the data, particles
    and fonts; the pictures of each (folder, scale) of image_sets; each comic."""
    def data(root):
        write_board_points(root)
        for name, make in SCENES.items():
            level_file.write_level(os.path.join(root, "Levels", name + ".lvplist"), make())
        level_file.write(os.path.join(root, "Files", "Spritesheets.plist"), STAGE_SHEETS)
        write_particles(root, write_png)
        write_fonts(root)

    def images(image_set):
        return lambda root: write_images(root, [image_set], write_png, write_png_of_rows)

    def sheets(image_set):
        return lambda root: write_sheets(root, [image_set], write_png)

    def comic(number):
        return lambda root: write_comic(root, number, write_png)

    return ([images(image_set) for image_set in image_sets] + [sheets(image_set) for image_set in image_sets]
            + [comic(number) for number in COMICS] + [data])
