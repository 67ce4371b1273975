#!/usr/bin/env python3
"""The garage's content: the three item files ("Files/BoatItems.plist",
"Files/CarItems.plist", "Files/CharacterItems.plist"), the scene files of the
boat upgrade screen, the car and driver selection and the coin shop, the
pictures and particle files those screens name, and the sprite sheets of the
upgrade variants (the gun sheet is also the one the garage mounts guns from).

Pictures are flat shapes in colours of their own, so that a screenshot tells
every screen and every button apart. The coin icon, the round button plate
and its glass, the back button, the garage background and the shop icons of
the menus are drawn here alone, at the sizes the result screen shows them
too; the coin digits are the result screen's writer's, the fonts the front
screens' writer's."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402
import level_file  # noqa: E402
import scene_files  # noqa: E402
import screen_files  # noqa: E402

CAR_KEYS = ["Yellow", "Green", "Carroty"]
DRIVER_KEYS = ["Sergeant", "Aviator", "Red", "Biker", "Skipper", "Muslim", "Orvik"]
VARIANTS = 5
SEGMENTS = 5
KIND_NAMES = ["AirTank", "Battery", "Engine", "Propeller", "Gun"]
CAR_COLOURS = {"Yellow": (230, 200, 30, 255), "Green": (40, 170, 60, 255), "Carroty": (230, 110, 30, 255)}
KIND_COLOURS = [(90, 200, 240, 255), (250, 220, 60, 255), (200, 80, 60, 255), (160, 160, 180, 255),
                (80, 80, 90, 255)]

# --- item files -----------------------------------------------------------------

# Start values by car: air, electricity, propeller, engine, gun. Air and
# battery count in thousandths of the gauge the card shows ("+1.50").
CAR_START = {
    "Yellow": (10000, 10000, 200, 10, 2.5),
    "Green": (12000, 12000, 250, 20, 5),
    "Carroty": (15000, 15000, 300, 30, 10),
}
# Available from, outdated from (level indexes; 8 is the endless run).
CAR_LEVELS = {"Yellow": (0, 4), "Green": (4, 8), "Carroty": (8, 9)}
CAR_NAMES = {"Yellow": "Yellow Diver", "Green": "Green Shark", "Carroty": "Carrot Rocket"}
ATTRIBUTES = ["Engine", "Propeller", "Electricity", "Air", "Gun"]
# Full scale of each gauge, the same for every car.
GAUGE_SCALE = {"Engine": 80, "Propeller": 600, "Electricity": 30000, "Air": 30000, "Gun": 40}

# Level at which each driver becomes available, its price (0: free) and name.
DRIVERS = {"Sergeant": (0, 0, "Sergeant"), "Aviator": (2, 0, "Old\\nAviator"), "Red": (3, 500, "Red"),
           "Biker": (4, 0, "Biker"), "Skipper": (6, 1000, "Captain\\nSkipper"), "Muslim": (8, 0, "Muslim"),
           "Orvik": (9, 2000, "Orvik")}


def car_items():
    items = {}
    for car in CAR_KEYS:
        air, electricity, propeller, engine, gun = CAR_START[car]
        start = {"Air": air, "Electricity": electricity, "Propeller": propeller, "Engine": engine, "Gun": gun}
        ceiling = 0.6 + 0.15 * CAR_KEYS.index(car)
        entry = {attribute: {"MaxValue": float(GAUGE_SCALE[attribute]),
                             "MaxValueForTheCar": GAUGE_SCALE[attribute] * ceiling,
                             "StartValue": float(start[attribute])} for attribute in ATTRIBUTES}
        entry["Name"] = CAR_NAMES[car]
        entry["UnlockFromLevel"], entry["UnlockToLevel"] = CAR_LEVELS[car]
        items[car] = entry
    return items


def character_items():
    return {key: {"LevelToUnlock": DRIVERS[key][0], "Price": DRIVERS[key][1], "Name": DRIVERS[key][2]}
            for key in DRIVER_KEYS}


def variant_frame(kind, car, variant):
    return "%s_%s_%d.png" % (KIND_NAMES[kind], car, variant)


def segment_value(kind, variant, segment):
    if kind in (0, 1):
        return variant * 2000 + segment * 400
    if kind == 2:
        return {"Speed": variant * 5 + segment, "Strength": 1.0 + variant * 0.5}
    if kind == 3:
        return variant * 50 + segment * 10
    return {"bulletRadius": variant * 5 + segment, "bulletQuantity": 3 + variant * 5 + segment}


def segment_cost(variant, segment):
    """Entering a variant costs more than a step inside it; the first step of
    the first variant is owned from the start."""
    if segment == 0:
        return 0 if variant == 0 else 400 * variant
    return 100 * (variant + 1) + 50 * segment


def variants_of(kind, car):
    variants = []
    for variant in range(VARIANTS):
        entry = {
            "Costs": [segment_cost(variant, segment) for segment in range(SEGMENTS)],
            "Values": [segment_value(kind, variant, segment) for segment in range(SEGMENTS)],
            "ImagePath": variant_frame(kind, car, variant),
            "ImageRotation": -10 if kind == 3 else 0,
            "ImageScale": 1.0 if kind != 4 else 2.5,
            "ImagePosition": {"xPos": 75, "yPos": 100},
        }
        if kind == 4:
            entry["OnCarPosition"] = {"xPos": 40 + variant, "yPos": 10}
        variants.append(entry)
    return variants


def sheet_stem(kind):
    return "Spritesheets/Gun" if kind == 4 else "Spritesheets/Upgrade" + KIND_NAMES[kind]


def boat_items():
    return [{
        "SpritesheetFileName": sheet_stem(kind),
        "LogoPath": "UpgradeBoatMenu/Logo-%s.png" % KIND_NAMES[kind],
        "Name": "upgrade" + KIND_NAMES[kind],
        "Description": KIND_NAMES[kind],
        "LogoDescription": "upgrade%sCaption" % KIND_NAMES[kind],
        "Cars": {car: variants_of(kind, car) for car in CAR_KEYS},
    } for kind in range(5)]


# --- pictures -------------------------------------------------------------------

def darker(colour, by=2):
    return tuple(int(c / by) for c in colour[:3]) + (colour[3],)


def box(colour, rim=None, rim_width=3):
    """A filled rectangle, its rim darker (or the given colour)."""
    rim = rim or darker(colour)

    def paint(x, y, w, h):
        edge = x < rim_width or y < rim_width or x >= w - rim_width or y >= h - rim_width
        return rim if edge else colour
    return paint


def ring(colour, rim_width=6):
    """Only the rim: a frame drawn over what lies below it."""
    def paint(x, y, w, h):
        edge = x < rim_width or y < rim_width or x >= w - rim_width or y >= h - rim_width
        return colour if edge else (0, 0, 0, 0)
    return paint


def window_cover(colour, window):
    """Opaque but for a see-through window (left, top, right, bottom)."""
    left, top, right, bottom = window

    def paint(x, y, w, h):
        inside = left <= x < right and top <= y < bottom
        return (0, 0, 0, 0) if inside else (colour if not (left - 3 <= x < right + 3 and top - 3 <= y < bottom + 3)
                                             else darker(colour))
    return paint


def disc(colour):
    def paint(x, y, w, h):
        u, v = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
        return colour if u * u + v * v <= 1 else (0, 0, 0, 0)
    return paint


def triangle(colour, pointing):
    """An arrow head pointing "up", "down", "left" or "right"."""
    def paint(x, y, w, h):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        # Rows run top-down: an arrow pointing up widens towards the bottom.
        along, across = {"up": (v, u), "down": (1 - v, u), "left": (u, v), "right": (1 - u, v)}[pointing]
        return colour if abs(across - 0.5) <= along / 2 else (0, 0, 0, 0)
    return paint


def cross(colour):
    def paint(x, y, w, h):
        u, v = x / w, y / h
        return colour if abs(u - v) < 0.15 or abs(u + v - 1) < 0.15 else (0, 0, 0, 0)
    return paint


def tick(colour):
    def paint(x, y, w, h):
        u, v = x / w, y / h
        short = abs(v - (0.55 + (u - 0.1))) < 0.13 and u < 0.4
        long_ = abs(v - (0.85 - (u - 0.4) * 1.2)) < 0.13 and u >= 0.3
        return colour if short or long_ else (0, 0, 0, 0)
    return paint


def padlock(colour):
    def paint(x, y, w, h):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if v > 0.45:
            return colour if 0.08 < u < 0.92 else (0, 0, 0, 0)
        dx, dy = (u - 0.5) / 0.35, (v - 0.45) / 0.4
        return colour if 0.6 <= dx * dx + dy * dy <= 1 else (0, 0, 0, 0)
    return paint


def house(colour, door):
    """A pointed roof over a body with a door: the way home."""
    def paint(x, y, w, h):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if v < 0.45:
            return colour if abs(u - 0.5) <= v / 0.45 * 0.5 else (0, 0, 0, 0)
        if not 0.15 <= u <= 0.85:
            return (0, 0, 0, 0)
        return door if 0.4 <= u <= 0.6 and v >= 0.65 else colour
    return paint


def CLEAR(x, y, w, h):
    return (0, 0, 0, 0)


def inset_x(painter, margin):
    """The painter drawn in the middle columns, margin (a share of the width) clear on each side."""
    def paint(x, y, w, h):
        mx = int(w * margin)
        return painter(x - mx, y, w - 2 * mx, h) if mx <= x < w - mx else (0, 0, 0, 0)
    return paint


def bands(*rows):
    """Horizontal bands from the top, each (share of the height, painter)
    painted in its own box."""
    def paint(x, y, w, h):
        top = 0
        for index, (share, painter) in enumerate(rows):
            bottom = h if index == len(rows) - 1 else top + int(round(share * h))
            if y < bottom:
                return painter(x, y - top, w, bottom - top)
            top = bottom
        return (0, 0, 0, 0)
    return paint


def stripes(colour, period=6):
    def paint(x, y, w, h):
        return colour if (y // period) % 2 == 0 else (colour[0], colour[1], colour[2], colour[3] // 3)
    return paint


def gradient(top, bottom):
    def paint(x, y, w, h):
        t = y / max(h - 1, 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
    # Each row is one colour: made whole, not pixel by pixel.
    paint.row = lambda y, w, h: bytes(paint(0, y, w, h)) * w
    return paint


def layered(*painters):
    """Later painters over earlier ones where they draw anything."""
    def paint(x, y, w, h):
        result = (0, 0, 0, 0)
        for painter in painters:
            colour = painter(x, y, w, h)
            if colour[3]:
                result = colour
        return result
    return paint


def inset(painter, margin):
    """The painter drawn in a smaller box centred in the picture."""
    def paint(x, y, w, h):
        mx, my = int(w * margin), int(h * margin)
        if mx <= x < w - mx and my <= y < h - my:
            return painter(x - mx, y - my, w - 2 * mx, h - 2 * my)
        return (0, 0, 0, 0)
    return paint


WHITE = (255, 255, 255, 255)
BLACK = (20, 20, 20, 255)
GOLD = (255, 205, 40, 255)

def icon_button(colour, icon):
    return layered(disc(colour), inset(icon, 0.25))


# Pictures by path: (width, height in full-size points, painter).
def pictures():
    card_blue = (30, 60, 110, 255)
    pics = {
        "UpgradeBoatMenu/Box.png": (170, 280, box(card_blue)),
        "UpgradeBoatMenu/Box-02.png": (170, 280, window_cover((45, 80, 140, 255), (12, 35, 158, 215))),
        "UpgradeBoatMenu/Frame.png": (176, 286, ring((120, 90, 40, 255), 5)),
        "UpgradeBoatMenu/itembg.png": (150, 200, box((60, 110, 170, 255))),
        "UpgradeBoatMenu/Padlock.png": (40, 50, padlock((70, 70, 70, 255))),
        # The buy panel: its title (light text) on a dark band, small enough
        # that the mask, 9 points below the opened panel's top, leaves it
        # whole; the caption (dark text) on a light one; the gain (white) and
        # the price (gold) on a dark foot.
        "UpgradeBoatMenu/Flap.png": (170, 210, bands((0.22, box((70, 50, 35, 255), (150, 120, 60, 255))),
                                                     (0.33, box((235, 225, 190, 255), (150, 120, 60, 255))),
                                                     (0.45, box((45, 60, 80, 255), (150, 120, 60, 255))))),
        "UpgradeBoatMenu/Update-01.png": (28, 14, box((50, 50, 50, 255))),
        "UpgradeBoatMenu/Update-02.png": (28, 14, box((80, 240, 90, 255))),
        "UpgradeBoatMenu/Up-Down-No-01.png": (56, 44, box((70, 130, 200, 255))),
        "UpgradeBoatMenu/Up-Down-No-02.png": (56, 44, box((110, 170, 240, 255))),
        "UpgradeBoatMenu/Down-01.png": (24, 20, triangle(WHITE, "down")),
        "UpgradeBoatMenu/Down-02.png": (24, 20, triangle((230, 230, 230, 255), "down")),
        "UpgradeBoatMenu/No-01.png": (22, 22, cross(WHITE)),
        "UpgradeBoatMenu/No-02.png": (22, 22, cross((240, 80, 80, 255))),
        "UpgradeBoatMenu/Shop-Yes-01.png": (74, 48, box((60, 180, 80, 255))),
        "UpgradeBoatMenu/Shop-Yes-02.png": (74, 48, box((40, 150, 60, 255))),
        "UpgradeBoatMenu/Shop-01.png": (30, 26, layered(box(WHITE), inset(box(GOLD), 0.3))),
        "UpgradeBoatMenu/Shop-02.png": (30, 26, layered(box((230, 230, 230, 255)), inset(box(GOLD), 0.3))),
        "UpgradeBoatMenu/Yes-01.png": (26, 22, tick(WHITE)),
        "UpgradeBoatMenu/Yes-02.png": (26, 22, tick((230, 255, 230, 255))),
        # Centred on a card, the arrow shows in the one gap of the opened buy
        # panel, between the caption and the gain (28 to 56 points above the
        # picture's centre), so it points at the card and covers no text.
        "UpgradeBoatMenu/arrow.png": (50, 200, bands((0.22, CLEAR), (0.14, inset_x(triangle((255, 60, 60, 255), "down"), 0.22)),
                                                     (0.64, CLEAR))),
        "UpgradeCharacterMenu/Button-01.png": (170, 170, disc((90, 90, 110, 255))),
        "UpgradeCharacterMenu/back-02.png": (90, 70, triangle((255, 255, 255, 200), "left")),
        "UpgradeCharacterMenu/next-02.png": (70, 70, triangle((255, 255, 255, 200), "left")),
        "UpgradeCharacterMenu/tv.png": (170, 130, box((30, 40, 40, 255), (150, 150, 150, 255))),
        "UpgradeCharacterMenu/Interference.png": (170, 24, stripes((200, 255, 200, 200), 4)),
        "UpgradeCharacterMenu/info-line-01.png": (200, 14, box((40, 40, 40, 255))),
        "UpgradeCharacterMenu/info-line-02.png": (184, 8, box((60, 200, 90, 255), (60, 200, 90, 255))),
        "UpgradeCharacterMenu/info-line-handle-01.png": (12, 20, box(WHITE, BLACK)),
        "UpgradeCharacterMenu/infoMonitor-line-01.png": (300, 4, box((63, 104, 91, 255), (63, 104, 91, 255))),
        "UpgradeCharacterMenu/Lock.png": (50, 64, padlock((40, 40, 40, 255))),
        "BuyPopup/Popup-02.png": (460, 300, box((50, 60, 100, 255), GOLD, 6)),
        "BuyPopup/Popup-03.png": (120, 76, box((200, 180, 140, 255))),
        "BuyPopup/Yes-01-01.png": (96, 60, layered(box((60, 170, 70, 255)), inset(tick(WHITE), 0.2))),
        "BuyPopup/Yes-01-02.png": (96, 60, layered(box((40, 200, 60, 255)), inset(tick(WHITE), 0.2))),
        "BuyPopup/No-01-02.png": (96, 60, layered(box((200, 60, 50, 255)), inset(cross(WHITE), 0.2))),
        "Upgrade/background.jpg": (1136, 768, gradient((20, 90, 110, 255), (10, 30, 60, 255))),
    }
    icons = {
        "Map-01-01": ((60, 170, 90, 255), box((240, 230, 180, 255))),
        "shop-01-01": ((200, 120, 60, 255), disc(WHITE)),
        "coin-shop-01-01": ((200, 160, 20, 255), disc(GOLD)),
        "Go-01-01": ((30, 200, 60, 255), triangle(WHITE, "right")),
        "homw-01-01": ((90, 90, 200, 255), house(WHITE, (90, 90, 200, 255))),
        "submarine-01-01": ((230, 200, 30, 255), box((40, 40, 40, 255))),
        "character-01-01": ((200, 90, 140, 255), disc((250, 210, 180, 255))),
    }
    for name, (colour, mark) in icons.items():
        size = 110 if name.startswith("Go") else 100
        pics["MenuIcons/%s.png" % name] = (size, size, icon_button(colour, mark))
    for kind, name in enumerate(KIND_NAMES):
        pics["UpgradeBoatMenu/Logo-%s.png" % name] = (60, 60, icon_button(KIND_COLOURS[kind], disc(WHITE)))
    return pics


def write_pictures(root, image_sets, png_bytes, png_bytes_of_rows):
    """Each picture in every image set."""
    for path, (width, height, painter) in pictures().items():
        for folder, scale in image_sets:
            w, h = max(1, int(width * scale)), max(1, int(height * scale))
            # The image loader reads the content, not the name, so the
            # ".jpg" background is stored as PNG data.
            if hasattr(painter, "row"):
                data = png_bytes_of_rows(w, h, (lambda pw, ph: lambda y: painter.row(y, pw, ph))(w, h))
            else:
                data = png_bytes(w, h, (lambda pw, ph: lambda x, y: painter(x, y, pw, ph))(w, h))
            with open(content_files.claim(os.path.join(root, folder, path)), "wb") as out:
                out.write(data)


# --- sprite sheets ----------------------------------------------------------------

def variant_painter(kind, car, variant):
    """Each kind its own shape, each car its colour, each variant bigger and
    with more white bands."""
    colour = CAR_COLOURS[car]
    bands = variant + 1

    def paint(x, y, w, h):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        band = int(v * 10) < bands and int(u * 10) in (1, 2)
        if band:
            return WHITE
        if kind == 0:
            return colour if (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.2 else (0, 0, 0, 0)
        if kind == 1:
            return colour if 0.2 < u < 0.8 and 0.1 < v < 0.9 else (0, 0, 0, 0)
        if kind == 2:
            return colour if abs(u - 0.5) + abs(v - 0.5) < 0.45 else (0, 0, 0, 0)
        if kind == 3:
            return colour if abs(u - 0.5) < 0.1 or abs(v - 0.5) < 0.1 else (0, 0, 0, 0)
        return colour if 0.05 < v < 0.95 else (0, 0, 0, 0)
    return paint


def write_sheet(root, folder, scale, stem, frames, png_bytes, write_plist):
    """frames: name -> (width, height, painter); laid out in one row, two
    clear columns apart so that filtering never reaches a neighbour."""
    entries, placed, x = {}, [], 0
    for name, (width, height, painter) in frames.items():
        w, h = max(1, int(width * scale)), max(1, int(height * scale))
        entries[name] = {"frame": "{{%d,0},{%d,%d}}" % (x, w, h), "offset": "{0,0}", "rotated": False,
                         "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        placed.append((x, w, h, painter))
        x += w + 2
    height = max(h for _, _, h, _ in placed)
    image = os.path.basename(stem) + ".png"
    write_plist(root, folder + "/" + stem + ".plist",
                {"frames": entries, "metadata": {"format": 2, "textureFileName": image,
                                                 "size": "{%d,%d}" % (x, height)}})

    # Each column's frame, looked up once rather than searched per pixel.
    column_frames = [None] * x
    for frame in placed:
        column_frames[frame[0]:frame[0] + frame[1]] = [frame] * frame[1]

    def pixel(px, py):
        frame = column_frames[px]
        if frame is None:
            return (0, 0, 0, 0)
        left, w, h, painter = frame
        return painter(px - left, py, w, h) if py < h else (0, 0, 0, 0)

    with open(content_files.claim(os.path.join(root, folder, stem + ".png")), "wb") as out:
        out.write(png_bytes(x, height, pixel))


def variant_frames(kind):
    size = (32, 16) if kind == 4 else (100, 100)
    return {variant_frame(kind, car, variant): size + (variant_painter(kind, car, variant),)
            for car in CAR_KEYS for variant in range(VARIANTS)}


# The scene files' own frames.
SCENE_SHEET = "Spritesheets/ShopScenes"
SCENE_FRAMES = {
    "garage-floor": (960, 40, box((90, 70, 50, 255))),
    "garage-lamp": (60, 60, disc((255, 240, 170, 255))),
    "stage": (520, 60, box((70, 40, 90, 255), (200, 150, 210, 255))),
    "info-monitor": (330, 150, box((190, 220, 200, 255), (80, 80, 80, 255))),
    "coin-monitor": (220, 60, box((20, 30, 30, 255), GOLD)),
    "coin-pack": (200, 240, layered(box((250, 235, 170, 255), (170, 130, 20, 255)), inset(disc(GOLD), 0.2))),
    # What the selection's arrows show while not held (their own picture is
    # clear until then); the right one is this mirrored.
    "arrow-mark": (70, 70, layered(disc((40, 40, 70, 220)), inset(triangle(WHITE, "left"), 0.25))),
}


def write_sheets(root, image_sets, png_bytes, write_plist):
    for folder, scale in image_sets:
        for kind in range(5):
            write_sheet(root, folder, scale, sheet_stem(kind), variant_frames(kind), png_bytes, write_plist)
        write_sheet(root, folder, scale, SCENE_SHEET, SCENE_FRAMES, png_bytes, write_plist)


# --- scene files --------------------------------------------------------------------

DEVICES = [(960, 640), (1280, 720), (1136, 640), (1024, 768), (2048, 1536)]


def sprite(name, frame, position, **keys):
    return level_file.node("LevelSprite", name=name, uuid=keys.pop("uuid", name + "-uuid"), position=position,
                           imageFileName=os.path.basename(SCENE_SHEET) + ".png",
                           relativeImagePath="/Project/res-hd/Spritesheets/", spriteName=frame, **keys)


def scene(background, back=(), world=(), ui=()):
    red, green, blue = background
    return level_file.level(
        [level_file.back_ui_node(list(back)), level_file.game_world(list(world)), level_file.ui_node(list(ui))],
        devices=[level_file.device(width, height) for width, height in DEVICES],
        background=level_file.color(red / 255, green / 255, blue / 255))


def at(x, y):
    """Design coordinates (y up) as the editor's fractions (y down)."""
    return (x / 960, 1 - y / 640)


