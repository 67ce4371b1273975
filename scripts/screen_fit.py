"""The game's screen fit, for scripts that touch its screens: the 960x640
design is scaled to fit the screen whole and centred, and the visible space
around it starts at the screen's bottom-left."""

DESIGN = (960, 640)


def layout(width, height):
    """The scale, the visible size and the appended origin of the design, on a screen of that many pixels."""
    scale = min(width / DESIGN[0], height / DESIGN[1])
    visible = (width / scale, height / scale)
    origin = ((visible[0] - DESIGN[0]) / 2, (visible[1] - DESIGN[1]) / 2)
    return scale, visible, origin


def design_tap(width, height, x, y):
    """Pixels (top-left origin) of a point in design coordinates (plus the appended origin)."""
    scale, _, origin = layout(width, height)
    return round((origin[0] + x) * scale), round(height - (origin[1] + y) * scale)


def visible_tap(width, height, x, y):
    """Pixels of a point in visible coordinates (the map's and the HUD's own)."""
    scale, _, _ = layout(width, height)
    return round(x * scale), round(height - y * scale)
