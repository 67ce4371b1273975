"""Writes the pictures of the in-run overlays: the HUD (dials, gauge ring,
distance plate, digit atlases, shoot button with its automatic-fire look,
shoot tutorial), the powerup hint sheet
("Spritesheets/Powerups.png" with its frame list), the rocket danger sign,
the tutorial (rings, hand, intro panel, OK button) and the two info
panels. Each element has a shape and colour of its
own so that a screenshot tells them apart."""

import math
import os
import plistlib

import content_files
import overlay_drawing as draw
from overlay_drawing import Canvas

NAVY = (22, 38, 70, 255)
NAVY_LIGHT = (70, 110, 170, 255)
CREAM = (252, 236, 196, 255)
ORANGE = (232, 72, 22, 255)
GOLD = (255, 206, 40, 255)
WHITE = (255, 255, 255, 255)
OUTLINE = (20, 20, 30, 255)
GLASS = (255, 255, 255, 70)

# Cells of the digit atlases: characters from "0", then ":" (a point) and ";" ("$").
ATLAS_TEXT = "0123456789:$"


def dial(c, icon):
    """A round instrument: rim, dark face, the gauge's track and its icon."""
    c.fill(draw.circle(44, 44, 43), NAVY_LIGHT)
    c.fill(draw.circle(44, 44, 40), draw.radial((40, 62, 104, 255), NAVY, 44, 30, 44))
    c.fill(draw.ring(44, 44, 33, 42), (10, 18, 36, 255))
    icon(c)
    c.fill(draw.ellipse(44, 24, 24, 10), GLASS)


def air_icon(c):
    c.fill(draw.rounded_rect(34, 26, 20, 36, 9), (120, 200, 255, 255))
    c.fill(draw.rounded_rect(40, 20, 8, 8, 2), (200, 200, 210, 255))
    c.fill(draw.capsule(38, 34, 38, 52, 2), (220, 245, 255, 200))


def battery_icon(c):
    c.fill(draw.rounded_rect(28, 32, 30, 22, 4), (255, 216, 50, 255))
    c.fill(draw.rounded_rect(58, 38, 5, 10, 1), (255, 216, 50, 255))
    c.fill(draw.polygon([(45, 34), (37, 45), (44, 45), (41, 53), (50, 41), (43, 41)]), (60, 40, 10, 255))


def speed_icon(c):
    for step in range(9):
        angle = math.radians(225 - step * 33.75)
        c.fill(draw.capsule(44 + 26 * math.cos(angle), 44 - 26 * math.sin(angle),
                            44 + 30 * math.cos(angle), 44 - 30 * math.sin(angle), 1.3),
               (255, 120, 60, 255) if step > 6 else (200, 220, 255, 255))


def gauge_ring(c):
    c.fill(draw.ring(44, 44, 34, 41), draw.vertical((150, 255, 120, 255), (40, 190, 70, 255), 3, 85))


def distance_plate(c):
    c.fill(draw.rounded_rect(1, 1, 148, 62, 18), NAVY_LIGHT)
    c.fill(draw.rounded_rect(4, 4, 142, 56, 15), draw.vertical((44, 70, 118, 255), NAVY, 4, 60))
    for step in range(11):
        x = 25 + step * 10
        c.fill(draw.capsule(x, 52, x, 46 if step % 5 else 42, 1), (150, 180, 230, 255))
    c.fill(draw.rounded_rect(10, 6, 130, 14, 7), GLASS)


def digit_atlas(c, cell_width, cell_height, colour, outline):
    weight = max(1.2, cell_width * 0.09)
    for index, char in enumerate(ATLAS_TEXT):
        left = index * cell_width + cell_width * 0.14
        box = (left, cell_height * 0.08, cell_width * 0.72, cell_height * 0.84)
        shape = draw.glyph_shape(char, *box, weight)
        bounds = (index * cell_width, 0, (index + 1) * cell_width, cell_height)
        c.fill(draw.grow(shape, weight * 0.7), outline, bounds)
        c.fill(shape, colour, bounds)


def point(c):
    c.fill(draw.circle(3, 3, 2.6), WHITE)