def back_mark():
    """The picture under a Back button that is clear until held: the
    settings screen's back mark, at the place every screen gives Back."""
    return level_file.node("LevelSprite", name="back-mark", uuid="back-mark-uuid", position=at(73, 597),
                           imageFileName=screen_files.SCENERY_SHEET + ".png",
                           relativeImagePath=scene_files.SHEET_FOLDER, spriteName="backArrow")


def upgrade_boat_scene():
    return scene((40, 120, 70),
                 back=[sprite("lamp%d" % i, "garage-lamp", at(300 + 180 * i, 600)) for i in range(3)],
                 world=[sprite("floor", "garage-floor", at(480, 290))])


def upgrade_character_scene():
    return scene((120, 60, 140),
                 back=[sprite("stage", "stage", at(480, 250)), sprite("info", "info-monitor", at(480, 100)),
                       back_mark(), sprite("left-arrow-mark", "arrow-mark", at(219, 83)),
                       sprite("right-arrow-mark", "arrow-mark", at(742, 83), scale=(-1, 1))],
                 ui=[sprite("Coin-Monitor-01", "coin-monitor", at(480, 545))])


def coins_shop_scene():
    return scene((170, 130, 20),
                 back=[sprite("pack%d" % i, "coin-pack", at(200 + 280 * i, 330)) for i in range(3)] + [back_mark()])


