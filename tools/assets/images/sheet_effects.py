"""The clear animations, 280 x 200 points a frame, played at 0.2 s a frame over the result back.

Everything sits in the upper 120 points of a frame: the result screen's first button row lies
under the lower part of the animation's area (from about 130 points down).
"""
import math

import icons
from canvas import Canvas
from figures import PENTAGRAM, draw_figure, draw_marker
from manifest import EFFECT, GAME_CLEAR_FRAMES, STAGE_CLEAR_FRAMES
from style import BLUE, GOLD, GOLD_DEEP, GREEN, INK, ORANGE, PANEL, SHADOW, with_alpha

WIDTH, HEIGHT = EFFECT

STAR_CENTRE = (140, 52)
STAR_RADIUS = 42
PENTAGRAM_INNER = 0.382       # where a pentagram's lines cross, as a share of its radius


def headline(canvas, centre, text, size, alpha=255):
    canvas.text((centre[0], centre[1] + 2), text, size, with_alpha(SHADOW, alpha * 50 // 255))
    canvas.text(centre, text, size, with_alpha(BLUE, alpha), outline=size * 0.09,
                outline_colour=with_alpha(PANEL, alpha))


def ring_burst(canvas, centre, radius, alpha):
    canvas.ring(centre, radius, 3, with_alpha(GOLD, alpha))


def sparkles(canvas, centre, distance, size, alpha, count=5, turn=0):
    for i in range(count):
        angle = math.radians(-90 + 36 + i * 360 / count + turn)
        point = (centre[0] + distance * math.cos(angle), centre[1] + distance * math.sin(angle))
        icons.sparkle(canvas, point, size, with_alpha(GOLD, alpha))


# -- stage clear: the stroke draws a star, which lights up, and "CLEAR!" pops in ---------------

# Per frame from the seventh: star fill scale, burst ring (radius, alpha), "CLEAR!" scale,
# sparkles (distance, size, alpha).
STAGE_CLEAR_FINALE = {
    7: (0.55, (36, 220), None, None),
    8: (1.12, (56, 120), 0.55, (52, 4, 160)),
    9: (0.96, (70, 40), 1.2, (58, 6, 255)),
    10: (1.02, None, 0.94, (64, 7, 230)),
    11: (1.0, None, 1.04, (68, 5.5, 170)),
    12: (1.0, None, 1.0, (60, 5, 255)),
}


def stage_clear(frame):
    def paint():
        canvas = Canvas(WIDTH, HEIGHT)
        traced = min(frame - 1, len(PENTAGRAM.segments))
        finale = STAGE_CLEAR_FINALE.get(frame)
        if finale:
            fill_scale, burst, text_scale, glints = finale
            if burst:
                ring_burst(canvas, STAR_CENTRE, burst[0], burst[1])
            outline = icons.star_points(STAR_CENTRE, STAR_RADIUS * fill_scale, PENTAGRAM_INNER)
            canvas.polygon(outline, GOLD_DEEP, blur=2.5, offset=(0, 1.5))
            canvas.polygon(outline, GOLD)
        placed = draw_figure(canvas, PENTAGRAM, STAR_CENTRE, STAR_RADIUS, traced=traced,
                             line_width=4.5, marker_radius=5.5)
        if 1 < frame <= 6:
            # The finger on the point just reached, and the little flash of arriving there.
            here = placed[PENTAGRAM.stroke[traced]]
            canvas.circle(here, 11, with_alpha(BLUE, 60))
            canvas.ring(here, 11, 1.5, with_alpha(BLUE, 190))
            draw_marker(canvas, here, 5.5)
        if finale and glints:
            sparkles(canvas, STAR_CENTRE, glints[0], glints[1], glints[2], turn=frame * 6)
        if finale and text_scale:
            headline(canvas, (140, 105), "CLEAR!", 28 * text_scale)
        return canvas
    return paint


# -- game clear: fireworks, a trophy, "ALL CLEAR!" and "CONGRATULATIONS" --------------------------

TROPHY_CENTRE = (140, 50)
TROPHY_SIZE = 72
# Each firework: where it bursts, its colour, and the frame it bursts on (the rocket rises in the
# frame before). A burst lasts five frames.
FIREWORKS = [((50, 40), BLUE, 1), ((230, 34), ORANGE, 2), ((30, 86), GREEN, 4),
             ((250, 82), GOLD_DEEP, 6), ((60, 30), ORANGE, 8), ((222, 40), BLUE, 9)]
BURST_FRAMES = 5
TROPHY_SCALE = {2: 0.35, 3: 0.75, 4: 1.16}
TITLE_SCALE = {5: 0.5, 6: 1.2}
SUBTITLE_ALPHA = {7: 90, 8: 190}
TROPHY_SHINE = {8: 5, 9: 7, 10: 4, 13: 6}
TROPHY_FROM, TITLE_FROM, SUBTITLE_FROM = 2, 5, 7


def rocket(canvas, target, colour):
    start = (target[0], target[1] + 44)
    canvas.polyline([start, (target[0], target[1] + 14)], 2, with_alpha(colour, 110))
    canvas.circle((target[0], target[1] + 12), 2.5, with_alpha(colour, 230))


def burst(canvas, centre, colour, progress, radius=24):
    """A firework progress (0..1) of the way through: rays flying out and fading."""
    reach = radius * (1 - (1 - progress) ** 2.2)
    alpha = round(255 * (1 - progress ** 1.6))
    if alpha <= 0:
        return
    for i in range(12):
        angle = math.radians(i * 30 + 8)
        dx, dy = math.cos(angle), math.sin(angle)
        outer = (centre[0] + dx * reach, centre[1] + dy * reach + progress * 5)
        inner = (centre[0] + dx * reach * 0.55, centre[1] + dy * reach * 0.55 + progress * 4)
        canvas.polyline([inner, outer], 2.2, with_alpha(colour, alpha * 2 // 3))
        canvas.circle(outer, 2.4, with_alpha(colour, alpha))
    if progress < 0.3:
        canvas.circle(centre, 6 * (1 - progress), with_alpha(PANEL, 220))


def trophy(canvas, scale, shine):
    size = TROPHY_SIZE * scale
    canvas.circle(TROPHY_CENTRE, size * 0.55, with_alpha(GOLD, 50), blur=6)
    icons.trophy(canvas, (TROPHY_CENTRE[0], TROPHY_CENTRE[1] + 1.5), size, GOLD_DEEP)
    icons.trophy(canvas, TROPHY_CENTRE, size, GOLD, emblem=PANEL)
    if shine:
        icons.sparkle(canvas, (TROPHY_CENTRE[0] + size * 0.2, TROPHY_CENTRE[1] - size * 0.3),
                      shine, PANEL)


def game_clear(frame):
    def paint():
        canvas = Canvas(WIDTH, HEIGHT)
        for centre, colour, burst_frame in FIREWORKS:
            if frame == burst_frame - 1:
                rocket(canvas, centre, colour)
            elif burst_frame <= frame < burst_frame + BURST_FRAMES:
                burst(canvas, centre, colour, (frame - burst_frame) / (BURST_FRAMES - 1))
        if frame >= TROPHY_FROM:
            trophy(canvas, TROPHY_SCALE.get(frame, 1.0), TROPHY_SHINE.get(frame))
        if frame >= TITLE_FROM:
            headline(canvas, (140, 94), "ALL CLEAR!", 22 * TITLE_SCALE.get(frame, 1.0))
        if frame >= SUBTITLE_FROM:
            alpha = SUBTITLE_ALPHA.get(frame, 255)
            canvas.text((140, 114), "CONGRATULATIONS", 11, with_alpha(INK, alpha),
                        outline=1.2, outline_colour=with_alpha(PANEL, alpha))
        if frame == GAME_CLEAR_FRAMES:
            for point, size in (((46, 42), 6), ((236, 38), 5), ((30, 86), 4.5), ((250, 82), 5.5)):
                icons.sparkle(canvas, point, size, GOLD)
        return canvas
    return paint


PAINTERS = {
    **{"ending_effect_stageclear_%d.png" % i: stage_clear(i)
       for i in range(1, STAGE_CLEAR_FRAMES + 1)},
    **{"ending_effect_gameclear_%d.png" % i: game_clear(i)
       for i in range(1, GAME_CLEAR_FRAMES + 1)},
}
