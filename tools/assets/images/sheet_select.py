"""The stage select's frames ("select_gameimage"): title, back button, arrows and the tiles."""
import icons
from canvas import Canvas
from manifest import STAGE_COUNT
from style import BLUE_DEEP, INK, LOCK_FACE, LOCK_INK, SHADOW, with_alpha
from widgets import PLAIN, PRIMARY, ButtonStyle, pill_button, round_button, tile

LOCKED = ButtonStyle(LOCK_FACE, (206, 200, 190), LOCK_INK)


def title_plate():
    canvas = Canvas(200, 32)
    box = (2, 1.5, 198, 29)
    canvas.rounded_rect(box, 13.75, with_alpha(SHADOW, 45), blur=1.2, offset=(0, 1))
    canvas.rounded_rect(box, 13.75, (255, 255, 255))
    canvas.text((100, 15.25), "SELECT STAGE", 14, INK, max_width=176)
    return canvas


def arrow(pointing):
    return lambda: round_button(
        32, lambda c, centre, size, colour: icons.chevron(c, centre, size, colour, pointing),
        PRIMARY, glyph_scale=0.6)


def stage_tile(number):
    def paint():
        canvas, centre = tile(46, PLAIN)
        canvas.text(centre, str(number), 19, BLUE_DEEP, max_width=34)
        return canvas
    return paint


def locked_tile():
    canvas, centre = tile(46, LOCKED)
    icons.padlock(canvas, centre, 30, LOCK_INK, LOCK_FACE)
    return canvas


PAINTERS = {
    "main_select_title.png": title_plate,
    "main_select_titleback.png": lambda: pill_button(100, 32, "BACK", PLAIN, 12.5),
    "main_select_left.png": arrow(-1),
    "main_select_right.png": arrow(1),
    **{"main_select_stage_%d.png" % n: stage_tile(n) for n in range(1, STAGE_COUNT + 1)},
    "main_select_stage_lock.png": locked_tile,
}
