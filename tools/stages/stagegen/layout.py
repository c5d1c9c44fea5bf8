"""Places an authored figure on the map so that it uses the board's area at every phone height."""

from . import board
from .stage import Stage

# The area figures are fitted into, inside the hard limits by a small safety margin (design
# points; x as on the board, y as the tile-map reader delivers it).
LAYOUT_LEFT = 32
LAYOUT_RIGHT = board.BOARD_WIDTH - 32
LAYOUT_READER_BOTTOM = 42
LAYOUT_READER_TOP = 498


def _reference_scale():
    """Board y per reader y on the phone whose proportions figures keep."""
    return board.REFERENCE_VISIBLE_HEIGHT / board.AUTHORED_MAP_HEIGHT


def place(figure, number):
    """The stage for a figure: points scaled into the layout area, centred, in map pixels."""
    names = list(figure.points)
    xs = [figure.points[n][0] for n in names]
    ys = [figure.points[n][1] for n in names]
    width = max(xs) - min(xs)
    height = max(ys) - min(ys)
    if width <= 0 or height <= 0:
        raise ValueError(f"{figure.title}: the points lie on one line")

    area_width = LAYOUT_RIGHT - LAYOUT_LEFT
    # Proportions are kept as the figure looks on the reference phone, so fit in its board units.
    area_height = (LAYOUT_READER_TOP - LAYOUT_READER_BOTTOM) * _reference_scale()
    scale_x = area_width / width
    scale_y = area_height / height
    uniform = min(scale_x, scale_y)
    scale_x = min(scale_x, uniform * figure.stretch)
    scale_y = min(scale_y, uniform * figure.stretch)

    centre_x = (LAYOUT_LEFT + LAYOUT_RIGHT) / 2
    centre_reader_y = (LAYOUT_READER_BOTTOM + LAYOUT_READER_TOP) / 2
    mid_x = (max(xs) + min(xs)) / 2
    mid_y = (max(ys) + min(ys)) / 2

    points = []
    for x, y in zip(xs, ys):
        design_x = centre_x + (x - mid_x) * scale_x
        reader_y = centre_reader_y + (y - mid_y) * scale_y / _reference_scale()
        px = round(design_x * board.CONTENT_SCALE)
        py = round(board.MAP_HEIGHT_PX - reader_y * board.CONTENT_SCALE)
        points.append((px, py))

    index = {name: k for k, name in enumerate(names)}
    segments = []
    for a, b in figure.segments:
        i, j = sorted((index[a], index[b]))
        segments.append((i, j))
    return Stage(number, figure.title, tuple(points), tuple(segments))