def exclamation(c, cx, cy, height, colour):
    c.fill(draw.glyph_shape("!", cx - height * 0.25, cy - height / 2, height * 0.5, height, height * 0.08), colour)


def shoot_button(c):
    c.fill(draw.circle(56, 62, 55), (110, 10, 10, 255))
    c.fill(draw.circle(56, 62, 51), draw.radial((255, 110, 80, 255), (200, 24, 20, 255), 46, 44, 60))
    # The bullet under the count.
    c.fill(draw.rounded_rect(36, 76, 32, 12, 6), (255, 220, 120, 255))
    c.fill(draw.polygon([(68, 76), (80, 82), (68, 88)]), (255, 220, 120, 255))
    c.fill(draw.ellipse(56, 30, 36, 16), GLASS)


def automatic_backdrop(c):
    c.fill(draw.circle(56, 56, 55), (120, 50, 0, 255))
    c.fill(draw.circle(56, 56, 51), draw.radial((255, 200, 60, 255), (240, 120, 10, 255), 50, 44, 56))
    c.fill(draw.ellipse(56, 28, 34, 15), GLASS)


def glow(c, size, colour):
    centre = size / 2
    c.fill(draw.circle(centre, centre, centre - 1),
           lambda x, y: colour[:3] + (int(colour[3] * max(0.0, 1 - math.hypot(x - centre, y - centre) / centre)),))


def automatic_icon(c):
    for offset in (-14, 0, 14):
        c.fill(draw.rounded_rect(24, 30 + offset - 4, 22, 8, 4), WHITE)
        c.fill(draw.polygon([(46, 30 + offset - 4), (54, 30 + offset), (46, 30 + offset + 4)]), WHITE)


def shoot_arrow(c):
    c.fill(draw.ring(75, 75, 62, 70), (255, 170, 40, 230))
    for angle in (45, 135, 225, 315):
        a = math.radians(angle)
        tip = (75 + 58 * math.cos(a), 75 + 58 * math.sin(a))
        side = math.radians(angle + 90)
        back = (75 + 74 * math.cos(a), 75 + 74 * math.sin(a))
        wing = 9
        c.fill(draw.polygon([tip, (back[0] + wing * math.cos(side), back[1] + wing * math.sin(side)),
                             (back[0] - wing * math.cos(side), back[1] - wing * math.sin(side))]),
               (255, 120, 30, 255))


def shoot_banner(c):
    c.fill(draw.rounded_rect(1, 1, 518, 88, 30), ORANGE)
    c.fill(draw.rounded_rect(5, 5, 510, 80, 26), draw.vertical(CREAM, (240, 205, 140, 255), 5, 85))


def danger_lamp(c):
    glow(c, 76, (255, 30, 20, 255))
    c.fill(draw.circle(38, 38, 16), (255, 60, 40, 255))


def danger_sign(c):
    outer = draw.polygon([(38, 4), (73, 68), (3, 68)])
    inner = draw.polygon([(38, 16), (63, 62), (13, 62)])
    c.fill(outer, (255, 210, 0, 255))
    c.fill(inner, (40, 20, 20, 90))
    exclamation(c, 38, 44, 28, (30, 20, 20, 255))


def help_ring(c, radius, alpha):
    size = radius + 2
    c.fill(draw.ring(size, size, radius - 6, radius), (255, 255, 255, alpha))
    c.fill(draw.ring(size, size, radius - 8, radius - 6), (255, 140, 40, alpha))


def hand(c):
    skin, line = (255, 220, 180, 255), (120, 70, 40, 255)
    palm = draw.rounded_rect(26, 48, 44, 46, 14)
    finger = draw.capsule(36, 14, 36, 56, 8)
    thumb = draw.capsule(28, 66, 14, 52, 7)
    knuckles = draw.union(draw.capsule(50, 48, 50, 60, 7), draw.capsule(62, 52, 62, 64, 6))
    shape = draw.union(palm, finger, thumb, knuckles)
    c.fill(draw.grow(shape, 2.5), line)
    c.fill(shape, skin)
    c.fill(draw.rounded_rect(30, 96, 36, 12, 3), (60, 120, 200, 255))


