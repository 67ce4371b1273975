#!/usr/bin/env python3
"""Writes the pictures of the pause menu, the result screen with its offers
and the rate-us dialog: one sprite sheet per image set
("Spritesheets/ResultScreens.png" with its frame list, frames named as the
screens ask for them; those that other screens load as files are also
written as those files, from the same drawing), the coin digits "CoinsShop/Font-COIN.png" (ten
24x32 cells, "0" first) and the per-level coin list. Plates are dark blue-green glass with a rim,
buttons have their own colours and icons, so a screenshot tells every part
apart.

make_content.py calls write_result_assets(root, image_sets, write_png_of_rows)."""

import math
import os
import plistlib

import content_files

SHEET = "ResultScreens"
SHEET_WIDTH = 1024
DIGIT_WIDTH, DIGIT_HEIGHT = 24, 32

CLEAR = (0, 0, 0, 0)


class Canvas:
    """Straight RGBA pixels, rows top-down, painted with alpha blending."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def blend(self, x, y, colour):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = colour
        if a == 0:
            return
        i = (y * self.width + x) * 4
        dr, dg, db, da = self.pixels[i:i + 4]
        if a == 255 or da == 0:
            self.pixels[i:i + 4] = bytes((r, g, b, a))
            return
        out_a = a + da * (255 - a) // 255
        mix = [(c * a + d * da * (255 - a) // 255) // max(out_a, 1) for c, d in ((r, dr), (g, dg), (b, db))]
        self.pixels[i:i + 4] = bytes((min(mix[0], 255), min(mix[1], 255), min(mix[2], 255), out_a))

    def fill(self, inside, colour_at):
        """Paints colour_at(x, y) wherever inside(x + 0.5, y + 0.5) holds."""
        centre = getattr(inside, "row_centre", None)
        for y in range(self.height):
            if centre is None:
                for x in range(self.width):
                    if inside(x + 0.5, y + 0.5):
                        self.blend(x, y, colour_at(x, y))
            else:
                run = self._run(inside, centre, y)
                if run:
                    self._fill_run(y, run[0], run[1], colour_at)

    def _run(self, inside, centre, y):
        """The first and last column of the row inside a shape whose rows
        each hold one run of pixels around centre, or None."""
        def hit(x):
            return inside(x + 0.5, y + 0.5)
        last = self.width - 1
        seeds = {min(max(int(math.floor(centre)) + step, 0), last) for step in (-1, 0, 1)}
        seed = next((x for x in sorted(seeds) if hit(x)), None)
        if seed is None:
            return None
        low, high = 0, seed  # the leftmost hit lies in [low, high]
        while low < high:
            middle = (low + high) // 2
            low, high = (low, middle) if hit(middle) else (middle + 1, high)
        left, low, high = low, seed, last  # the rightmost hit lies in [low, high]
        while low < high:
            middle = (low + high + 1) // 2
            low, high = (middle, high) if hit(middle) else (low, middle - 1)
        return left, low

    def _fill_run(self, y, left, right, colour_at):
        # A colour that holds along the row paints a run that is opaque, or
        # lies over one colour, as one slice: what blending each pixel gives.
        if not getattr(colour_at, "by_row", False):
            for x in range(left, right + 1):
                self.blend(x, y, colour_at(x, y))
            return
        colour = colour_at(left, y)
        if colour[3] == 0:
            return
        count = right + 1 - left
        start, end = (y * self.width + left) * 4, (y * self.width + right + 1) * 4
        if colour[3] == 255:
            self.pixels[start:end] = bytes(colour) * count
            return
        under = self.pixels[start:start + 4]
        if self.pixels[start:end] == under * count:
            self.blend(left, y, colour)
            self.pixels[start:end] = self.pixels[start:start + 4] * count
            return
        for x in range(left, right + 1):
            self.blend(x, y, colour)


# --- shapes (point tests in pixel space) --------------------------------------

# Convex shapes name the x that each row's run of pixels is centred on, so
# that a fill visits only the run.

def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    inside.row_centre = (left + right) / 2
    return inside


def ellipse(cx, cy, rx, ry):
    def inside(x, y):
        return ((x - cx) / max(rx, 0.5)) ** 2 + ((y - cy) / max(ry, 0.5)) ** 2 <= 1.0
    inside.row_centre = cx
    return inside


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def polygon(points):
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def thick_line(x1, y1, x2, y2, width):
    length = math.hypot(x2 - x1, y2 - y1) or 1.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / (length * length)))
        px, py = x1 + t * (x2 - x1), y1 + t * (y2 - y1)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def either(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def vertical(top_colour, bottom_colour, height):
    def colour_at(x, y):
        t = y / max(height - 1, 1)
        return tuple(int(a + (b - a) * t) for a, b in zip(top_colour, bottom_colour))
    colour_at.by_row = True
    return colour_at


def flat(colour):
    def colour_at(x, y):
        return colour
    colour_at.by_row = True
    return colour_at


# --- painters: each takes (width, height) in pixels and returns a Canvas -------

def plate(top, bottom, rim, radius=28):
    """A glass plate with a rim and a light band along its top."""
    def paint(w, h):
        c = Canvas(w, h)
        r = max(2, int(radius * w / 600))
        edge = max(2, w // 80)
        c.fill(rounded_rect(0, 0, w, h, r), flat(rim))
        c.fill(rounded_rect(edge, edge, w - edge, h - edge, max(1, r - edge)), vertical(top, bottom, h))
        c.fill(rounded_rect(edge * 3, edge * 2, w - edge * 3, h * 0.12, max(1, r // 2)), flat((255, 255, 255, 40)))
        return c
    return paint


def disc(colour, rim=None, shine=True):
    def paint(w, h):
        c = Canvas(w, h)
        c.fill(ellipse(w / 2, h / 2, w / 2, h / 2), flat(rim or colour))
        inset = max(1, w // 14) if rim else 0
        c.fill(ellipse(w / 2, h / 2, w / 2 - inset, h / 2 - inset), vertical(colour, tuple(
            int(v * 0.7) if i < 3 else v for i, v in enumerate(colour)), h))
        if shine:
            c.fill(ellipse(w * 0.42, h * 0.3, w * 0.22, h * 0.12), flat((255, 255, 255, 90)))
        return c
    return paint


def glass(w, h):
    c = Canvas(w, h)
    r = max(2, w // 6)
    c.fill(rounded_rect(0, 0, w, h, r), flat((255, 255, 255, 30)))
    c.fill(rounded_rect(w * 0.08, h * 0.05, w * 0.92, h * 0.42, r * 0.7), flat((255, 255, 255, 110)))
    return c


def square_button(w, h):
    c = Canvas(w, h)
    r = max(2, w // 6)
    c.fill(rounded_rect(0, 0, w, h, r), flat((120, 60, 10, 255)))
    inset = max(1, w // 20)
    c.fill(rounded_rect(inset, inset, w - inset, h - inset, r - inset), vertical((255, 170, 40, 255),
                                                                               (215, 100, 20, 255), h))
    return c


def play_triangle(w, h):
    c = Canvas(w, h)
    c.fill(polygon([(w * 0.2, h * 0.1), (w * 0.9, h * 0.5), (w * 0.2, h * 0.9)]), flat((255, 255, 255, 255)))
    return c


def garage_icon(w, h):
    """A garage: a flat roof over a wide roller door (the house is the way home)."""
    c = Canvas(w, h)
    white = flat((255, 255, 255, 255))
    c.fill(rounded_rect(w * 0.05, h * 0.12, w * 0.95, h * 0.3, 2), white)
    c.fill(rounded_rect(w * 0.12, h * 0.28, w * 0.88, h * 0.92, 2), white)
    slat = max(2, int(h * 0.08))
    c.fill(rounded_rect(w * 0.22, h * 0.42, w * 0.78, h * 0.92, 0),
           lambda x, y: (200, 90, 20, 255) if (y // slat) % 2 else (150, 60, 10, 255))
    return c


def restart_icon(w, h):
    """A circular arrow."""
    c = Canvas(w, h)
    white = flat((255, 255, 255, 255))
    outer, inner = w * 0.42, w * 0.26
    arc = ring(w / 2, h / 2, outer, inner)
    c.fill(lambda x, y: arc(x, y) and not (x > w / 2 and y < h / 2), white)
    c.fill(polygon([(w * 0.5, h * 0.0), (w * 0.5, h * 0.36), (w * 0.78, h * 0.18)]), white)
    return c


def note_icon(w, h):
    c = Canvas(w, h)
    white = flat((255, 255, 255, 255))
    c.fill(ellipse(w * 0.3, h * 0.78, w * 0.2, h * 0.14), white)
    c.fill(ellipse(w * 0.75, h * 0.68, w * 0.2, h * 0.14), white)
    c.fill(thick_line(w * 0.47, h * 0.78, w * 0.47, h * 0.15, w * 0.09), white)
    c.fill(thick_line(w * 0.92, h * 0.68, w * 0.92, h * 0.06, w * 0.09), white)
    c.fill(thick_line(w * 0.47, h * 0.17, w * 0.92, h * 0.08, w * 0.14), white)
    return c


def speaker_icon(w, h):
    c = Canvas(w, h)
    white = flat((255, 255, 255, 255))
    c.fill(polygon([(w * 0.08, h * 0.35), (w * 0.3, h * 0.35), (w * 0.55, h * 0.1), (w * 0.55, h * 0.9),
                    (w * 0.3, h * 0.65), (w * 0.08, h * 0.65)]), white)
    for radius in (0.22, 0.36):
        wave = ring(w * 0.55, h * 0.5, w * radius + w * 0.04, w * radius - w * 0.03)
        c.fill(lambda x, y, wave=wave: wave(x, y) and x > w * 0.62, white)
    return c


def mute_icon(w, h):
    c = Canvas(w, h)
    c.fill(thick_line(w * 0.12, h * 0.12, w * 0.88, h * 0.88, w * 0.14), flat((230, 30, 30, 255)))
    c.fill(thick_line(w * 0.88, h * 0.12, w * 0.12, h * 0.88, w * 0.14), flat((230, 30, 30, 255)))
    return c


def light_cone(w, h):
    c = Canvas(w, h)
    c.fill(polygon([(w * 0.4, 0), (w * 0.6, 0), (w, h), (0, h)]),
           lambda x, y: (255, 250, 200, int(70 * (1 - y / h))))
    return c


def lamp(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(w * 0.45, 0, w * 0.55, h * 0.5, 1), flat((70, 70, 80, 255)))
    c.fill(polygon([(w * 0.2, h), (w * 0.35, h * 0.45), (w * 0.65, h * 0.45), (w * 0.8, h)]),
           flat((90, 100, 110, 255)))
    return c


def glow(w, h):
    c = Canvas(w, h)
    c.fill(ellipse(w / 2, h / 2, w / 2, h / 2),
           lambda x, y: (255, 240, 150, int(200 * max(0.0, 1 - math.hypot((x - w / 2) / (w / 2),
                                                                           (y - h / 2) / (h / 2))))))
    return c


def balloon(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(0, 0, w, h * 0.8, h * 0.3), flat((150, 30, 30, 255)))
    c.fill(rounded_rect(3, 3, w - 3, h * 0.8 - 3, h * 0.3 - 3), vertical((220, 60, 50, 255), (170, 30, 30, 255), h))
    c.fill(polygon([(w * 0.45, h * 0.78), (w * 0.55, h * 0.78), (w * 0.5, h)]), flat((170, 30, 30, 255)))
    return c


def air_icon(w, h):
    c = Canvas(w, h)
    c.fill(ellipse(w / 2, h / 2, w * 0.45, h * 0.45), flat((120, 220, 255, 255)))
    c.fill(ellipse(w * 0.38, h * 0.38, w * 0.12, h * 0.12), flat((255, 255, 255, 200)))
    return c


def battery_icon(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(w * 0.1, h * 0.25, w * 0.85, h * 0.75, 2), flat((250, 250, 250, 255)))
    c.fill(rounded_rect(w * 0.85, h * 0.4, w * 0.95, h * 0.6, 1), flat((250, 250, 250, 255)))
    c.fill(rounded_rect(w * 0.16, h * 0.32, w * 0.35, h * 0.68, 1), flat((240, 60, 40, 255)))
    return c


def bar(colour):
    def paint(w, h):
        c = Canvas(w, h)
        c.fill(lambda x, y: True, vertical(colour, tuple(int(v * 0.6) if i < 3 else v
                                                         for i, v in enumerate(colour)), h))
        return c
    return paint


def pin(colour, drawn=1.0):
    """A map pin: a disc over a point, in the top part drawn of the
    picture's height (the rest clear)."""
    def paint(w, full_height):
        c = Canvas(w, full_height)
        h = full_height * drawn
        c.fill(polygon([(w * 0.2, h * 0.45), (w * 0.8, h * 0.45), (w * 0.5, h)]), flat(colour))
        c.fill(ellipse(w / 2, h * 0.38, w * 0.45, h * 0.36), flat(colour))
        c.fill(ellipse(w / 2, h * 0.38, w * 0.2, h * 0.16), flat((255, 255, 255, 255)))
        return c
    return paint


