#!/usr/bin/env python3
"""Compares the screenshots of two folders pixel for pixel: every PNG of the
first folder against the one of the same name in the second. Prints, for
each, "same" or how many pixels differ, by how much at most and where; the
exit code is 1 when any differs or is missing.

    scripts/png_difference.py BEFORE_DIR AFTER_DIR

Reads the host's own screenshots: 8-bit RGB or RGBA, not interlaced."""

import os
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, rows of bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG" % path)
    pos, idat, header = 8, [], None
    while pos < len(data):
        (length,), kind = struct.unpack(">I", data[pos:pos + 4]), data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA without interlace is read" % path)
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def difference(before, after):
    """None when the pictures are the same, else a line that says how they differ."""
    with open(before, "rb") as a, open(after, "rb") as b:
        if a.read() == b.read():
            return None
    w1, h1, c1, rows1 = read_png(before)
    w2, h2, c2, rows2 = read_png(after)
    if (w1, h1, c1) != (w2, h2, c2):
        return "size %dx%dx%d against %dx%dx%d" % (w1, h1, c1, w2, h2, c2)
    count, largest, box = 0, 0, [w1, h1, -1, -1]
    for y, (a, b) in enumerate(zip(rows1, rows2)):
        if a == b:
            continue
        for x in range(w1):
            pa, pb = a[x * c1:(x + 1) * c1], b[x * c1:(x + 1) * c1]
            if pa != pb:
                count += 1
                largest = max(largest, max(abs(i - j) for i, j in zip(pa, pb)))
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if count == 0:
        return None
    return "%d pixels differ, by at most %d, within x %d-%d, y %d-%d" % (count, largest, box[0], box[2], box[1], box[3])


def main(before_dir, after_dir):
    status = 0
    for name in sorted(os.listdir(before_dir)):
        if not name.endswith(".png"):
            continue
        after = os.path.join(after_dir, name)
        if not os.path.exists(after):
            print("MISSING screenshot: %s" % name)
            status = 1
            continue
        found = difference(os.path.join(before_dir, name), after)
        if found is None:
            print("same screenshot: %s" % name)
        else:
            print("DIFFERENT screenshot: %s: %s" % (name, found))
            status = 1
    return status


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