def panel(c, width, height, header):
    c.fill(draw.rounded_rect(1, 1, width - 2, height - 2, 34), ORANGE)
    c.fill(draw.rounded_rect(7, 7, width - 14, height - 14, 28), draw.vertical(CREAM, (244, 214, 156, 255), 7, height))
    if header:
        c.fill(draw.rounded_rect(24, 14, width - 48, header, 20), (255, 246, 220, 255))


# The tutorial fits each of its four captions to (width - 60) / 4 and puts
# them at x 120, width / 2 - 100, width / 2 + 100 and width - 120: from 880
# points on the outer pairs stand that far apart, and the middle pair's 200
# points hold the English captions.
INTRO_PANEL_SIZE = (880, 380)


def intro_panel(c):
    width, height = INTRO_PANEL_SIZE
    panel(c, width, height, 50)
    centres = [120, width / 2 - 100, width / 2 + 100, width - 120]
    icon_y = height / 2 - 50  # captions hang from height / 2 + 22 in layer space (y up)
    tank, battery, dial_centre, target = centres
    c.fill(draw.rounded_rect(tank - 14, icon_y - 30, 28, 56, 12), (80, 170, 240, 255))
    c.fill(draw.rounded_rect(tank - 6, icon_y - 38, 12, 10, 3), (170, 170, 180, 255))
    c.fill(draw.rounded_rect(battery - 30, icon_y - 18, 56, 36, 6), (250, 200, 30, 255))
    c.fill(draw.rounded_rect(battery + 26, icon_y - 8, 8, 16, 2), (250, 200, 30, 255))
    c.fill(draw.circle(dial_centre, icon_y, 30), NAVY)
    c.fill(draw.capsule(dial_centre, icon_y, dial_centre + 18, icon_y - 16, 3), (255, 120, 60, 255))
    c.fill(draw.ring(target, icon_y, 18, 26), (220, 40, 40, 255))
    c.fill(draw.text_shape("X", target - 9, icon_y - 14, 18, 28, 3, 0), (220, 40, 40, 255))


def ok_button(c):
    c.fill(draw.rounded_rect(1, 1, 118, 62, 22), (20, 90, 20, 255))
    c.fill(draw.rounded_rect(4, 4, 112, 56, 19), draw.vertical((140, 230, 90, 255), (40, 160, 40, 255), 4, 60))
    c.fill(draw.text_shape("OK", 34, 14, 22, 36, 4, 8), WHITE)
    c.fill(draw.rounded_rect(14, 7, 92, 16, 8), GLASS)


def upgrade_info_panel(c):
    width, height = 640, 420
    panel(c, width, height, 80)
    # A bigger tank beside the advice.
    c.fill(draw.rounded_rect(500, 150, 80, 170, 36), (60, 150, 230, 255))
    c.fill(draw.rounded_rect(522, 126, 36, 30, 8), (170, 170, 180, 255))
    c.fill(draw.capsule(516, 180, 516, 290, 6), (200, 235, 255, 200))
    c.fill(draw.polygon([(540, 338), (570, 370), (510, 370)]), (60, 180, 60, 255))


def closure_panel(c):
    width, height = 720, 480
    panel(c, width, height, 0)

    def star(cx, cy, radius):
        points = []
        for i in range(10):
            r = radius if i % 2 == 0 else radius * 0.45
            a = math.radians(-90 + i * 36)
            points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        # A star is not convex: five triangles from the centre's pentagon.
        inner = [points[i] for i in range(1, 10, 2)]
        parts = [draw.polygon(inner)]
        for i in range(0, 10, 2):
            parts.append(draw.polygon([points[i], points[(i + 1) % 10], points[(i - 1) % 10]]))
        c.fill(draw.union(*parts), GOLD)

    # The OK button sits on the bottom-right corner.
    for cx, cy in ((60, 60), (width - 60, 60), (60, height - 60)):
        star(cx, cy, 30)


