"""The title screen's frames ("title_gameimage"); the pause overlay borrows "title_btn_quorin"."""
import icons
from backgrounds import title_background, title_decoration
from canvas import Canvas
from figures import HOUSE, draw_figure
from manifest import PILL, START_HEADROOM, START_PILL
from style import BLUE, GOLD, INK, ORANGE, PANEL, SHADOW, with_alpha
from widgets import PILL_LABEL, PLAIN, PRIMARY, WARM, pill_button, round_button


def logo():
    """Drawn in the upper part of its frame: on a phone held sideways the title places the frame
    so low that its bottom strip lies behind the icon row, which must stay clear."""
    canvas = Canvas(260, 120)
    draw_figure(canvas, HOUSE, (130, 30), 34, traced=5, line_width=4, marker_radius=4.5)
    icons.sparkle(canvas, (95, 14), 6, GOLD)
    icons.sparkle(canvas, (168, 38), 4.5, GOLD)
    centre = (130, 69)
    canvas.text((centre[0], centre[1] + 1.5), "Strokelander", 32, with_alpha(SHADOW, 40),
                max_width=250)
    canvas.text(centre, "Strokelander", 32, INK, max_width=250, accent=(6, BLUE))
    return canvas


def pill_with_headroom(label, style):
    """A title pill at the bottom of a frame START_HEADROOM points taller (see the manifest)."""
    canvas = Canvas(*START_PILL)
    canvas.paste(pill_button(*PILL, label, style, PILL_LABEL), (0, START_HEADROOM))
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
    "title_btn_start.png": lambda: pill_with_headroom("START", PRIMARY),
    "title_btn_worldranking.png": lambda: pill_with_headroom("RANKING", WARM),
    "title_btn_moreapps.png": lambda: pill_button(*PILL, "RECOMMEND", PLAIN, PILL_LABEL),
    "title_btn_quorin.png": lambda: pill_button(*PILL, "OUR APPS", PLAIN, PILL_LABEL),
    "title_icon_speaker_on.png": icon(icons.speaker),
    "title_icon_speaker_off.png": icon(speaker_off),
    "title_icon_help.png": icon(icons.question_mark),
    "title_icon_share.png": icon(icons.share),
    "title_icon_worldranking_android.png": icon(icons.trophy),
    "title_new.png": new_badge,
}
