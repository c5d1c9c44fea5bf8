"""Renders one character of a TrueType font as a coloured glyph image with an outline."""

from dataclasses import dataclass

from PIL import Image, ImageChops, ImageFilter

# Left transparent around every glyph so that filtered sampling at the rectangle's edge sees
# only the glyph's own border.
MARGIN = 1


@dataclass(frozen=True)
class GlyphStyle:
    ink: tuple               # RGB of the letter itself
    outline: tuple           # RGB of the ring around it
    outline_radius: int      # pixels
    outline_blur: float = 0.0     # Gaussian radius that softens the ring; 0 keeps it crisp
    outline_opacity: float = 1.0


def _dilate(alpha, radius):
    """Grows the coverage by a disc of `radius` pixels; offsets on the disc's rim count partly,
    which keeps the ring's outer edge anti-aliased and round."""
    grown = alpha.copy()
    reach = radius + 1
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            weight = min(1.0, max(0.0, radius + 0.5 - (dx * dx + dy * dy) ** 0.5))
            if weight == 0.0 or (dx == 0 and dy == 0):
                continue
            shifted = ImageChops.offset(alpha, dx, dy)
            if weight < 1.0:
                shifted = shifted.point(lambda value, w=weight: int(value * w + 0.5))
            grown = ImageChops.lighter(grown, shifted)
    return grown


def render_glyph(font, character, style):
    """(RGBA image, x offset from the pen, y of the image top relative to the baseline), or
    None for a character that leaves no ink (the space)."""
    mask, (left, top) = font.getmask2(character, mode="L", anchor="ls")
    if mask.size[0] == 0 or mask.size[1] == 0:
        return None
    border = style.outline_radius + int(2 * style.outline_blur + 0.999) + MARGIN
    width, height = mask.size[0] + 2 * border, mask.size[1] + 2 * border
    ink_alpha = Image.new("L", (width, height), 0)
    ink_alpha.paste(Image.frombytes("L", mask.size, bytes(mask)), (border, border))
    if ink_alpha.getbbox() is None:
        return None

    ring_alpha = _dilate(ink_alpha, style.outline_radius)
    if style.outline_blur > 0:
        ring_alpha = ring_alpha.filter(ImageFilter.GaussianBlur(style.outline_blur))
    if style.outline_opacity < 1.0:
        ring_alpha = ring_alpha.point(lambda value: int(value * style.outline_opacity + 0.5))

    ring = Image.new("RGBA", (width, height), style.outline + (0,))
    ring.putalpha(ring_alpha)
    ink = Image.new("RGBA", (width, height), style.ink + (0,))
    ink.putalpha(ink_alpha)
    glyph = Image.alpha_composite(ring, ink)

    x0, y0, x1, y1 = glyph.getchannel("A").getbbox()
    x0, y0 = max(0, x0 - MARGIN), max(0, y0 - MARGIN)
    x1, y1 = min(width, x1 + MARGIN), min(height, y1 + MARGIN)
    return glyph.crop((x0, y0, x1, y1)), left - border + x0, top - border + y0
