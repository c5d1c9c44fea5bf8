"""The shared building blocks: panels, pill buttons, round icon buttons and tiles.

Every raised element has the same soft shadow and the same 2.5 point lip of a deeper shade under
its face, so the screens read as one set.
"""
from canvas import Canvas
from style import BLUE, BLUE_DEEP, GREEN, GREEN_DEEP, INK, ORANGE, PANEL, SHADOW, mix, with_alpha

LIP = 2.5
SHADOW_ALPHA = 60
# Label sizes of the two pill families (130 wide and 100 wide): the longest label, RECOMMEND, fits.
PILL_LABEL = 15
RESULT_LABEL = 11


class ButtonStyle:
    def __init__(self, face, lip, label):
        self.face = face
        self.lip = lip
        self.label = label


PRIMARY = ButtonStyle(BLUE, BLUE_DEEP, PANEL)
NEXT = ButtonStyle(GREEN, GREEN_DEEP, PANEL)
WARM = ButtonStyle(ORANGE, mix(ORANGE, INK, 0.35), PANEL)
PLAIN = ButtonStyle(PANEL, (214, 208, 198), INK)


def raised_face(canvas, box, radius, style, shadow=True):
    """Shadow, lip and face of a raised shape; returns the face's box."""
    left, top, right, bottom = box
    if shadow:
        canvas.rounded_rect((left, top + 1, right, bottom), radius,
                            with_alpha(SHADOW, SHADOW_ALPHA), blur=1.2, offset=(0, 0.8))
    canvas.rounded_rect((left, top, right, bottom), radius, style.lip)
    face = (left, top, right, bottom - LIP)
    canvas.rounded_rect(face, radius, style.face)
    return face


def panel(width, height, radius=14, shadow_room=4):
    """A white card with a soft shadow, filling the picture but for room for its shadow."""
    canvas = Canvas(width, height)
    box = (shadow_room, shadow_room * 0.5, width - shadow_room, height - shadow_room * 1.5)
    canvas.rounded_rect(box, radius, with_alpha(SHADOW, 50), blur=shadow_room * 0.5,
                        offset=(0, shadow_room * 0.35))
    canvas.rounded_rect(box, radius, PANEL)
    return canvas


def pill_button(width, height, label, style, label_size):
    """label_size is shared by a family of buttons so that their labels match."""
    canvas = Canvas(width, height)
    box = (1.5, 1, width - 1.5, height - 2.5)
    radius = (box[3] - box[1]) / 2
    face = raised_face(canvas, box, radius, style)
    if style is PLAIN:
        canvas.rounded_rect_outline(face, radius, 1, (226, 220, 210))
    centre = ((face[0] + face[2]) / 2, (face[1] + face[3]) / 2)
    canvas.text(centre, label, label_size, style.label, max_width=(face[2] - face[0]) - 16)
    return canvas


def round_button(size, glyph, style, glyph_scale=0.62):
    """A round button carrying glyph(canvas, centre, size, colour)."""
    canvas = Canvas(size, size)
    round_badge(canvas, (size / 2, size / 2 - 0.25), size / 2 - 1.5, glyph, style, glyph_scale)
    return canvas


def round_badge(canvas, centre, radius, glyph, style, glyph_scale=0.62):
    """A raised disc with a glyph, drawn in place on a larger picture."""
    box = (centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius)
    face = raised_face(canvas, box, radius, style)
    face_centre = ((face[0] + face[2]) / 2, (face[1] + face[3]) / 2)
    glyph(canvas, face_centre, (face[2] - face[0]) * glyph_scale, style.label)


def tile(size, style, radius=10):
    """A rounded square tile; returns the canvas and the face's centre."""
    canvas = Canvas(size, size)
    box = (1.5, 1, size - 1.5, size - 1.5)
    face = raised_face(canvas, box, radius, style)
    return canvas, ((face[0] + face[2]) / 2, (face[1] + face[3]) / 2)
