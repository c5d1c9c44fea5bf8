"""The full-screen pictures. Most are drawn for the base window (320 x 480 points) and keep a rim
of the plain background colour, the colour the window is cleared to, so the edges left uncovered
on taller or wider windows blend in. The help back and the title's decoration are square
(SQUARE_SCREEN), so that either way up they reach every edge of the window."""
import math
import random

from canvas import Canvas
from figures import DIAMOND, ENVELOPE, FISH, HOUSE, PENTAGRAM, draw_figure
from manifest import FULL_SCREEN, SQUARE_SCREEN
from style import BACKGROUND, BACKGROUND_DEEP, BLUE, GOLD, GREEN, ORANGE, PANEL, mix, with_alpha

WIDTH, HEIGHT = FULL_SCREEN
DOT_SPACING = 20
DOT_COLOUR = mix(BACKGROUND_DEEP, (200, 190, 172), 0.35)
PLAIN_RIM = 14          # points along every edge left in the plain background colour
FADE = 36               # over which the dots fade in from the rim


def dot_grid(canvas, radius=1.1):
    """A quiet grid of dots that fades out towards every edge."""
    for row in range(HEIGHT // DOT_SPACING):
        for column in range(WIDTH // DOT_SPACING):
            x = DOT_SPACING / 2 + column * DOT_SPACING
            y = DOT_SPACING / 2 + row * DOT_SPACING
            edge = min(x, y, WIDTH - x, HEIGHT - y)
            strength = max(0.0, min(1.0, (edge - PLAIN_RIM) / FADE))
            if strength > 0:
                canvas.circle((x, y), radius, mix(BACKGROUND, DOT_COLOUR, strength))


def board_background():
    canvas = Canvas(WIDTH, HEIGHT, BACKGROUND)
    dot_grid(canvas)
    return canvas


def help_background():
    """The help overlay's back, square so that it covers the window either way up: plain, with a
    soft light in the middle that both ways show, behind the rules picture."""
    side = SQUARE_SCREEN[0]
    canvas = Canvas(side, side, BACKGROUND)
    canvas.circle((side / 2, side / 2), 130, with_alpha(PANEL, 170), blur=40)
    return canvas


def title_background():
    canvas = Canvas(WIDTH, HEIGHT, BACKGROUND)
    dot_grid(canvas)
    # A soft light behind the logo.
    canvas.rounded_rect((40, 90, 280, 230), 70, with_alpha(PANEL, 190), blur=22)
    return canvas


def title_decoration():
    """Faint figures clear of the logo, the buttons and the icon row, either way up. The picture
    is square: an upright phone shows its middle columns and the figures along the bottom; a
    sideways one its middle rows and the figures in the side strips. The middle, which both
    show, stays empty, for the two layouts place their buttons and icons differently there."""
    side = SQUARE_SCREEN[0]
    margin = (side - WIDTH) // 2
    canvas = Canvas(side, side)
    upright = [
        (HOUSE, (58, 444), 34, 5),
        (ENVELOPE, (160, 452), 22, 6),
        (FISH, (262, 448), 36, 3),
    ]
    sideways = [
        (DIAMOND, (42, 196), 30, 2),
        (PENTAGRAM, (side - 34, 372), 16, 0),
    ]
    placements = [(figure, (x + margin, y), scale, traced)
                  for figure, (x, y), scale, traced in upright] + sideways
    for figure, centre, scale, traced in placements:
        draw_figure(canvas, figure, centre, scale, traced=traced, line_width=2.5,
                    marker_radius=3.5, alpha=95)
    return canvas


def result_background():
    canvas = Canvas(WIDTH, HEIGHT, BACKGROUND)
    dot_grid(canvas)
    canvas.circle((WIDTH / 2, HEIGHT / 2 - 30), 120, with_alpha(PANEL, 200), blur=30)
    confetti(canvas)
    return canvas


def confetti(canvas):
    """Scattered pieces in the palette's colours near the edges; the same every run."""
    rng = random.Random(20130909)
    colours = [BLUE, ORANGE, GREEN, GOLD]
    placed = 0
    while placed < 38:
        x = rng.uniform(PLAIN_RIM + 6, WIDTH - PLAIN_RIM - 6)
        y = rng.uniform(PLAIN_RIM + 6, HEIGHT - PLAIN_RIM - 6)
        # Keep the middle free for the animation and the buttons.
        if abs(x - WIDTH / 2) < 120 and abs(y - HEIGHT / 2) < 170:
            continue
        colour = with_alpha(colours[placed % len(colours)], 120)
        angle = math.radians(rng.uniform(0, 180))
        if placed % 3 == 0:
            canvas.circle((x, y), rng.uniform(2.0, 3.2), colour)
        else:
            canvas.polygon(strip((x, y), rng.uniform(3.5, 5.5), 1.6, angle), colour)
        placed += 1


def strip(centre, half_length, half_width, angle):
    """The corners of a rectangle turned by angle (radians) about its centre."""
    dx, dy = math.cos(angle), math.sin(angle)
    return [(centre[0] + dx * along - dy * across, centre[1] + dy * along + dx * across)
            for along, across in ((half_length, half_width), (-half_length, half_width),
                                  (-half_length, -half_width), (half_length, -half_width))]
