"""Places glyph rectangles on one page, row by row (tallest first)."""


class PageFull(Exception):
    pass


def pack_rows(sizes, page_width, page_height, spacing):
    """sizes: {key: (width, height)} -> {key: (x, y)}. Keys are ordered by height, then width,
    then key, so the layout depends only on the sizes. Raises PageFull when they do not fit."""
    order = sorted(sizes, key=lambda key: (-sizes[key][1], -sizes[key][0], key))
    places = {}
    x = y = row_height = 0
    for key in order:
        width, height = sizes[key]
        if width > page_width:
            raise PageFull(f"glyph {key!r} is wider than the page")
        if x + width > page_width:
            x, y, row_height = 0, y + row_height + spacing, 0
        if y + height > page_height:
            raise PageFull(f"no room left on a {page_width}x{page_height} page")
        places[key] = (x, y)
        x += width + spacing
        row_height = max(row_height, height)
    return places
