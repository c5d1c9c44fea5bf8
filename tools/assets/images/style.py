"""The one palette, typeface and scale every Strokelander image is drawn with."""

# One design point is PIXELS_PER_POINT pixels in the sheets (the game's content scale).
PIXELS_PER_POINT = 2
# Shapes are drawn this many times larger again and box-filtered down for smooth edges.
SUPERSAMPLING = 4

FONT_PATH = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"

BACKGROUND = (246, 241, 232)
BACKGROUND_DEEP = (236, 228, 214)      # a shade darker, for dots and faint frames
PANEL = (255, 255, 255)
INK = (52, 58, 64)
INK_SOFT = (120, 126, 132)
BLUE = (26, 152, 238)                  # traced segments, primary buttons
BLUE_DEEP = (16, 116, 190)
BLUE_LIGHT = (150, 205, 245)
ORANGE = (192, 113, 2)                 # untraced segments, secondary accent
ORANGE_LIGHT = (236, 190, 120)
GREEN = (72, 170, 110)                 # "next"
GREEN_DEEP = (48, 134, 84)
GOLD = (246, 190, 60)
GOLD_DEEP = (206, 140, 20)
LOCK_FACE = (226, 221, 212)
LOCK_INK = (146, 141, 134)
SHADOW = (52, 58, 64)


def with_alpha(rgb, alpha):
    return (rgb[0], rgb[1], rgb[2], alpha)


def mix(a, b, t):
    """The colour t of the way from a to b (0 gives a, 1 gives b)."""
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))
