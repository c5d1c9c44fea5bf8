"""Packs frames into one texture and writes it as a sheet: NAME.png beside NAME.plist (format 2).

Frames are placed untrimmed and unrotated on shelves, 2 px apart and 2 px from the texture's
edges. The engine blends with straight alpha, so the fully transparent pixels that touch a frame's
content take the colour of that content ("bleeding"): filtering at a shape's edge then fades the
shape out instead of darkening it towards black.
"""
import plistlib

from PIL import Image, ImageChops, ImageFilter, ImageMath

PADDING = 2
MAX_TEXTURE_SIDE = 2048


class PackingError(Exception):
    pass


def shelf_layout(sizes, width):
    """Places (w, h) boxes left to right on shelves, tallest first; returns positions and height.

    sizes is a list of (key, w, h). The order of equal boxes follows their keys, so the layout
    depends on nothing but the input.
    """
    order = sorted(sizes, key=lambda item: (-item[2], -item[1], item[0]))
    positions = {}
    x = y = PADDING
    shelf_height = 0
    for key, w, h in order:
        if x + w + PADDING > width and x > PADDING:
            x = PADDING
            y += shelf_height + PADDING
            shelf_height = 0
        positions[key] = (x, y)
        x += w + PADDING
        shelf_height = max(shelf_height, h)
    return positions, y + shelf_height + PADDING


def choose_layout(sizes):
    """The shelf layout of smallest area (then the squarest) that fits the texture limit."""
    widest = max(w for _, w, _ in sizes) + 2 * PADDING
    best = None
    for width in range(_even_up(widest), MAX_TEXTURE_SIDE + 1, 2):
        positions, height = shelf_layout(sizes, width)
        height = _even_up(height)
        if height > MAX_TEXTURE_SIDE:
            continue
        score = (width * height, max(width, height))
        if best is None or score < best[0]:
            best = (score, positions, width, height)
    if best is None:
        raise PackingError("frames do not fit in a %d px square texture" % MAX_TEXTURE_SIDE)
    return best[1], best[2], best[3]


def bleed(image):
    """Gives the transparent pixels next to visible ones the colour of their neighbours."""
    alpha = image.getchannel("A")
    spread_alpha = alpha.filter(ImageFilter.BoxBlur(1))
    channels = []
    for channel in image.split()[:3]:
        weighted = ImageChops.multiply(channel, alpha).filter(ImageFilter.BoxBlur(1))
        channels.append(ImageMath.eval("convert(min(p * 255 / max(a, 1), 255), 'L')",
                                       p=weighted, a=spread_alpha))
    bled = Image.merge("RGBA", channels + [alpha])
    visible = alpha.point(lambda value: 255 if value > 0 else 0)
    result = Image.composite(image, bled, visible)
    # Pixels far from any content stay transparent black, which compresses best.
    untouched = spread_alpha.point(lambda value: 255 if value == 0 else 0)
    return Image.composite(Image.new("RGBA", image.size, (0, 0, 0, 0)), result, untouched)


def build_texture(frames):
    """frames: list of (name, RGBA image). Returns the texture and {name: (x, y, w, h)}."""
    names = [name for name, _ in frames]
    if len(set(names)) != len(names):
        raise PackingError("a frame name appears twice in one sheet")
    sizes = [(name, image.width, image.height) for name, image in frames]
    positions, width, height = choose_layout(sizes)
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for name, image in frames:
        x, y = positions[name]
        framed = Image.new("RGBA", (image.width + 2, image.height + 2), (0, 0, 0, 0))
        framed.paste(image, (1, 1))
        texture.paste(bleed(framed), (x - 1, y - 1))
        rects[name] = (x, y, image.width, image.height)
    return texture, rects


def sheet_plist(texture_name, texture_size, rects):
    frames = {}
    for name, (x, y, w, h) in rects.items():
        frames[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    document = {
        "frames": frames,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture_name,
            "size": "{%d,%d}" % texture_size,
            "textureFileName": texture_name,
        },
    }
    return plistlib.dumps(document, fmt=plistlib.FMT_XML, sort_keys=True)


def write_sheet(directory, sheet_name, frames):
    """Writes directory/sheet_name.plist and .png from [(frame name, RGBA image)]."""
    texture, rects = build_texture(frames)
    texture_name = sheet_name + ".png"
    texture.save(directory / texture_name, optimize=True)
    (directory / (sheet_name + ".plist")).write_bytes(
        sheet_plist(texture_name, texture.size, rects))


def _even_up(value):
    return value + (value % 2)