def powerup_icon(kind):
    def paint(c):
        background = {"magnet": (230, 40, 40, 255), "boost": (255, 140, 0, 255), "shield": (40, 110, 255, 255),
                      "double": GOLD, "four": (200, 150, 0, 255), "bullet": (120, 120, 130, 255),
                      "x": (160, 60, 220, 255)}[kind]
        c.fill(draw.circle(30, 30, 29), WHITE)
        c.fill(draw.circle(30, 30, 26), background)
        if kind == "magnet":
            c.fill(draw.subtract(draw.ring(30, 28, 8, 17), draw.rounded_rect(10, 28, 40, 22, 0)), WHITE)
            c.fill(draw.rounded_rect(13, 28, 9, 14, 1), WHITE)
            c.fill(draw.rounded_rect(38, 28, 9, 14, 1), WHITE)
            c.fill(draw.rounded_rect(13, 36, 9, 6, 1), (200, 200, 210, 255))
            c.fill(draw.rounded_rect(38, 36, 9, 6, 1), (200, 200, 210, 255))
        elif kind == "boost":
            for dx in (-8, 6):
                c.fill(draw.polygon([(18 + dx, 16), (32 + dx, 30), (18 + dx, 44), (24 + dx, 30)]), WHITE)
        elif kind == "shield":
            c.fill(draw.polygon([(30, 12), (46, 18), (44, 34), (30, 48), (16, 34), (14, 18)]), WHITE)
            c.fill(draw.polygon([(30, 18), (40, 22), (39, 33), (30, 42)]), (40, 110, 255, 255))
        elif kind in ("double", "four"):
            c.fill(draw.text_shape("2" if kind == "double" else "4", 22, 14, 16, 32, 3, 0), (110, 60, 0, 255))
        elif kind == "bullet":
            c.fill(draw.rounded_rect(14, 24, 24, 12, 4), WHITE)
            c.fill(draw.polygon([(38, 24), (48, 30), (38, 36)]), WHITE)
        else:
            c.fill(draw.text_shape("X", 20, 14, 20, 32, 4, 0), WHITE)
        c.fill(draw.ellipse(30, 16, 16, 7), GLASS)
    return paint


def hint_timer(c):
    c.fill(draw.circle(38, 38, 37), (20, 30, 60, 170))
    c.fill(draw.ring(38, 38, 30, 37), (120, 255, 140, 255))


POWERUP_FRAMES = [("powerup-magnet", 60, 60, powerup_icon("magnet")), ("powerup-shield", 60, 60, powerup_icon("shield")),
                  ("powerup-boost", 60, 60, powerup_icon("boost")),
                  ("pwerup-double-coins", 60, 60, powerup_icon("double")),
                  ("pwerup-4-coins", 60, 60, powerup_icon("four")), ("pwerup-bullet", 60, 60, powerup_icon("bullet")),
                  ("pwerup-x", 60, 60, powerup_icon("x")), ("powerup-bg", 76, 76, hint_timer)]


def atlas(cell_width, cell_height, colour, outline):
    return (cell_width * len(ATLAS_TEXT), cell_height,
            lambda c: digit_atlas(c, cell_width, cell_height, colour, outline))


def digit_atlases():
    """Relative path -> (width, height, painter): the atlas fonts, whose
    cells their labels give in pixels, so every image set has them at full
    size."""
    return {
        "GameHudLayer/Numbers-02.png": atlas(17, 21, WHITE, OUTLINE),
        "GameHudLayer/Shoot-button-numbers.png": atlas(20, 31, WHITE, (90, 0, 0, 255)),
    }


