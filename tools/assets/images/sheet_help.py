"""The help overlay's frames ("help_gameimage"): its back and the rules picture."""
import icons
from backgrounds import help_background
from canvas import text_extent
from figures import DIAMOND, HOUSE, draw_figure
from style import BACKGROUND_DEEP, BLUE, INK, with_alpha
from widgets import PRIMARY, panel, round_badge

CAPTION_SIZE = 11


def rules_picture():
    """Three lessons: trace every line once, start anywhere, undo and restart."""
    canvas = panel(280, 190, radius=18)
    canvas.text((140, 20), "HOW TO PLAY", 16, INK)

    placed = draw_figure(canvas, HOUSE, (74, 78), 44, traced=4, line_width=3.5, marker_radius=4.5)
    finger = placed[HOUSE.stroke[4]]
    canvas.circle(finger, 8.5, with_alpha(BLUE, 70))
    canvas.ring(finger, 8.5, 1.5, with_alpha(BLUE, 200))
    caption(canvas, 74, ["Trace every line", "exactly once"])

    placed = draw_figure(canvas, DIAMOND, (206, 76), 40, line_width=3.5, marker_radius=4.5)
    for radius, alpha in ((13, 60), (8.5, 110)):
        canvas.ring(placed[3], radius, 2, with_alpha(BLUE, alpha))
    caption(canvas, 206, ["Start at", "any point"])

    canvas.polyline([(24, 146), (256, 146)], 1.5, BACKGROUND_DEEP)
    lesson_with_badge(canvas, 74, icons.undo, "Undo a line")
    lesson_with_badge(canvas, 206, icons.restart, "Start over")
    return canvas


def caption(canvas, x, lines):
    for index, line in enumerate(lines):
        canvas.text((x, 119 + index * 14), line, CAPTION_SIZE, INK, max_width=124)


def lesson_with_badge(canvas, x, glyph, text):
    """A button's badge with what it does beside it, the pair centred on x."""
    radius, gap = 12, 7
    text_width = text_extent(text, CAPTION_SIZE)[0]
    left = x - (2 * radius + gap + text_width) / 2
    round_badge(canvas, (left + radius, 166), radius, glyph, PRIMARY)
    canvas.text((left + 2 * radius + gap + text_width / 2, 166), text, CAPTION_SIZE, INK)


PAINTERS = {
    "help_back.png": help_background,
    "help_help.png": rules_picture,
}
