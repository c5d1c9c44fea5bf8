"""The board's and the heads-up display's frames ("main_gameimage")."""
import icons
from backgrounds import board_background, wide_board_background
from canvas import Canvas
from figures import draw_marker
from manifest import FINGER_BAR, HUD_COLUMN, PILL
from style import BACKGROUND_DEEP, INK, PANEL, SHADOW, with_alpha
from widgets import PILL_LABEL, PLAIN, PRIMARY, pill_button, round_button

FINGER_BAR_COLOUR = (90, 180, 245, 170)


def hud_band():
    """A white band hanging from the top edge; the game writes the stage on its right and puts
    the three buttons round x = 80 on its middle line."""
    canvas = Canvas(320, 80)
    box = (4, -30, 316, 72)
    canvas.rounded_rect(box, 18, with_alpha(SHADOW, 55), blur=2.5, offset=(0, 1.5))
    canvas.rounded_rect(box, 18, PANEL)
    canvas.polyline([(178, 18), (178, 58)], 1.5, BACKGROUND_DEEP)
    return canvas


def hud_column():
    """The sideways heads-up panel: a white column standing at the right edge, as tall as the
    squarest sideways window, so that its rounded ends lie beyond the top and bottom of every
    window. The game writes the stage at its top and stacks the three buttons under it."""
    width, height = HUD_COLUMN
    canvas = Canvas(width, height)
    box = (6, -30, width + 30, height + 30)
    # Soft edges: the column's long edge stands at any fraction of a pixel, and a sharp line along
    # it would show each renderer's rounding of the sprite's place.
    canvas.rounded_rect(box, 18, with_alpha(SHADOW, 40), blur=4)
    canvas.rounded_rect(box, 18, PANEL, blur=1.5)
    return canvas


def finger_bar():
    width, height = FINGER_BAR
    canvas = Canvas(width, height)
    canvas.rounded_rect((0.5, 0.5, width - 0.5, height - 0.5), 2.5, FINGER_BAR_COLOUR)
    return canvas


def point_marker():
    canvas = Canvas(16, 16)
    draw_marker(canvas, (8, 8), 7.6)
    return canvas


def tap_to_start():
    canvas = Canvas(220, 30)
    canvas.text((110, 15), "TAP TO START", 20, PANEL, max_width=214, outline=1.6,
                outline_colour=with_alpha(INK, 210))
    return canvas


PAINTERS = {
    "main_back_1.png": board_background,
    "main_back_2.png": hud_band,
    "main_back_column.png": hud_column,
    "main_back_wide.png": wide_board_background,
    "main_line_2.png": finger_bar,
    "main_point.png": point_marker,
    "main_frame_pause.png": lambda: round_button(44, icons.pause, PRIMARY),
    "main_frame_undo.png": lambda: round_button(44, icons.undo, PRIMARY),
    "main_btn_restart.png": lambda: round_button(44, icons.restart, PRIMARY),
    "main_taptostart.png": tap_to_start,
    "main_btn_backgame.png": lambda: pill_button(*PILL, "RESUME", PRIMARY, PILL_LABEL),
    "main_btn_backtitle.png": lambda: pill_button(*PILL, "TITLE", PLAIN, PILL_LABEL),
}
