"""The help overlay's frames ("help_gameimage"): its back and the rules picture."""
import icons
from backgrounds import help_background
from figures import DIAMOND, HOUSE, draw_figure
from style import BACKGROUND_DEEP, BLUE, INK, with_alpha
from widgets import PRIMARY, panel, round_badge

CAPTION_SIZE = 11


def rules_picture():
    """Three lessons: trace every line once, start anywhere, undo and restart."""
    canvas = panel(280, 280, radius=18)
    canvas.text((140, 25), "HOW TO PLAY", 17, INK)

    placed = draw_figure(canvas, HOUSE, (74, 104), 60, traced=4, line_width=4, marker_radius=5)
    finger = placed[HOUSE.stroke[4]]
    canvas.circle(finger, 10, with_alpha(BLUE, 70))
    canvas.ring(finger, 10, 1.5, with_alpha(BLUE, 200))
    caption(canvas, 74, ["Trace every line", "exactly once"])

    placed = draw_figure(canvas, DIAMOND, (206, 100), 54, line_width=4, marker_radius=5)
    for radius, alpha in ((15, 60), (10, 110)):
        canvas.ring(placed[3], radius, 2, with_alpha(BLUE, alpha))
    caption(canvas, 206, ["Start at", "any point"])

    canvas.polyline([(24, 194), (256, 194)], 1.5, BACKGROUND_DEEP)
    round_badge(canvas, (74, 218), 15, icons.undo, PRIMARY)
    round_badge(canvas, (206, 218), 15, icons.restart, PRIMARY)
    canvas.text((74, 250), "Undo a line", CAPTION_SIZE, INK)
    canvas.text((206, 250), "Start over", CAPTION_SIZE, INK)
    return canvas


def caption(canvas, x, lines):
    for index, line in enumerate(lines):
        canvas.text((x, 162 + index * 15), line, CAPTION_SIZE, INK, max_width=124)


PAINTERS = {
    "help_back.png": help_background,
    "help_help.png": rules_picture,
}
