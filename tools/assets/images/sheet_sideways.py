"""The pictures of the sideways title, stage select and result ("sideways_gameimage")."""
from backgrounds import dot_tile, result_sideways_overlay, side_figure, title_light
from figures import DIAMOND, PENTAGRAM

PAINTERS = {
    "sideways_dots.png": dot_tile,
    "sideways_title_light.png": title_light,
    "sideways_title_left.png": lambda: side_figure(DIAMOND, 30, 2),
    "sideways_title_right.png": lambda: side_figure(PENTAGRAM, 16, 0),
    "sideways_result.png": result_sideways_overlay,
}
