"""A small anti-aliased canvas for the overlay pictures: shapes are signed
distance functions, filled with one pixel of soft edge and blended over
what is already drawn (straight alpha). Coordinates are in points of the
full-size art, y down; a canvas made at a scale draws the same picture
smaller. Glyphs are strokes, so digits stay sharp at any cell size."""

import math


def mix(a, b, t):
    """The colour a part t of the way from a to b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Shape:
    """A signed distance function (negative inside) and the box (left, top,
    right, bottom) outside which it is surely positive."""

    def __init__(self, sdf, bounds):
        self.sdf = sdf
        self.bounds = bounds

    def __call__(self, x, y):
        return self.sdf(x, y)


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, inner, outer):
    middle, half = (inner + outer) / 2, (outer - inner) / 2
    return Shape(lambda x, y: abs(math.hypot(x - cx, y - cy) - middle) - half,
                 (cx - outer, cy - outer, cx + outer, cy + outer))


def ellipse(cx, cy, rx, ry):
    # Close enough to a true distance for soft edges of a few pixels.
    def sdf(x, y):
        u, v = (x - cx) / rx, (y - cy) / ry
        return (math.hypot(u, v) - 1.0) * min(rx, ry)
    return Shape(sdf, (cx - rx, cy - ry, cx + rx, cy + ry))


def rounded_rect(left, top, width, height, radius):
    cx, cy = left + width / 2, top + height / 2
    hx, hy = width / 2 - radius, height / 2 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return Shape(sdf, (left, top, left + width, top + height))


def capsule(x1, y1, x2, y2, r):
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy or 1e-9

    def sdf(x, y):
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length2))
        return math.hypot(x - x1 - t * dx, y - y1 - t * dy) - r
    return Shape(sdf, (min(x1, x2) - r, min(y1, y2) - r, max(x1, x2) + r, max(y1, y2) + r))


def polygon(points):
    """A convex polygon, points in either winding."""
    area = sum(points[i][0] * points[(i + 1) % len(points)][1] - points[(i + 1) % len(points)][0] * points[i][1]
               for i in range(len(points)))
    sign = -1.0 if area > 0 else 1.0
    edges = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        length = math.hypot(bx - ax, by - ay) or 1e-9
        edges.append((ax, ay, (by - ay) / length * sign, -(bx - ax) / length * sign))

    def sdf(x, y):
        return max(-((x - ax) * nx + (y - ay) * ny) for ax, ay, nx, ny in edges)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


NOWHERE = Shape(lambda x, y: 1e9, (0, 0, 0, 0))


def union(*shapes):
    if not shapes:
        return NOWHERE
    bounds = (min(s.bounds[0] for s in shapes), min(s.bounds[1] for s in shapes),
              max(s.bounds[2] for s in shapes), max(s.bounds[3] for s in shapes))

    def sdf(x, y):
        # Only the parts whose box is near the point can be the nearest inside.
        best = 1e9
        for shape in shapes:
            left, top, right, bottom = shape.bounds
            if left - 2 <= x <= right + 2 and top - 2 <= y <= bottom + 2:
                best = min(best, shape(x, y))
        return best
    return Shape(sdf, bounds)


def subtract(shape, cut):
    return Shape(lambda x, y: max(shape(x, y), -cut(x, y)), shape.bounds)


def grow(shape, amount):
    left, top, right, bottom = shape.bounds
    return Shape(lambda x, y: shape(x, y) - amount, (left - amount, top - amount, right + amount, bottom + amount))


# Stroke glyphs in a box of 1 by 2 units, y down: lists of segments.
_A, _B, _C, _D = (0, 0), (1, 0), (0, 1), (1, 1)
_E, _F = (0, 2), (1, 2)
SEGMENTS = {"a": (_A, _B), "b": (_B, _D), "c": (_D, _F), "d": (_E, _F), "e": (_C, _E), "f": (_A, _C), "g": (_C, _D)}
DIGIT_SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
                  "7": "abc", "8": "abcdefg", "9": "abcdfg"}
GLYPHS = {ch: [SEGMENTS[s] for s in segs] for ch, segs in DIGIT_SEGMENTS.items()}
GLYPHS.update({
    # A stem in the middle with a flag and a foot: a one at the cell's edge
    # leaves a gap in a number.
    "1": [((0.55, 0), (0.55, 2)), ((0.2, 0.4), (0.55, 0)), ((0.2, 2), (0.9, 2))],
    "O": [SEGMENTS[s] for s in "abcdef"],
    "K": [((0, 0), (0, 2)), ((1, 0), (0, 1.05)), ((0.3, 0.85), (1, 2))],
    "X": [((0, 0), (1, 2)), ((1, 0), (0, 2))],
    "!": [((0.5, 0), (0.5, 1.3))],
    "$": [SEGMENTS[s] for s in "afgcd"] + [((0.5, -0.25), (0.5, 2.25))],
    "-": [SEGMENTS["g"]],
})
# Glyphs that carry a dot: (x, y) in the glyph box.
GLYPH_DOTS = {"!": [(0.5, 1.85)], ":": [(0.5, 1.85)]}


def glyph_shape(char, left, top, width, height, weight):
    """The glyph drawn in the box (left, top, width, height) with strokes of
    radius weight, inset so that round caps stay inside."""
    scale_x, scale_y = (width - 2 * weight) / 1.0, (height - 2 * weight) / 2.0

    def at(point):
        return left + weight + point[0] * scale_x, top + weight + point[1] * scale_y

    parts = [capsule(*at(p), *at(q), weight) for p, q in GLYPHS.get(char, [])]
    parts += [circle(*at(p), weight * 1.25) for p in GLYPH_DOTS.get(char, [])]
    return union(*parts)


def text_shape(text, left, top, glyph_width, glyph_height, weight, gap):
    parts = [glyph_shape(ch, left + i * (glyph_width + gap), top, glyph_width, glyph_height, weight)
             for i, ch in enumerate(text)]
    return union(*parts)


class Canvas:
    """RGBA pixels of a picture width by height points at the given scale."""

    def __init__(self, width, height, scale):
        self.scale = scale
        self.width = max(1, int(round(width * scale)))
        self.height = max(1, int(round(height * scale)))
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.width * self.height)]

    def fill(self, shape, colour, bounds=None):
        """Blends the shape over the picture. colour is an RGBA tuple or a
        function of the point (x, y) in points. bounds (left, top, right,
        bottom, in points) further limits the pixels visited."""
        s = self.scale
        left, top, right, bottom = shape.bounds
        if bounds:
            left, top, right, bottom = max(left, bounds[0]), max(top, bounds[1]), min(right, bounds[2]), min(bottom, bounds[3])
        x0, y0 = max(0, int(left * s) - 2), max(0, int(top * s) - 2)
        x1, y1 = min(self.width, int(math.ceil(right * s)) + 2), min(self.height, int(math.ceil(bottom * s)) + 2)
        soft = 1.0 / s  # one pixel of edge, in points
        half = soft / 2
        constant = None if callable(colour) else colour
        by_row = getattr(colour, "by_row", False)
        pixels, width, sdf = self.pixels, self.width, shape.sdf
        for py in range(y0, y1):
            y = (py + 0.5) / s
            row = py * width
            row_colour = colour(0, y) if by_row else constant
            for px in range(x0, x1):
                x = (px + 0.5) / s
                d = sdf(x, y)
                if d >= half:
                    continue
                r, g, b, a = row_colour or colour(x, y)
                if d <= -half and a == 255:
                    pixels[row + px] = [r, g, b, 1.0]
                    continue
                alpha = a / 255.0 * (1.0 if d <= -half else 0.5 - d / soft)
                if alpha <= 0:
                    continue
                dst = pixels[row + px]
                keep = dst[3] * (1 - alpha)
                out_a = alpha + keep
                pixels[row + px] = [(r * alpha + dst[0] * keep) / out_a, (g * alpha + dst[1] * keep) / out_a,
                                    (b * alpha + dst[2] * keep) / out_a, out_a]

    def pixel(self, x, y):
        r, g, b, a = self.pixels[y * self.width + x]
        return (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))

    def row(self, y):
        """The bytes of row y, as pixel() gives them one by one."""
        start = y * self.width
        return bytes(channel for r, g, b, a in self.pixels[start:start + self.width]
                     for channel in (int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))


def vertical(top_colour, bottom_colour, top, bottom):
    """A colour function fading from top to bottom."""
    span = (bottom - top) or 1.0

    def paint(x, y):
        return mix(top_colour, bottom_colour, max(0.0, min(1.0, (y - top) / span)))
    paint.by_row = True
    return paint


def radial(inner_colour, outer_colour, cx, cy, radius):
    return lambda x, y: mix(inner_colour, outer_colour, max(0.0, min(1.0, math.hypot(x - cx, y - cy) / radius)))