def pictures():
    """Relative path -> (width, height, painter), at full size. The coin
    digits, the coin icon and the warning balloon with its icons, which the
    HUD shares with the result screen, come with the result screen's
    pictures."""
    return {
        "GameHudLayer/Ballon-02.png": (88, 88, lambda c: dial(c, air_icon)),
        "GameHudLayer/Energy-02.png": (88, 88, lambda c: dial(c, battery_icon)),
        "GameHudLayer/SpeedOmetere-02.png": (88, 88, lambda c: dial(c, speed_icon)),
        "GameHudLayer/Life_Time-02.png": (88, 88, gauge_ring),
        "GameHudLayer/Space-03.png": (150, 64, distance_plate),
        "GameHudLayer/point.png": (6, 6, point),
        "GameHudLayer/Shoot-button.png": (112, 120, shoot_button),
        "GameHudLayer/automatic-shoot-button-bg-01.png": (112, 112, automatic_backdrop),
        "GameHudLayer/automatic-shoot-button-bg-02.png": (140, 140, lambda c: glow(c, 140, (255, 240, 120, 220))),
        "GameHudLayer/automatic-shoot-button-icon-01.png": (60, 60, automatic_icon),
        "GameHudLayer/automatic-shoot-button-icon-02.png": (80, 80, lambda c: glow(c, 80, (255, 255, 255, 200))),
        "ShootHelp/shoot_arrow.png": (150, 150, shoot_arrow),
        "ShootHelp/shoot_back.png": (520, 90, shoot_banner),
        "GameObjects/DangerSign/danger-01.png": (76, 76, danger_lamp),
        "GameObjects/DangerSign/danger-02.png": (76, 76, danger_sign),
        "Help/circle_1.png": (64, 64, lambda c: help_ring(c, 30, 255)),
        "Help/circle_2.png": (104, 104, lambda c: help_ring(c, 50, 200)),
        "Help/circle_3.png": (144, 144, lambda c: help_ring(c, 70, 150)),
        "Help/hand.png": (96, 112, hand),
        "Help/banner.png": INTRO_PANEL_SIZE + (intro_panel,),
        "Help/ok.png": (120, 64, ok_button),
        "UpgradeInfo/info.png": (640, 420, upgrade_info_panel),
        "ClosureLayer/end.png": (720, 480, closure_panel),
    }


def painted(width, height, scale, painter):
    canvas = Canvas(width, height, scale)
    painter(canvas)
    return canvas


def write_powerup_sheet(root, folder, scale, write_png_of_rows):
    frames, placed, x = {}, [], 0
    for name, width, height, painter in POWERUP_FRAMES:
        canvas = painted(width, height, scale, painter)
        frames[name] = {"frame": "{{%d,0},{%d,%d}}" % (x, canvas.width, canvas.height), "offset": "{0,0}",
                        "rotated": False, "sourceColorRect": "{{0,0},{%d,%d}}" % (canvas.width, canvas.height),
                        "sourceSize": "{%d,%d}" % (canvas.width, canvas.height)}
        placed.append((x, canvas))
        x += canvas.width + 2  # clear columns keep filtering off the neighbours
    height = max(canvas.height for _, canvas in placed)
    path = os.path.join(root, folder, "Spritesheets", "Powerups.plist")
    with open(content_files.claim(path), "wb") as out:
        plistlib.dump({"frames": frames, "metadata": {"format": 2, "textureFileName": "Powerups.png",
                                                      "size": "{%d,%d}" % (x, height)}},
                      out, fmt=plistlib.FMT_XML, sort_keys=True)

    gap = bytes(2 * 4)

    def row(py):
        return gap.join(canvas.row(py) if py < canvas.height else bytes(canvas.width * 4) for _, canvas in placed) + gap

    write_png_of_rows(root, folder + "/Spritesheets/Powerups.png", x, height, row)


def overlay_writers(image_sets, write_png_of_rows):
    """The overlay pictures of every (folder, scale) of image_sets, each
    writer a function of the content root on its own, so that they may run
    side by side; write_png_of_rows(root, relative, width, height, row) is
    the content generator's image writer."""
    def picture(folder, scale, relative, width, height, painter):
        def write(root):
            canvas = painted(width, height, scale, painter)
            write_png_of_rows(root, folder + "/" + relative, canvas.width, canvas.height, canvas.row)
        return write

    def digits(root):
        # Drawn in pixels by their users: the same picture in every set.
        for relative, (width, height, painter) in digit_atlases().items():
            canvas = painted(width, height, 1.0, painter)
            for folder, _ in image_sets:
                write_png_of_rows(root, folder + "/" + relative, canvas.width, canvas.height, canvas.row)

    def powerups(folder, scale):
        return lambda root: write_powerup_sheet(root, folder, scale, write_png_of_rows)

    return ([picture(folder, scale, relative, *entry) for folder, scale in image_sets
             for relative, entry in pictures().items()]
            + [digits] + [powerups(folder, scale) for folder, scale in image_sets])
