#!/usr/bin/env python3
"""A random input script for the host, the same one for the same seed: a
monkey playing the game.

Usage: monkey_input.py SEED FRAMES [--size WxH] > monkey.input

Up to FRAMES frames of taps, holds, drags, two and three fingers at once,
touches cancelled, touches that end without having begun, ids that begin
again while down (every finger ends in the end, as on a phone),
back keys, scrolls, background and foreground pairs and lone backgrounds,
bursts of many events on one frame, touches at the screen's edges and outside
it. Half the touches aim near the places the game's buttons have (so that the
monkey gets round the screens), the rest fall anywhere. Play it as any
script: build/host/host --headless --resources build/content --writable DIR
--size WxH --input monkey.input --frames FRAMES --trace trace.jsonl."""

import random
import sys

from screen_fit import design_tap, layout

# Buttons, in the design space (x, y from the bottom-left, plus the appended
# origin): where the screens put their buttons and panels; or in the visible
# space, from its bottom-left, negative y from its top (the run's and the map's).
BUTTONS = [
    (100, 167), (105, 155), (125, 320), (134, 345), (144, 97), (148, 115), (160, 25), (184, 462), (200, 320),
    (200, 55), (205, 497), (215, 116), (219, 83), (245, 539), (295, 155), (295, 519), (300, 260), (300, 570),
    (300, 85), (303, 334), (303, 455), (313, 254), (316, 470), (330, 218), (340, 54), (370, 160), (385, 85),
    (428, 78), (438, 217), (451, 128), (474, 154), (474, 340), (476, 90), (476, 136), (480, 52), (480, 110),
    (480, 155), (480, 310), (480, 430), (489, 345), (490, 328), (490, 574), (490, 613), (495, 545), (500, 230),
    (505, 157), (527, 217), (553, 336), (553, 435), (554, 396), (560, 10), (570, 85), (594, 301), (625, 98),
    (630, 560), (635, 218), (642, 331), (642, 470), (660, 85), (662, 519), (69, 396), (70, 185), (70, 234),
    (70, 277), (70, 318), (72, 374), (73, 597), (742, 83), (760, 320), (760, 497), (773, 84), (80, 80), (83, 362),
    (83, 462), (83, 558), (830, 323), (835, 407), (845, 570), (867, 167), (872, 355), (875, 310), (95, 310),
    (95, 355), (304, 415), (659, 415), (318, 225), (643, 225),
]
# Ways on from the screens, tapped again and again while one runs, so that a
# monkey that misses them does not stay on one screen all its run.
WAYS_ON = [("MainMenu", (490, 328)), ("MapMenu", (73, 597)), ("SettingsMenu", (73, 597)),
           ("CoinsShopMenu", (73, 597)), ("UpgradeCharacterMenu", (73, 597)), ("UpgradeBoatMenu", (83, 558)),
           # The daily reward's free coins, the buy popup's OK, the pause menu's play
           # and the result screen's Continue.
           ("MainMenu", (278, 400)),
           ("UpgradeCharacterMenu", (480, 268)),
           ("SubmarineLayer", (483, 324)), ("SubmarineLayer", (462, 107))]
VISIBLE_BUTTONS = [(80, 80), (80, -75), (1058, 80), (300, 200), (400, 460), (560, 460), (720, 460)]


