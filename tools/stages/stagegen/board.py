"""How the game places a stage file's points on the board, and the limits a stage must respect.

A point object at map pixel (px, py) (y from the top of a 640 x 1280 pixel map) is read by the
game's tile-map reader as (px / 2, (1280 - py) / 2) design points, y up; the board then maps the
640 design points of the map onto the visible height V of the phone's window.
"""

MAP_WIDTH_TILES = 20
MAP_HEIGHT_TILES = 40
TILE_SIZE_PX = 32
MAP_WIDTH_PX = MAP_WIDTH_TILES * TILE_SIZE_PX
MAP_HEIGHT_PX = MAP_HEIGHT_TILES * TILE_SIZE_PX
CONTENT_SCALE = 2
AUTHORED_MAP_HEIGHT = 640  # design points of the map that the board stretches over V

BOARD_WIDTH = 320
# Portrait phones keep the width at 320 design points; the height follows the aspect ratio.
VISIBLE_HEIGHTS = (480, 500, 533, 569, 600, 640, 680, 720)
REFERENCE_VISIBLE_HEIGHT = 569  # a 16:9 phone: figures keep their proportions here

PICK_RADIUS = 25           # a finger this close to a point is on it
MIN_POINT_DISTANCE = 50    # points further apart than twice the pick radius never compete
MIN_CLEARANCE = 30         # a segment keeps this far from every point that is not one of its ends
EDGE_MARGIN = 25           # from the left, right and bottom window edges
HUD_BAND_HEIGHT = 80       # the heads-up display covers the top of the window
HUD_BAND_GAP = 20
MIN_SEGMENT_ANGLE_DEGREES = 20  # between two segments meeting at a point


def reader_position(map_point):
    """The design-point position the tile-map reader delivers (y up)."""
    px, py = map_point
    return px / CONTENT_SCALE, (MAP_HEIGHT_PX - py) / CONTENT_SCALE


def board_position(map_point, visible_height):
    x, y = reader_position(map_point)
    return x, y * visible_height / AUTHORED_MAP_HEIGHT


def highest_board_y(visible_height):
    """The highest a point may stand and stay clear of the heads-up band."""
    return visible_height - HUD_BAND_HEIGHT - HUD_BAND_GAP


def reader_y_range():
    """The reader y values that are inside the limits at every visible height."""
    low = max(EDGE_MARGIN * AUTHORED_MAP_HEIGHT / v for v in VISIBLE_HEIGHTS)
    high = min(highest_board_y(v) * AUTHORED_MAP_HEIGHT / v for v in VISIBLE_HEIGHTS)
    return low, high
