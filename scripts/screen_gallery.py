#!/usr/bin/env python3
"""Screenshots of the front screens through the host, at 1280x720 and at
1024x768, and one contact sheet of them all for a person to look at.

Usage: screen_gallery.py HOST CONTENT OUTPUT_FOLDER

Each shot is its own host run on a fresh writable folder: the intro comics
on a first launch, the rest after five launches (the comics are done) with
taps by script; the daily reward with a stored last reward two days old and
the time service answered from a local file. OUTPUT_FOLDER gets one PNG per shot and screen shape,
"contact-sheet.png" (quarter-size thumbnails, one row per screen shape, in
the order of SHOTS) and "contact-sheet.txt" naming them."""

import os
import shutil
import struct
import subprocess
import sys
import zlib

DESIGN = (960, 640)
SIZES = [(1280, 720), (1024, 768)]
CLOCK = "1700000000"


def layout(width, height):
    scale = min(width / DESIGN[0], height / DESIGN[1])
    visible = (width / scale, height / scale)
    origin = ((visible[0] - DESIGN[0]) / 2, (visible[1] - DESIGN[1]) / 2)
    return scale, visible, origin


def design_tap(width, height, x, y):
    """Pixels (top-left origin) of a point in design coordinates (plus the appended origin)."""
    scale, _, origin = layout(width, height)
    return round((origin[0] + x) * scale), round(height - (origin[1] + y) * scale)


def visible_tap(width, height, x, y):
    """Pixels of a point in visible coordinates (the map's own)."""
    scale, _, _ = layout(width, height)
    return round(x * scale), round(height - y * scale)


def play(w, h):
    return [(30, design_tap(w, h, 490, 328))]


def first_tv(w, h):
    # The first TV's screen: its frame's place plus the display's offset.
    return [(90, design_tap(w, h, 245 + 11, 539 - 83))]


def first_level(w, h):
    _, visible, _ = layout(w, h)
    # The board's centre, its picture's offset, the button's place on the 640x420 picture.
    return [(160, visible_tap(w, h, visible[0] / 2 + 7 - 320 + 110, visible[1] / 2 + 14 - 210 + 130))]


# name -> (first launch?, taps(width, height) -> [(frame, (x, y))], screenshot frame, a day's reward due?)
SHOTS = [
    ("comics", True, lambda w, h: [], 150, False),
    ("main-menu", False, lambda w, h: [], 90, False),
    ("daily-reward", False, lambda w, h: [], 60, True),
    ("settings", False, lambda w, h: [(30, design_tap(w, h, 295, 519))], 90, False),
    ("map", False, play, 330, False),
    ("board", False, lambda w, h: play(w, h) + first_tv(w, h), 150, False),
    ("loading", False, lambda w, h: play(w, h) + first_tv(w, h) + first_level(w, h), 195, False),
]
TIME_SERVICE = "https://time.example.com/apps/pomerink/GetTime.php"


def reward_due(out):
    """Host options under which the time service says two days have passed since the last reward."""
    store, answer = os.path.join(out, "reward-store.plist"), os.path.join(out, "server-time.txt")
    with open(store, "w") as keys:
        keys.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>'
                   "<key>SHOW_COMICS_COUNTER</key><integer>5</integer>"
                   "<key>LAST_LOCAL_REWARDED_TIME</key><integer>%d</integer></dict></plist>\n"
                   % (int(CLOCK) - 2 * 86400))
    with open(answer, "w") as time:
        time.write(CLOCK + "\n")
    return ["--store", store, "--serve", "%s=%s" % (TIME_SERVICE, answer)]


def run_host(host, content, writable, frames, size, extra):
    command = [host, "--resources", os.path.abspath(content), "--writable", writable, "--frames", str(frames),
               "--size", "%dx%d" % size, "--clock", CLOCK] + extra
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def shoot(host, content, out, name, first_launch, taps, frame, reward, size):
    writable = os.path.join(out, "writable-" + name)
    shutil.rmtree(writable, ignore_errors=True)
    extra = reward_due(out) if reward else []
    if not first_launch and not reward:
        for _ in range(5):
            run_host(host, content, writable, 1, size, ["--headless"])
    script = os.path.join(out, name + ".input")
    with open(script, "w") as lines:
        for at, (x, y) in taps(*size):
            lines.write("%d touch began 1 %d %d\n%d touch ended 1 %d %d\n" % (at, x, y, at + 2, x, y))
    png = os.path.join(out, "%s-%dx%d.png" % (name, size[0], size[1]))
    run_host(host, content, writable, frame + 1, size,
             ["--input", script, "--screenshot", "%d:%s" % (frame, png)] + extra)
    shutil.rmtree(writable, ignore_errors=True)
    os.remove(script)
    return png


# --- PNG in and out, for the contact sheet ---------------------------------------

def read_png(path):
    """Width, height and rows of RGBA tuples of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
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
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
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


def contact_sheet(rows_of_pngs, path, shrink=4, gap=8):
    thumbs = []
    for pngs in rows_of_pngs:
        row = []
        for png in pngs:
            width, height, channels, rows = read_png(png)
            row.append([[tuple(rows[y][x * channels:x * channels + 3]) for x in range(0, width, shrink)]
                        for y in range(0, height, shrink)])
        thumbs.append(row)
    sheet_width = max(sum(len(t[0]) + gap for t in row) for row in thumbs) + gap
    lines = []
    for row in thumbs:
        band = max(len(t) for t in row)
        for y in range(band):
            line = bytearray([40, 40, 40] * gap)
            for t in row:
                pixels = t[y] if y < len(t) else [(40, 40, 40)] * len(t[0])
                line.extend(bytes(c for p in pixels for c in p))
                line.extend([40, 40, 40] * gap)
            line.extend([40, 40, 40] * (sheet_width - len(line) // 3))
            lines.append(line)
        lines.extend(bytearray([40, 40, 40] * sheet_width) for _ in range(gap))
    write_png(path, sheet_width, len(lines), lines)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    host, content, out = sys.argv[1:]
    os.makedirs(out, exist_ok=True)
    rows, names = [], []
    for size in SIZES:
        row = []
        for name, first_launch, taps, frame, reward in SHOTS:
            row.append(shoot(host, content, out, name, first_launch, taps, frame, reward, size))
            names.append(os.path.basename(row[-1]))
        rows.append(row)
    for helper in ("reward-store.plist", "server-time.txt"):
        if os.path.exists(os.path.join(out, helper)):
            os.remove(os.path.join(out, helper))
    contact_sheet(rows, os.path.join(out, "contact-sheet.png"))
    with open(os.path.join(out, "contact-sheet.txt"), "w") as listing:
        listing.write("Rows by screen shape, left to right:\n" + "\n".join(names) + "\n")
    print(os.path.join(out, "contact-sheet.png"))


if __name__ == "__main__":
    main()
