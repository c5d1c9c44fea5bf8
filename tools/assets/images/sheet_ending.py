"""The result screen's frames ("ending_gameimage"): back, layout panels, title and buttons."""
from backgrounds import result_background
from canvas import Canvas
from manifest import RESULT_BUTTON
from style import BLUE, PANEL, SHADOW, with_alpha
from widgets import NEXT, PLAIN, RESULT_LABEL, panel, pill_button


def clear_title():
    canvas = Canvas(300, 60)
    canvas.text((150, 31.5), "CLEAR!", 38, with_alpha(SHADOW, 45), max_width=280)
    canvas.text((150, 30), "CLEAR!", 38, BLUE, max_width=280, outline=2, outline_colour=PANEL)
    return canvas


PAINTERS = {
    "ending_back.png": result_background,
    "ending_detailback.png": lambda: panel(280, 200, radius=18),
    "ending_detailsmallback.png": lambda: panel(40, 20, radius=6),
    "ending_title.png": clear_title,
    "ending_btn_moreapps.png": lambda: pill_button(*RESULT_BUTTON, "RECOMMEND", PLAIN, RESULT_LABEL),
    "ending_btn_selectback.png": lambda: pill_button(*RESULT_BUTTON, "STAGES", PLAIN, RESULT_LABEL),
    "ending_btn_title.png": lambda: pill_button(*RESULT_BUTTON, "TITLE", PLAIN, RESULT_LABEL),
    "ending_btn_nextstage.png": lambda: pill_button(*RESULT_BUTTON, "NEXT", NEXT, RESULT_LABEL),
}
