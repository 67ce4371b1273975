#!/usr/bin/env python3
"""Screenshots of every screen of the game through the host, at 1280x720 and
at 1024x768, and one contact sheet of them all, each cell labelled, for a
person to look at.

Usage: screen_gallery.py HOST CONTENT OUTPUT_FOLDER

The screens: the intro comics, the main menu, the daily reward, the
settings, the map, a level board and the loading screen; the boat upgrades
with an upgrade card's buy panel open, the car and driver selection, its buy
popup, and the coin shop; a run of level 0 with its HUD, the tutorial's
panel, the pause menu, the result screen and the rate-us dialog over it.

Each run of the host is its own, on a fresh writable folder, driven by an
input script: the intro comics on a first launch, the rest after the comics
are done (a stored counter); a run is opened with --play and a store that
skips the tutorial where the tutorial is not the shot; the daily reward
with a stored last reward two days old and the time service answered from a
local file; the rate-us dialog with a served configuration that offers it
after every game over. OUTPUT_FOLDER gets one PNG per shot and screen shape,
"contact-sheet.png" (quarter-size thumbnails, a labelled grid per screen
shape) and "contact-sheet.txt" naming them."""

import multiprocessing
import os
import plistlib
import shutil
import struct
import subprocess
import sys
import zlib

from screen_fit import design_tap, layout, visible_tap

SIZES = [(1280, 720), (1024, 768)]
CLOCK = "1700000000"
TIME_SERVICE = "https://time.example.com/apps/pomerink/GetTime.php"
CONFIGURATION = "https://config.example.com/apps/Morvantis/android/AppConfig.plist"
COMICS_DONE = {"SHOW_COMICS_COUNTER": 5}
NO_TUTORIAL = {"SHOW_COMICS_COUNTER": 5, "HelpDisable": 1, "UPGRADE_INFO_LAYER": 1}


def tap(frame, point):
    return [(frame, "began", point), (frame + 2, "ended", point)]


def hold(first, last, point):
    return [(first, "began", point), (last, "ended", point)]


# --- the ways to each screen: touches(width, height) -> [(frame, phase, (x, y))] ---

def play(w, h):
    return tap(30, design_tap(w, h, 490, 328))


def first_tv(w, h):
    # The first TV's screen: its frame's place plus the display's offset.
    return tap(90, design_tap(w, h, 245 + 11, 539 - 83))


def first_level(w, h):
    _, visible, _ = layout(w, h)
    # The board's centre, its picture's offset, the button's place on the 640x420 picture.
    return tap(160, visible_tap(w, h, visible[0] / 2 + 7 - 320 + 110, visible[1] / 2 + 14 - 210 + 130))


def character_shop(w, h):
    return tap(60, design_tap(w, h, 125, 320))


def selection_popup(w, h):
    # The drivers page, two drivers on (Red, priced), then select.
    return (character_shop(w, h) + tap(150, design_tap(w, h, 760, 497)) + tap(200, design_tap(w, h, 742, 83))
            + tap(260, design_tap(w, h, 742, 83)) + tap(330, design_tap(w, h, 867, 167)))


def garage_buy_panel(w, h):
    # The selection's garage button, then the air tank card's shop button.
    return character_shop(w, h) + tap(150, design_tap(w, h, 100, 167)) + tap(260, design_tap(w, h, 109 + 56, 160 - 115))


def coin_shop(w, h):
    return tap(60, design_tap(w, h, 830, 323))