SCENES = {"UpgradeBoatScene": upgrade_boat_scene, "UpgradeCharacterScene": upgrade_character_scene,
          "CoinsShop": coins_shop_scene}

# --- particles and fonts ------------------------------------------------------------

PARTICLES = ["Particles/new/Livlivi TOP.plist", "Particles/new/Bubble-1.plist", "Particles/new/Nakadi L.plist",
             "Particles/new/Nakadi R.plist", "Particles/Upgradeboat/lighte.plist",
             "Particles/Upgradeboat/ubgrade lighte.plist", "Particles/Sea Particle/Bubble-1.plist",
             "Particles/Sea Particle/Bubble-2.plist", "Particles/Sea Particle/Nacilakebi.plist",
             "Particles/Sea Particle/Livlivi TOP.plist"]


def particle_settings(burst):
    """Rising bubbles; the upgrade burst is a short spray of sparks."""
    if burst:
        return {"maxParticles": 40, "emissionRate": 80, "duration": 0.5, "particleLifespan": 0.6,
                "emitterType": 0, "startParticleSize": 10, "speed": 160, "speedVariance": 60, "angle": 90,
                "angleVariance": 180, "startColorRed": 1, "startColorGreen": 0.9, "startColorBlue": 0.4,
                "startColorAlpha": 1, "textureFileName": "bubble.png"}
    return {"maxParticles": 25, "emissionRate": 8, "duration": -1, "particleLifespan": 3, "emitterType": 0,
            "startParticleSize": 8, "speed": 40, "angle": 90, "angleVariance": 15, "sourcePositionVariancex": 40,
            "startColorRed": 0.8, "startColorGreen": 0.9, "startColorBlue": 1, "startColorAlpha": 0.7,
            "textureFileName": "bubble.png"}



def write_shop_content(root, image_sets, png_bytes, png_bytes_of_rows, write_plist):
    write_plist(root, "Files/CarItems.plist", car_items())
    write_plist(root, "Files/BoatItems.plist", boat_items())
    write_plist(root, "Files/CharacterItems.plist", character_items())
    for name, make in SCENES.items():
        level_file.write_level(os.path.join(root, "Levels", name + ".lvplist"), make())
    write_pictures(root, image_sets, png_bytes, png_bytes_of_rows)
    write_sheets(root, image_sets, png_bytes, write_plist)
    for path in PARTICLES:
        level_file.write(os.path.join(root, path), particle_settings("ubgrade" in path))
    # One bubble texture beside each folder's particle files, which name it.
    bubble = png_bytes(16, 16, lambda x, y: disc(WHITE)(x, y, 16, 16))
    for folder in sorted({os.path.dirname(path) for path in PARTICLES}):
        with open(content_files.claim(os.path.join(root, folder, "bubble.png")), "wb") as out:
            out.write(bubble)
