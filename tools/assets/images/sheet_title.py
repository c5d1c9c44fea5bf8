"""The title screen's frames ("title_gameimage"); the pause overlay borrows "title_btn_quorin"."""
import icons
from backgrounds import title_background, title_decoration
from canvas import Canvas
from figures import HOUSE, draw_figure
from style import BLUE, GOLD, INK, ORANGE, PANEL, SHADOW, with_alpha
from widgets import PILL_LABEL, PLAIN, PRIMARY, WARM, pill_button, round_button


def logo():
    canvas = Canvas(260, 120)
    draw_figure(canvas, HOUSE, (130, 40), 42, traced=5, line_width=4, marker_radius=4.5)
    icons.sparkle(canvas, (88, 22), 6, GOLD)
    icons.sparkle(canvas, (175, 50), 4.5, GOLD)
    centre = (130, 92)
    canvas.text((centre[0], centre[1] + 1.5), "Strokelander", 34, with_alpha(SHADOW, 40),
                max_width=250)
    canvas.text(centre, "Strokelander", 34, INK, max_width=250, accent=(6, BLUE))
    return canvas


def icon(glyph):
    return lambda: round_button(36, glyph, PLAIN, glyph_scale=0.66)


def speaker_off(canvas, centre, size, colour):
    icons.speaker_off(canvas, centre, size, colour, PANEL, ORANGE)


def new_badge():
    canvas = Canvas(36, 18)
    canvas.rounded_rect((1, 1, 35, 17), 8, ORANGE)
    canvas.text((18, 9), "NEW", 9, PANEL, max_width=28)
    return canvas


PAINTERS = {
    "title_back_1.png": title_background,
    "title_back_2.png": title_decoration,
    "title_title.png": logo,
    "title_btn_start.png": lambda: pill_button(130, 48, "START", PRIMARY, PILL_LABEL),
    "title_btn_worldranking.png": lambda: pill_button(130, 48, "RANKING", WARM, PILL_LABEL),
    "title_btn_moreapps.png": lambda: pill_button(130, 48, "RECOMMEND", PLAIN, PILL_LABEL),
    "title_btn_quorin.png": lambda: pill_button(130, 48, "OUR APPS", PLAIN, PILL_LABEL),
    "title_icon_speaker_on.png": icon(icons.speaker),
    "title_icon_speaker_off.png": icon(speaker_off),
    "title_icon_help.png": icon(icons.question_mark),
    "title_icon_share.png": icon(icons.share),
    "title_icon_worldranking_android.png": icon(icons.trophy),
    "title_new.png": new_badge,
}