def tutorial_panel(w, h):
    # Seven touches of the play field bring the tutorial's panel.
    return [touch for i in range(7) for touch in tap(40 + 12 * i, (w // 2, h // 2))]


def pause_button(w, h):
    _, visible, _ = layout(w, h)
    return visible_tap(w, h, 80, visible[1] - 75)


def fire_button(w, h):
    return visible_tap(w, h, 80, 80)


def run_and_pause(w, h):
    return hold(30, 200, (w // 2, h // 2)) + tap(300, pause_button(w, h))


def run_to_its_end(w, h):
    """Climb, fire, sink and climb again until the battery is spent."""
    centre, fire = (w // 2, h // 2), fire_button(w, h)
    return (hold(60, 300, centre) + tap(320, fire) + tap(360, fire) + hold(400, 700, centre) + tap(740, fire)
            + hold(800, 1100, centre) + tap(1120, fire) + hold(1160, 2000, centre))


def none(w, h):
    return []


# name -> host options (store keys, --play, extras), touches, {frame: shot name}, frames.
RUNS = [
    ("comics", {}, None, [], none, {150: "comics"}, 151),
    ("main-menu", COMICS_DONE, None, [], none, {90: "main-menu"}, 91),
    ("daily-reward", "reward", None, [], none, {60: "daily-reward"}, 61),
    ("settings", COMICS_DONE, None, [], lambda w, h: tap(30, design_tap(w, h, 295, 519)), {90: "settings"}, 91),
    ("map", COMICS_DONE, None, [], play, {330: "map"}, 331),
    ("board", COMICS_DONE, None, [], lambda w, h: play(w, h) + first_tv(w, h), {150: "board"}, 151),
    ("loading", COMICS_DONE, None, [], lambda w, h: play(w, h) + first_tv(w, h) + first_level(w, h),
     {195: "loading"}, 196),
    ("garage", COMICS_DONE, None, [], garage_buy_panel, {250: "boat-upgrades", 340: "upgrade-buy-panel"}, 341),
    # Level 3 reached: the Red driver is for sale.
    ("selection", dict(COMICS_DONE, LastUnlockedLevelIndex=3), None, [], selection_popup,
     {140: "selection", 400: "buy-popup"}, 401),
    ("coin-shop", COMICS_DONE, None, [], coin_shop, {150: "coin-shop"}, 151),
    ("tutorial", COMICS_DONE, 0, [], tutorial_panel, {20: "tutorial-hold", 200: "tutorial-panel"}, 201),
    ("run", NO_TUTORIAL, 0, [], run_and_pause, {240: "run-hud", 360: "pause-menu"}, 361),
    ("result", NO_TUTORIAL, 0, [], run_to_its_end, {1990: "result"}, 1991),
    ("rate-us", NO_TUTORIAL, 0, ["rate-us"], run_to_its_end, {1990: "rate-us"}, 1991),
]


def plist_file(path, keys):
    with open(path, "wb") as out:
        plistlib.dump(keys, out, fmt=plistlib.FMT_XML)
    return path


def reward_due(out, stem):
    """Host options under which the time service says two days have passed since the last reward."""
    store = plist_file(os.path.join(out, stem + "-store.plist"),
                       {"SHOW_COMICS_COUNTER": 5, "LAST_LOCAL_REWARDED_TIME": int(CLOCK) - 2 * 86400})
    answer = os.path.join(out, stem + "-server-time.txt")
    with open(answer, "w") as time:
        time.write(CLOCK + "\n")
    return ["--store", store, "--serve", "%s=%s" % (TIME_SERVICE, answer)]


def rate_us_offered(out, stem, content):
    """The served configuration: the packaged one, offering the rate-us dialog after every game over."""
    with open(os.path.join(content, "Files", "AppConfig.plist"), "rb") as source:
        config = plistlib.load(source)
    coins = [100] * 11
    config["Details"]["Rateus"] = {"GameOver": {"BeginFromLevel": 0, "GameOverCount": 1, "Coins": coins},
                                   "LevelComplete": {"BeginFromLevel": 0, "Coins": coins}}
    served = plist_file(os.path.join(out, stem + "-config.plist"), config)
    return ["--serve", "%s=%s" % (CONFIGURATION, served)]


def host_options(out, stem, content, store, level, extras):
    """The run's store, level and served files; its helper files are named after stem."""
    options = []
    if store == "reward":
        options += reward_due(out, stem)
    elif store:
        options += ["--store", plist_file(os.path.join(out, stem + "-store.plist"), store)]
    if level is not None:
        options += ["--play", str(level), "--seed", "7"]
    if "rate-us" in extras:
        options += rate_us_offered(out, stem, content)
    return options


def shoot(host, content, out, run, size):
    """Runs the host once for the run at the size; the screenshots' paths, by shot name."""
    name, store, level, extras, touches, shots, frames = run
    stem = "%s-%dx%d" % (name, size[0], size[1])
    writable = os.path.join(out, "writable-" + stem)
    shutil.rmtree(writable, ignore_errors=True)
    script = os.path.join(out, stem + ".input")
    with open(script, "w") as lines:
        for frame, phase, (x, y) in touches(*size):
            lines.write("%d touch %s 1 %d %d\n" % (frame, phase, x, y))
    pngs = {shot: os.path.join(out, "%s-%dx%d.png" % (shot, size[0], size[1])) for shot in shots.values()}
    command = [host, "--resources", os.path.abspath(content), "--writable", writable, "--frames", str(frames),
               "--size", "%dx%d" % size, "--clock", CLOCK, "--input", script]
    for frame, shot in shots.items():
        command += ["--screenshot", "%d:%s" % (frame, pngs[shot])]
    command += host_options(out, stem, content, store, level, extras)
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    shutil.rmtree(writable, ignore_errors=True)
    os.remove(script)
    return pngs


# --- PNG in and out, for the contact sheet ---------------------------------------

def read_png(path):
    """Width, height, channels and rows (bytearrays) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as source:
        data = source.read()
    at, chunks, width, height, kind = 8, [], 0, 0, 6
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height, _, kind = struct.unpack(">IIBB", body[:10])
        elif tag == b"IDAT":
            chunks.append(body)
        at += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind_of_filter, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind_of_filter == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind_of_filter in (1, 3, 4):
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up = previous[i]
                if kind_of_filter == 1:
                    line[i] = (line[i] + left) & 255
                elif kind_of_filter == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                else:
                    corner = previous[i - channels] if i >= channels else 0
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_png(path, width, height, rgb_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgb_rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def thumbnail(path, shrink=4):
    """Rows of RGB bytes, every shrink-th pixel of every shrink-th row."""
    width, height, channels, rows = read_png(path)
    return [bytes(c for x in range(0, width, shrink) for c in rows[y][x * channels:x * channels + 3])
            for y in range(0, height, shrink)]


# A 3 by 5 pixel font for the labels.
FONT = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789- ", (
    "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
    "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
    "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
    "110101110100100", "010101101110011", "110101110101101", "011100010001110", "111010010010010",
    "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
    "111001010100111", "111101101101111", "010110010010111", "110001010100111", "110001010001110",
    "101101111001001", "111100110001110", "011100111101111", "111001010010010", "111101111101111",
    "111101111001110", "000000111000000", "000000000000000")))
BACKGROUND, INK, GAP, LABEL_SCALE = (40, 40, 40), (240, 240, 240), 8, 3
LABEL_HEIGHT = 5 * LABEL_SCALE + 2 * GAP


def label_rows(text, width):
    """The label's pixel rows (RGB bytes), width pixels wide."""
    rows = []
    for row in range(5):
        line = bytearray(bytes(BACKGROUND) * width)
        for index, char in enumerate(text.upper()):
            glyph = FONT.get(char, FONT[" "])
            for column in range(3):
                if glyph[row * 3 + column] == "1":
                    x0 = GAP + (index * 4 + column) * LABEL_SCALE
                    for x in range(x0, min(x0 + LABEL_SCALE, width)):
                        line[x * 3:x * 3 + 3] = bytes(INK)
        rows.extend([bytes(line)] * LABEL_SCALE)
    return rows


def contact_sheet(sections, path, columns=6):
    """sections: (title, [(label, thumbnail rows)]), each a grid of labelled cells."""
    cell_width = max(len(rows[0]) // 3 for _, cells in sections for _, rows in cells)
    cell_height = max(len(rows) for _, cells in sections for _, rows in cells)
    sheet_width = columns * (cell_width + GAP) + GAP
    blank = bytes(bytes(BACKGROUND) * sheet_width)
    lines = []
    for title, cells in sections:
        lines.extend([blank] * GAP)
        lines.extend(label_rows(title, sheet_width))
        for first in range(0, len(cells), columns):
            group = cells[first:first + columns]
            band = [bytearray(blank) for _ in range(LABEL_HEIGHT + cell_height)]
            for index, (label, rows) in enumerate(group):
                left = (GAP + index * (cell_width + GAP)) * 3
                for y, row in enumerate([bytes(BACKGROUND) * cell_width] * GAP + label_rows(label, cell_width)
                                        + [bytes(BACKGROUND) * cell_width] * GAP + rows):
                    if y < len(band):
                        band[y][left:left + len(row)] = row
            lines.extend(bytes(line) for line in band)
    lines.extend([blank] * GAP)
    write_png(path, sheet_width, len(lines), lines)


def _shoot_one(job):
    """job: (host, content, out, index into RUNS, size); the runs' touches are
    functions, which only a forked worker can be given by their index."""
    host, content, out, index, size = job
    return shoot(host, content, out, RUNS[index], size)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    host, content, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    jobs = [(host, content, out, index, size) for size in SIZES for index in range(len(RUNS))]
    # A few host runs side by side (the machine is shared), the longest first.
    jobs.sort(key=lambda job: -RUNS[job[3]][-1])
    with multiprocessing.get_context("fork").Pool(min(4, os.cpu_count() or 1)) as pool:
        shot_sets = pool.map(_shoot_one, jobs, chunksize=1)
        by_size = {size: {} for size in SIZES}
        for (_, _, _, index, size), pngs in sorted(zip(jobs, shot_sets), key=lambda done: done[0][3]):
            by_size[size].update(pngs)
        names = [png for size in SIZES for png in by_size[size].values()]
        thumbnails = dict(zip(names, pool.map(thumbnail, names)))
    for helper in os.listdir(out):
        if helper.endswith(("-store.plist", "-config.plist", "-server-time.txt")):
            os.remove(os.path.join(out, helper))
    sections = [("%dx%d" % size, [(os.path.basename(png)[:-len("-%dx%d.png" % size)], thumbnails[png])
                                  for png in by_size[size].values()]) for size in SIZES]
    contact_sheet(sections, os.path.join(out, "contact-sheet.png"))
    with open(os.path.join(out, "contact-sheet.txt"), "w") as listing:
        listing.write("By screen shape, left to right, top to bottom:\n"
                      + "\n".join(os.path.basename(png) for png in names) + "\n")
    print(os.path.join(out, "contact-sheet.png"))


if __name__ == "__main__":
    main()
