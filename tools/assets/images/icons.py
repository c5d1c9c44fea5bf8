"""Glyphs drawn into buttons and pictures. Each fits a square of `size` points around `centre`."""
import math


def arrowhead(canvas, tip, direction, size, colour):
    """A rounded triangle whose tip points along direction (degrees)."""
    angle = math.radians(direction)
    dx, dy = math.cos(angle), math.sin(angle)
    base = (tip[0] - dx * size, tip[1] - dy * size)
    half = size * 0.62
    corners = [tip,
               (base[0] - dy * half, base[1] + dx * half),
               (base[0] + dy * half, base[1] - dx * half)]
    canvas.polygon(corners, colour)
    canvas.polyline(corners, size * 0.18, colour, closed=True)


def pause(canvas, centre, size, colour):
    bar_width = size * 0.2
    gap = size * 0.14
    top, bottom = centre[1] - size * 0.3, centre[1] + size * 0.3
    for side in (-1, 1):
        middle = centre[0] + side * (gap + bar_width / 2)
        canvas.rounded_rect((middle - bar_width / 2, top, middle + bar_width / 2, bottom),
                            bar_width / 2, colour)


def undo(canvas, centre, size, colour):
    """A leftward arrow whose tail hooks round on the right: step back."""
    width = size * 0.13
    upper_y = centre[1] - size * 0.17
    lower_y = centre[1] + size * 0.3
    bend_radius = (lower_y - upper_y) / 2
    bend_x = centre[0] + size * 0.12
    bend_centre = (bend_x, (upper_y + lower_y) / 2)
    shaft_start = centre[0] - size * 0.2
    canvas.polyline([(shaft_start, upper_y), (bend_x, upper_y)], width, colour)
    canvas.arc(bend_centre, bend_radius, 270, 450, width, colour)
    canvas.polyline([(bend_x, lower_y), (centre[0] - size * 0.1, lower_y)], width, colour)
    arrowhead(canvas, (centre[0] - size * 0.4, upper_y), 180, size * 0.24, colour)


def restart(canvas, centre, size, colour):
    """A circular arrow: go round again from the start."""
    radius = size * 0.3
    width = size * 0.13
    start, end = 300, 300 + 275
    canvas.arc(centre, radius, start, end - 12, width, colour)
    end_angle = math.radians(end)
    tip = (centre[0] + radius * math.cos(end_angle), centre[1] + radius * math.sin(end_angle))
    arrowhead(canvas, tip, end + 90 - 8, size * 0.24, colour)


def speaker(canvas, centre, size, colour, waves=True):
    left = centre[0] - size * 0.36 + (0 if waves else size * 0.1)
    outline = [(0, -0.12), (0.16, -0.12), (0.36, -0.3), (0.36, 0.3), (0.16, 0.12), (0, 0.12)]
    body = [(left + x * size, centre[1] + y * size) for x, y in outline]
    canvas.polygon(body, colour)
    canvas.polyline(body, size * 0.06, colour, closed=True)
    if waves:
        origin = (left + size * 0.36, centre[1])
        for radius in (size * 0.16, size * 0.32):
            canvas.arc(origin, radius, -48, 48, size * 0.085, colour)


def speaker_off(canvas, centre, size, colour, background, slash_colour):
    speaker(canvas, centre, size, colour, waves=False)
    start = (centre[0] - size * 0.34, centre[1] - size * 0.34)
    end = (centre[0] + size * 0.34, centre[1] + size * 0.34)
    canvas.polyline([start, end], size * 0.22, background)
    canvas.polyline([start, end], size * 0.1, slash_colour)


def question_mark(canvas, centre, size, colour):
    canvas.text(centre, "?", size * 0.9, colour)


def share(canvas, centre, size, colour):
    """Three joined dots: a figure passed on."""
    hub = (centre[0] - size * 0.22, centre[1])
    upper = (centre[0] + size * 0.2, centre[1] - size * 0.24)
    lower = (centre[0] + size * 0.2, centre[1] + size * 0.24)
    canvas.polyline([upper, hub, lower], size * 0.08, colour)
    for point in (hub, upper, lower):
        canvas.circle(point, size * 0.12, colour)


def trophy(canvas, centre, size, colour, emblem=None):
    cx, cy = centre
    top = cy - size * 0.36
    half_width = size * 0.26
    depth = size * 0.42
    bowl = [(cx - half_width, top)]
    for step in range(0, 19):
        angle = math.radians(step * 10)
        bowl.append((cx - half_width * math.cos(angle), top + depth * math.sin(angle)))
    bowl.append((cx + half_width, top))
    canvas.polygon(bowl, colour)
    handle_width = size * 0.075
    for side in (-1, 1):
        handle_centre = (cx + side * half_width, top + size * 0.14)
        start, end = (90, 270) if side < 0 else (-90, 90)
        canvas.arc(handle_centre, size * 0.13, start, end, handle_width, colour)
    canvas.rounded_rect((cx - size * 0.05, top + depth - size * 0.02, cx + size * 0.05,
                         cy + size * 0.24), size * 0.02, colour)
    canvas.rounded_rect((cx - size * 0.2, cy + size * 0.22, cx + size * 0.2, cy + size * 0.34),
                        size * 0.04, colour)
    if emblem:
        star(canvas, (cx, top + depth * 0.42), size * 0.13, emblem)


def padlock(canvas, centre, size, colour, hole_colour):
    cx, cy = centre
    canvas.arc((cx, cy - size * 0.08), size * 0.19, 180, 360, size * 0.1, colour, round_ends=False)
    for side in (-1, 1):
        x = cx + side * size * 0.19
        canvas.polyline([(x, cy - size * 0.08), (x, cy + size * 0.02)], size * 0.1, colour)
    canvas.rounded_rect((cx - size * 0.3, cy - size * 0.02, cx + size * 0.3, cy + size * 0.36),
                        size * 0.07, colour)
    canvas.circle((cx, cy + size * 0.13), size * 0.06, hole_colour)
    canvas.polyline([(cx, cy + size * 0.14), (cx, cy + size * 0.25)], size * 0.06, hole_colour)


def chevron(canvas, centre, size, colour, pointing):
    """An open arrow; pointing is -1 for left and 1 for right."""
    reach = size * 0.16 * pointing
    canvas.polyline([(centre[0] - reach, centre[1] - size * 0.3), (centre[0] + reach, centre[1]),
                     (centre[0] - reach, centre[1] + size * 0.3)], size * 0.14, colour)


def star_points(centre, radius, inner_ratio=0.45, rotation=-90):
    points = []
    for i in range(10):
        r = radius if i % 2 == 0 else radius * inner_ratio
        angle = math.radians(rotation + i * 36)
        points.append((centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle)))
    return points


def star(canvas, centre, radius, colour):
    points = star_points(centre, radius)
    canvas.polygon(points, colour)
    canvas.polyline(points, radius * 0.12, colour, closed=True)


def sparkle(canvas, centre, radius, colour):
    """A four-pointed glint."""
    canvas.polygon(_glint(centre, radius), colour)


def _glint(centre, radius):
    points = []
    for i in range(8):
        r = radius if i % 2 == 0 else radius * 0.26
        angle = math.radians(-90 + i * 45)
        points.append((centre[0] + r * math.cos(angle), centre[1] + r * math.sin(angle)))
    return points

