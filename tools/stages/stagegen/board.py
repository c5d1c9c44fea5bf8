"""How a stage file's points reach the board: the facts of the file format and of the game's
upright transform, which the layout and the contact sheet need. The rules a stage must meet are
the stage tool's (tools/stages/StageRules.h, run through stage_tool.py), said nowhere else.

A point object at map pixel (px, py) (y from the top of a 640 x 1280 pixel map) is read by the
game's tile-map reader as (px / 2, (1280 - py) / 2) design points, y up; on an upright phone the
board then maps the 640 design points of the map onto the visible height V of the window.
"""

MAP_WIDTH_TILES = 20
MAP_HEIGHT_TILES = 40
TILE_SIZE_PX = 32
MAP_WIDTH_PX = MAP_WIDTH_TILES * TILE_SIZE_PX
MAP_HEIGHT_PX = MAP_HEIGHT_TILES * TILE_SIZE_PX
CONTENT_SCALE = 2
AUTHORED_MAP_HEIGHT = 640  # design points of the map that the board stretches over V
BOARD_WIDTH = 320

# A 16:9 phone: figures keep their proportions here.
REFERENCE_VISIBLE_HEIGHT = 569


def reader_position(map_point):
    """The design-point position the tile-map reader delivers (y up)."""
    px, py = map_point
    return px / CONTENT_SCALE, (MAP_HEIGHT_PX - py) / CONTENT_SCALE


def board_position(map_point, visible_height):
    x, y = reader_position(map_point)
    return x, y * visible_height / AUTHORED_MAP_HEIGHT
