"""The full-screen pictures. Most are drawn for the base window (320 x 480 points) and keep a rim
of the plain background colour, the colour the window is cleared to, so the edges left uncovered
on taller windows blend in. The help back and the title's decoration are square (SQUARE_SCREEN).
Sideways, where windows run from square to 22:9, the title, the stage select and the result lay
the dot tile edge to edge over the whole window and put the rest (a light, figures, confetti) on
top as pictures of their own ("sideways_gameimage")."""
import math
import random

from canvas import Canvas
from figures import ENVELOPE, FISH, HOUSE, draw_figure
from manifest import DOT_TILE, FULL_SCREEN, SIDE_FIGURE, SIDEWAYS_SCREEN, SQUARE_SCREEN, TITLE_LIGHT
from style import BACKGROUND, BACKGROUND_DEEP, BLUE, GOLD, GREEN, ORANGE, PANEL, mix, with_alpha

WIDTH, HEIGHT = FULL_SCREEN
DOT_SPACING = 20
DOT_COLOUR = mix(BACKGROUND_DEEP, (200, 190, 172), 0.35)
PLAIN_RIM = 14          # points along every edge left in the plain background colour
FADE = 36               # over which the dots fade in from the rim


def dot_grid(canvas, radius=1.1, size=FULL_SCREEN, fade=True):
    """A quiet grid of dots, half a spacing in from the edges; faded out towards every edge for a
    picture that may leave part of the window uncovered."""
    width, height = size
    for row in range(height // DOT_SPACING):
        for column in range(width // DOT_SPACING):
            x = DOT_SPACING / 2 + column * DOT_SPACING
            y = DOT_SPACING / 2 + row * DOT_SPACING
            edge = min(x, y, width - x, height - y)
            strength = max(0.0, min(1.0, (edge - PLAIN_RIM) / FADE)) if fade else 1.0
            if strength > 0:
                canvas.circle((x, y), radius, mix(BACKGROUND, DOT_COLOUR, strength))


def dot_tile():
    """A piece of the dot grid at full strength that the game lays edge to edge over a window of
    any shape (sideways ones are wider than the pictures): its dots keep their spacing across the
    seams."""
    assert all(side % DOT_SPACING == 0 for side in DOT_TILE)
    canvas = Canvas(*DOT_TILE, BACKGROUND)
    dot_grid(canvas, size=DOT_TILE, fade=False)
    return canvas


def board_background():
    canvas = Canvas(WIDTH, HEIGHT, BACKGROUND)
    dot_grid(canvas)
    return canvas


def wide_board_background():
    """The board's back on a sideways window: square, so that it reaches the left and right edges
    of every sideways window and the top and bottom of the squarest."""
    canvas = Canvas(*SQUARE_SCREEN, BACKGROUND)
    dot_grid(canvas, size=SQUARE_SCREEN)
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
    """Faint figures along the bottom of an upright title, clear of the logo and the buttons. The
    picture is square like the help back and upright shows its middle 320 columns; a sideways
    title places figures of its own by its edges (sideways_title_left and _right)."""
    side = SQUARE_SCREEN[0]
    margin = (side - WIDTH) // 2
    canvas = Canvas(side, side)
    for figure, (x, y), scale, traced in [
        (HOUSE, (58, 444), 34, 5),
        (ENVELOPE, (160, 452), 22, 6),
        (FISH, (262, 448), 36, 3),
    ]:
        draw_faint_figure(canvas, figure, (x + margin, y), scale, traced)
    return canvas


def draw_faint_figure(canvas, figure, centre, scale, traced):
    draw_figure(canvas, figure, centre, scale, traced=traced, line_width=2.5, marker_radius=3.5,
                alpha=95)


def side_figure(figure, scale, traced):
    """One of the faint figures that a sideways title stands by its left and right edges, as a
    frame of its own: the title places them by the edges of a window of any width."""
    canvas = Canvas(*SIDE_FIGURE)
    draw_faint_figure(canvas, figure, (SIDE_FIGURE[0] / 2, SIDE_FIGURE[1] / 2), scale, traced)
    return canvas


def title_light():
    """The soft light that a sideways title puts behind its logo, which stands by the right edge."""
    width, height = TITLE_LIGHT
    canvas = Canvas(width, height)
    canvas.rounded_rect((20, 20, width - 20, height - 20), 70, with_alpha(PANEL, 190), blur=22)
    return canvas


def result_background():
    canvas = Canvas(WIDTH, HEIGHT, BACKGROUND)
    dot_grid(canvas)
    canvas.circle((WIDTH / 2, HEIGHT / 2 - 30), 120, with_alpha(PANEL, 200), blur=30)
    confetti(canvas, FULL_SCREEN, (120, 170))
    return canvas


def result_sideways_overlay():
    """What a sideways result lays over the dots laid edge to edge: the light behind the animation
    and the confetti round it, clear of the middle where the animation and the row of buttons are."""
    width, height = SIDEWAYS_SCREEN
    canvas = Canvas(width, height)
    canvas.circle((width / 2, height / 2 - 20), 110, with_alpha(PANEL, 200), blur=30)
    confetti(canvas, SIDEWAYS_SCREEN, (175, 115))
    return canvas


def confetti(canvas, size, clear_half):
    """Scattered pieces in the palette's colours near the edges, none within clear_half (x, y) of
    the middle; the same every run."""
    width, height = size
    rng = random.Random(20130909)
    colours = [BLUE, ORANGE, GREEN, GOLD]
    placed = 0
    while placed < 38:
        x = rng.uniform(PLAIN_RIM + 6, width - PLAIN_RIM - 6)
        y = rng.uniform(PLAIN_RIM + 6, height - PLAIN_RIM - 6)
        # Keep the middle free for the animation and the buttons.
        if abs(x - width / 2) < clear_half[0] and abs(y - height / 2) < clear_half[1]:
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