def finish_flag(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(w * 0.1, 0, w * 0.18, h, 1), flat((230, 230, 230, 255)))
    cell = max(1, int(w * 0.14))
    c.fill(rounded_rect(w * 0.18, 0, w * 0.95, h * 0.55, 0),
           lambda x, y: (20, 20, 20, 255) if (x // cell + y // cell) % 2 else (250, 250, 250, 255))
    return c


def monitor_frame(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(0, 0, w, h, w * 0.08), flat((40, 50, 60, 255)))
    c.fill(rounded_rect(w * 0.05, h * 0.05, w * 0.95, h * 0.95, w * 0.06), flat((10, 25, 35, 255)))
    return c


def monitor_screen(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(0, 0, w, h, w * 0.06), vertical((200, 245, 235, 255), (120, 210, 200, 255), h))
    return c


def friends_icon(w, h):
    c = Canvas(w, h)
    blue = flat((50, 90, 200, 255))
    for cx in (0.3, 0.7):
        c.fill(ellipse(w * cx, h * 0.3, w * 0.13, h * 0.15), blue)
        c.fill(ellipse(w * cx, h * 0.75, w * 0.2, h * 0.22), blue)
    return c


def video_icon(w, h):
    c = Canvas(w, h)
    c.fill(rounded_rect(w * 0.05, h * 0.2, w * 0.7, h * 0.8, w * 0.06), flat((210, 40, 60, 255)))
    c.fill(polygon([(w * 0.7, h * 0.5), (w * 0.95, h * 0.25), (w * 0.95, h * 0.75)]), flat((210, 40, 60, 255)))
    c.fill(polygon([(w * 0.28, h * 0.35), (w * 0.5, h * 0.5), (w * 0.28, h * 0.65)]), flat((255, 255, 255, 255)))
    return c


def continue_face(w, h):
    """The green button with a forward double chevron."""
    c = plate((110, 230, 80, 255), (40, 160, 40, 255), (20, 90, 20, 255), 36)(w, h)
    for left in (0.4, 0.52):
        c.fill(polygon([(w * left, h * 0.25), (w * (left + 0.1), h * 0.5), (w * left, h * 0.75),
                        (w * (left + 0.04), h * 0.75), (w * (left + 0.14), h * 0.5), (w * (left + 0.04), h * 0.25)]),
               flat((255, 255, 255, 235)))
    return c


def rate_button(w, h):
    """A pill in the middle two thirds of a clear picture."""
    c = Canvas(w, h)
    pill = plate((40, 110, 60, 255), (20, 60, 30, 255), (0, 255, 18, 255), 40)(w, int(h * 0.68))
    top = (h - pill.height) // 2
    for y in range(pill.height):
        start = ((top + y) * w) * 4
        c.pixels[start:start + w * 4] = pill.pixels[y * w * 4:(y + 1) * w * 4]
    return c


def coin(w, h):
    c = Canvas(w, h)
    c.fill(ellipse(w / 2, h / 2, w / 2, h / 2), flat((190, 120, 0, 255)))
    c.fill(ellipse(w / 2, h / 2, w * 0.42, h * 0.42), vertical((255, 230, 80, 255), (235, 170, 20, 255), h))
    c.fill(rounded_rect(w * 0.44, h * 0.25, w * 0.56, h * 0.75, 1), flat((200, 130, 0, 255)))
    return c


# Frame name: (width, height in points of the full-size set, painter).
FRAMES = {
    # pause menu
    "PauseMenu/pause-01.png": (620, 500, plate((30, 70, 100, 245), (10, 30, 55, 245), (110, 200, 220, 255))),
    "PauseMenu/Play-02.png": (170, 170, disc((20, 80, 40, 255), rim=(10, 40, 20, 255), shine=False)),
    "PauseMenu/Play-01.png": (150, 150, disc((70, 210, 90, 255), rim=(30, 120, 50, 255))),
    "PauseMenu/Play-icon-01.png": (70, 70, play_triangle),
    "PauseMenu/Restart-01-01.png": (90, 90, restart_icon),
    "PauseMenu/light-01.png": (520, 360, light_cone),
    "PauseMenu/lamp-01.png": (120, 70, lamp),
    "PauseMenu/lamp-02.png": (220, 110, glow),
    "UpgradeCharacterMenu/Button-02.png": (170, 170, square_button),
    "UpgradeCharacterMenu/Button-Glass-01.png": (170, 170, glass),
    "MenuIcons/sobshop-01-01.png": (100, 100, garage_icon),
    "MenuIcons/sound-01-01.png": (100, 100, note_icon),
    "MenuIcons/volume-01-01.png": (100, 100, speaker_icon),
    "MenuIcons/mute-01-01.png": (100, 100, mute_icon),
    # result screen
    "GameOver/game-01.png": (640, 630, plate((25, 60, 95, 245), (8, 25, 50, 245), (90, 190, 210, 255))),
    "GameHudLayer/Ballon-Warning-BG.png": (330, 90, balloon),
    "GameHudLayer/Ballon-Warning-01.png": (56, 56, battery_icon),
    "GameHudLayer/Ballon-Warning-02.png": (56, 56, air_icon),
    "CoinsShop/CoinICON-01.png": (40, 40, coin),
    "GameOver/score-line.jpg": (1, 14, bar((90, 230, 120, 255))),
    "GameOver/start-point.png": (22, 22, disc((240, 240, 240, 255), rim=(60, 60, 70, 255), shine=False)),
    "GameOver/bastscore.png": (36, 44, pin((200, 70, 90, 255))),
    # The run's text hangs 5 points under the picture: the clear foot puts it
    # below the end point, which the pin reaches on a completed level.
    "GameOver/newscore.png": (36, 66, pin((50, 190, 160, 255), 44 / 66)),
    "GameOver/bastscore-Finish.png": (40, 50, finish_flag),
    "GameOver/light-01.png": (540, 380, light_cone),
    "GameOver/lamp-01.png": (120, 70, lamp),
    "GameOver/lamp-02.png": (220, 110, glow),
    "GameOver/continue/Button-01.png": (240, 90, plate((40, 40, 40, 255), (20, 20, 20, 255), (10, 10, 10, 255), 36)),
    "GameOver/continue/Button-02.png": (240, 90, continue_face),
    "GameOver/continue/Button-03.png": (240, 90, glass),
    "GameOver/video/monitor-00.png": (140, 180, monitor_frame),
    "GameOver/video/monitor-01.png": (126, 166, monitor_screen),
    "GameOver/video/friends.png": (90, 60, friends_icon),
    "GameOver/video/video-01-01.png": (80, 54, video_icon),
    # rate-us dialog
    "rateUs/rateus-bg.png": (560, 480, plate((30, 55, 90, 250), (12, 25, 50, 250), (81, 217, 217, 255))),
    # The label sits at the middle and the reward's count ends at x 298 with
    # its coin at 340: at 310 wide the label ends where the count begins.
    "rateUs/rateus-button.png": (310, 100, rate_button),
    "rateUs/rateus-coins.png": (40, 40, coin),
}

# Frames that the HUD, the garage and the front screens load as plain files.
SHARED_AS_FILES = ["UpgradeCharacterMenu/Button-02.png", "UpgradeCharacterMenu/Button-Glass-01.png",
                   "MenuIcons/sobshop-01-01.png", "MenuIcons/sound-01-01.png", "MenuIcons/volume-01-01.png",
                   "MenuIcons/mute-01-01.png", "GameHudLayer/Ballon-Warning-BG.png",
                   "GameHudLayer/Ballon-Warning-01.png", "GameHudLayer/Ballon-Warning-02.png",
                   "CoinsShop/CoinICON-01.png"]

# Seven segments of a digit cell: (x1, y1, x2, y2) in cell fractions.
SEGMENTS = {
    "a": (0.25, 0.12, 0.75, 0.12), "b": (0.78, 0.15, 0.78, 0.47), "c": (0.78, 0.53, 0.78, 0.85),
    "d": (0.25, 0.88, 0.75, 0.88), "e": (0.22, 0.53, 0.22, 0.85), "f": (0.22, 0.15, 0.22, 0.47),
    "g": (0.25, 0.5, 0.75, 0.5),
}
DIGIT_SEGMENTS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]
# The one's own strokes: a stem in the middle of its cell with a flag and a
# foot, so that it fills the cell as the other digits do and a number shows
# no gap around it.
ONE_STROKES = [(0.55, 0.12, 0.55, 0.88), (0.3, 0.3, 0.55, 0.12), (0.3, 0.88, 0.78, 0.88)]


def digit_strokes(digit):
    return ONE_STROKES if digit == 1 else [SEGMENTS[name] for name in DIGIT_SEGMENTS[digit]]


def digits_canvas():
    c = Canvas(DIGIT_WIDTH * 10, DIGIT_HEIGHT)
    for digit in range(10):
        ox = digit * DIGIT_WIDTH
        for x1, y1, x2, y2 in digit_strokes(digit):
            line = thick_line(ox + x1 * DIGIT_WIDTH, y1 * DIGIT_HEIGHT, ox + x2 * DIGIT_WIDTH, y2 * DIGIT_HEIGHT,
                              DIGIT_WIDTH * 0.2)
            c.fill(lambda x, y, line=line, ox=ox: ox <= x < ox + DIGIT_WIDTH and line(x, y),
                   vertical((255, 240, 120, 255), (250, 170, 20, 255), DIGIT_HEIGHT))
    return c


def pack(sizes):
    """Shelf packing in rows of SHEET_WIDTH with a two-pixel gutter, so that
    filtering never reaches a neighbour. Returns positions and the height."""
    positions, x, y, row = {}, 0, 0, 0
    for name, (w, h) in sorted(sizes.items(), key=lambda item: -item[1][1]):
        if x + w > SHEET_WIDTH:
            x, y, row = 0, y + row + 2, 0
        positions[name] = (x, y)
        x, row = x + w + 2, max(row, h)
    return positions, y + row


def write_sheet(root, folder, scale, write_png_of_rows):
    sizes = {name: (max(1, int(w * scale)), max(1, int(h * scale))) for name, (w, h, _) in FRAMES.items()}
    positions, height = pack(sizes)
    sheet = Canvas(SHEET_WIDTH, height)
    frames = {}
    for name, (_, _, painter) in FRAMES.items():
        w, h = sizes[name]
        x0, y0 = positions[name]
        picture = painter(w, h)
        for y in range(h):
            start = ((y0 + y) * SHEET_WIDTH + x0) * 4
            sheet.pixels[start:start + w * 4] = picture.pixels[y * w * 4:(y + 1) * w * 4]
        frames[name] = {"frame": "{{%d,%d},{%d,%d}}" % (x0, y0, w, h), "offset": "{0,0}", "rotated": False,
                        "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h), "sourceSize": "{%d,%d}" % (w, h)}
        if name in SHARED_AS_FILES:
            write_canvas(root, folder + "/" + name, picture, write_png_of_rows)
    stem = folder + "/Spritesheets/" + SHEET
    with open(_made(root, stem + ".plist"), "wb") as out:
        plistlib.dump({"frames": frames, "metadata": {"format": 2, "textureFileName": SHEET + ".png",
                                                      "size": "{%d,%d}" % (SHEET_WIDTH, height)}},
                      out, fmt=plistlib.FMT_XML, sort_keys=True)
    write_canvas(root, stem + ".png", sheet, write_png_of_rows)


def write_canvas(root, relative, canvas, write_png_of_rows):
    pixels, stride = canvas.pixels, canvas.width * 4
    write_png_of_rows(root, relative, canvas.width, canvas.height, lambda y: pixels[y * stride:(y + 1) * stride])


def _made(root, relative):
    return content_files.claim(os.path.join(root, relative))


# Coins of each level index, the floor of the rewarded video's base.
COINS_ON_LEVELS = [300 + 50 * level for level in range(11)]


def write_result_assets(root, image_sets, write_png_of_rows):
    """The sheet of each (folder, scale) of image_sets, the coin digits and
    "Files/CoinsCountOnLevels.plist"; write_png_of_rows(root, relative,
    width, height, row) is the content generator's image writer."""
    with open(_made(root, "Files/CoinsCountOnLevels.plist"), "wb") as out:
        plistlib.dump(COINS_ON_LEVELS, out, fmt=plistlib.FMT_XML)
    digits = digits_canvas()
    for folder, scale in image_sets:
        write_sheet(root, folder, scale, write_png_of_rows)
        # The digit cells are given in pixels by their users: one size for every set.
        write_canvas(root, folder + "/CoinsShop/Font-COIN.png", digits, write_png_of_rows)
