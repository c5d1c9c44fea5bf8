"""The help overlay's frames ("help_gameimage"): its back and the rules picture."""
import icons
from backgrounds import help_background
from canvas import text_extent
from figures import HOUSE, draw_figure
from style import BACKGROUND_DEEP, BLUE, INK, with_alpha
from widgets import PRIMARY, panel, round_badge

CAPTION_SIZE = 11
RULE_SIZE = 10.5


def rules_picture():
    """The rules in one picture and a few words: every line once; where two points have an odd
    number of lines the stroke starts at one of them and ends at the other, elsewhere anywhere;
    and the two buttons that take lines back."""
    canvas = panel(280, 190, radius=18)
    canvas.text((140, 20), "HOW TO PLAY", 16, INK)

    # The house has an odd number of lines at its two lower corners only, so its stroke runs from
    # one of them to the other.
    placed = draw_figure(canvas, HOUSE, (66, 84), 56, traced=3, line_width=3.5, marker_radius=4.5)
    finger = placed[HOUSE.stroke[3]]
    canvas.circle(finger, 8.5, with_alpha(BLUE, 70))
    canvas.ring(finger, 8.5, 1.5, with_alpha(BLUE, 200))
    for index, label in ((HOUSE.stroke[0], "start"), (HOUSE.stroke[-1], "end")):
        canvas.ring(placed[index], 9, 2, with_alpha(BLUE, 150))
        canvas.text((placed[index][0], placed[index][1] + 17), label, 10, BLUE)

    y = 48
    for paragraph in (["Trace every line once."],
                      ["Two points with an odd", "number of lines? Start",
                       "at one, end at the other."],
                      ["Otherwise start anywhere."]):
        for line in paragraph:
            canvas.text((198, y), line, RULE_SIZE, INK, max_width=144)
            y += 13
        y += 6

    canvas.polyline([(24, 146), (256, 146)], 1.5, BACKGROUND_DEEP)
    lesson_with_badge(canvas, 74, icons.undo, "Undo a line")
    lesson_with_badge(canvas, 206, icons.restart, "Start over")
    return canvas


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
