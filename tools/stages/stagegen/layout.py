"""Places an authored figure on the map so that it uses the board's area at every phone height,
upright and sideways."""

from . import board
from .stage import Stage

# Figures are fitted this far (design points) inside the area that the stage tool reports, so
# that rounding to whole map pixels never takes a point over a limit.
SAFETY = 4


def _reference_scale():
    """Board y per reader y on the phone whose proportions figures keep."""
    return board.REFERENCE_VISIBLE_HEIGHT / board.AUTHORED_MAP_HEIGHT


def place(figure, area, sideways_box):
    """The stage for a figure (not yet numbered): points scaled into the usable area of the map
    (stage_tool.MapArea), centred, in map pixels, and its sideways figure in the sideways box."""
    names = list(figure.points)
    xs = [figure.points[n][0] for n in names]
    ys = [figure.points[n][1] for n in names]
    width = max(xs) - min(xs)
    height = max(ys) - min(ys)
    if width <= 0 or height <= 0:
        raise ValueError(f"{figure.title}: the points lie on one line")

    left, right = area.left + SAFETY, area.right - SAFETY
    bottom, top = area.bottom + SAFETY, area.top - SAFETY
    area_width = right - left
    # Proportions are kept as the figure looks on the reference phone, so fit in its board units.
    area_height = (top - bottom) * _reference_scale()
    scale_x = area_width / width
    scale_y = area_height / height
    uniform = min(scale_x, scale_y)
    scale_x = min(scale_x, uniform * figure.stretch)
    scale_y = min(scale_y, uniform * figure.stretch)

    centre_x = (left + right) / 2
    centre_reader_y = (bottom + top) / 2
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
    sideways = place_sideways(figure, sideways_box)
    return Stage(0, figure.title, figure.family, tuple(points), tuple(segments), sideways)


# The share of the stage tool's sideways box that a sideways figure fills. The box is the
# largest whose board keeps the finger's reach at the rule's least share of its upright reach;
# a figure that filled it would begin a stroke at the point aimed at for hardly more touches of a
# scattered fingertip than the rule's least share allows. A little smaller, it keeps a margin.
SIDEWAYS_FILL = 0.93

# A picture drawn for a wide board may grow this much wider than its own proportions (a house
# gets a broader front, a tree a wider crown) where the board has the room; a pattern is turned
# a quarter instead when it is taller than wide.
PICTURE_WIDENING = 1.5


def sideways_figure(figure):
    """The figure's points as drawn for a wide board, in its own units, y up: a pattern taller
    than wide turned a quarter, anything else as authored."""
    xs = [x for x, _ in figure.points.values()]
    ys = [y for _, y in figure.points.values()]
    tall = max(ys) - min(ys) > max(xs) - min(xs)
    if figure.family and tall:
        return {name: (y, -x) for name, (x, y) in figure.points.items()}
    return dict(figure.points)


def place_sideways(figure, box):
    """The sideways figure's points in map pixels, scaled into the box the stage tool reports
    (its width and height, design points), its top-left corner at the map's; the sideways board
    fits the figure by its own extent, so only the proportions matter."""
    points = sideways_figure(figure)
    names = list(figure.points)
    xs = [points[n][0] for n in names]
    ys = [points[n][1] for n in names]
    width = max(xs) - min(xs)
    height = max(ys) - min(ys)
    box_width = box[0] * SIDEWAYS_FILL - 2 * SAFETY
    box_height = box[1] * SIDEWAYS_FILL - 2 * SAFETY
    uniform = min(box_width / width, box_height / height)
    widening = figure.stretch if figure.family else max(figure.stretch, PICTURE_WIDENING)
    scale_x = min(box_width / width, uniform * widening)
    scale_y = min(box_height / height, uniform * figure.stretch)
    return tuple((round((SAFETY + (x - min(xs)) * scale_x) * board.CONTENT_SCALE),
                  round((SAFETY + (max(ys) - y) * scale_y) * board.CONTENT_SCALE))
                 for x, y in zip(xs, ys))