class Monkey:
    def __init__(self, seed, frames, width, height):
        self.random = random.Random(seed)
        self.frames, self.width, self.height = frames, width, height
        self.lines = []  # (frame, order, text)
        self.next_id = 1

    def emit(self, frame, text):
        if 0 <= frame < self.frames:
            self.lines.append((frame, len(self.lines), text))

    def new_id(self):
        # Now and then an id still held, or one of a few small ones.
        if self.random.random() < 0.1:
            return self.random.randint(0, 3)
        self.next_id += 1
        return self.next_id

    def point(self):
        r, (w, h) = self.random.random(), (self.width, self.height)
        if r < 0.5:
            scale, visible, origin = layout(w, h)
            if self.random.random() < 0.7:
                x, y = self.random.choice(BUTTONS)
                x, y = origin[0] + x, origin[1] + y
            else:
                x, y = self.random.choice(VISIBLE_BUTTONS)
                x, y = (x if x < visible[0] else visible[0] - 80), (y if y >= 0 else visible[1] + y)
            jitter = 25
            return (round(x * scale + self.random.uniform(-jitter, jitter)),
                    round(h - y * scale + self.random.uniform(-jitter, jitter)))
        if r < 0.85:
            return self.random.randint(0, w - 1), self.random.randint(0, h - 1)
        # The edges, and outside the screen.
        edge = self.random.choice([0, -1, -50, -100000, 1, 3])
        x = self.random.choice([edge, w - 1 - edge, w, w + 40, self.random.randint(0, w - 1)])
        y = self.random.choice([edge, h - 1 - edge, h, h + 40, self.random.randint(0, h - 1)])
        return x, y

    def touch(self, frame, phase, ident, point):
        self.emit(frame, "touch %s %d %d %d" % (phase, ident, point[0], point[1]))

    def stroke(self, frame, length, moves, finish="ended"):
        """A touch held for length frames with moves along the way."""
        ident, at = self.new_id(), self.point()
        self.touch(frame, "began", ident, at)
        for step in range(moves):
            at = (at[0] + self.random.randint(-80, 80), at[1] + self.random.randint(-80, 80))
            self.touch(frame + (step + 1) * length // (moves + 1), "moved", ident, at)
        self.touch(frame + length, finish, ident, at)

    def gesture(self, frame):
        """One gesture from frame on; returns the frames it takes before the next one may start."""
        kind = self.random.choices(
            ["tap", "hold", "drag", "fingers", "cancel", "orphan", "back", "scroll", "pause", "background", "burst",
             "rest"],
            [30, 10, 8, 6, 4, 2, 6, 2, 4, 1, 2, 12])[0]
        rnd = self.random
        if kind == "tap":
            self.stroke(frame, rnd.choice([0, 1, 2, 3, 5]), 0)
        elif kind == "hold":
            self.stroke(frame, rnd.randint(20, 300), rnd.randint(0, 3))
        elif kind == "drag":
            self.stroke(frame, rnd.randint(5, 60), rnd.randint(3, 12))
        elif kind == "fingers":
            for finger in range(rnd.randint(2, 3)):
                self.stroke(frame + rnd.randint(0, 10), rnd.randint(2, 120), rnd.randint(0, 5),
                            rnd.choice(["ended", "ended", "cancelled"]))
        elif kind == "cancel":
            self.stroke(frame, rnd.randint(0, 60), rnd.randint(0, 3), "cancelled")
        elif kind == "orphan":
            phase = rnd.choice(["moved", "ended", "cancelled"])
            self.touch(frame, phase, rnd.randint(0, 40), self.point())
        elif kind == "back":
            for press in range(rnd.choice([1, 1, 1, 2, 3])):
                self.emit(frame + press * rnd.choice([0, 1, 10]), "key back")
        elif kind == "scroll":
            at = self.point()
            self.emit(frame, "scroll %d %d %d %d" % (rnd.randint(-5, 5), rnd.randint(-5, 5), at[0], at[1]))
        elif kind == "pause":
            away = rnd.choice([0, 1, 2, 30, 200])
            self.emit(frame, "background")
            if rnd.random() < 0.3:
                self.stroke(frame + rnd.randint(0, away), rnd.randint(0, 5), 0)
            self.emit(frame + away, "foreground")
        elif kind == "background":
            self.emit(frame, "background")
            return rnd.randint(1, 600)
        elif kind == "burst":
            for _ in range(rnd.randint(10, 40)):
                r = rnd.random()
                if r < 0.7:
                    phase, ident = rnd.choice(["began", "moved", "ended", "ended", "cancelled"]), rnd.randint(0, 6)
                    self.touch(frame, phase, ident, self.point())
                    # A platform ends every finger in the end.
                    if phase == "began":
                        self.touch(frame + rnd.randint(0, 30), "ended", ident, self.point())
                elif r < 0.85:
                    self.emit(frame, "key back")
                else:
                    self.emit(frame, rnd.choice(["background", "foreground"]))
            self.emit(frame, "foreground")
        return rnd.choice([0, 1, 2, 5, 10, 20, 40, 60, 120])

    def ways_on(self):
        lines = []
        for ident, (scene, (x, y)) in enumerate(WAYS_ON, 1000):
            first, period = self.random.randint(200, 900), self.random.randint(300, 1200)
            at = design_tap(self.width, self.height, x, y)
            for phase, after in (("began", 0), ("ended", 2)):
                lines.append("%s+%d/%d touch %s %d %d %d\n" % (scene, first + after, period, phase, ident, *at))
        return "".join(lines)

    def script(self):
        frame = self.random.randint(0, 30)
        while frame < self.frames:
            frame += 1 + self.gesture(frame)
        self.lines.sort()
        return "".join("%d %s\n" % (frame, text) for frame, _, text in self.lines) + self.ways_on()


def main(argv):
    if len(argv) not in (3, 5) or (len(argv) == 5 and argv[3] != "--size"):
        sys.stderr.write(__doc__)
        return 2
    width, height = (1280, 720) if len(argv) == 3 else map(int, argv[4].split("x"))
    sys.stdout.write("# monkey_input.py %s\n" % " ".join(argv[1:]))
    sys.stdout.write(Monkey(int(argv[1]), int(argv[2]), width, height).script())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
