"""Figures built from rules rather than drawn point by point: lattices, rings, stars, flowers."""

import math

from .figure import Figure
from .shapes import ring


def _figure(title, points, segments, stretch, family):
    return Figure(title, dict(points), tuple(segments), stretch, family)


def _ring_edges(prefix, count, step=1):
    return [(f"{prefix}{k}", f"{prefix}{(k + step) % count}") for k in range(count)]


def triangle_lattice(title, side, stretch=1.0):
    """A triangle cut into side x side small triangles; every point has an even degree."""
    points, segments = {}, []
    height = math.sqrt(3) / 2
    for row in range(side + 1):
        for k in range(side + 1 - row):
            points[f"t{row}_{k}"] = (k + row / 2, row * height)
    for row in range(side + 1):
        for k in range(side + 1 - row):
            if k + 1 <= side - row:
                segments.append((f"t{row}_{k}", f"t{row}_{k + 1}"))
            if row < side and k <= side - row - 1:
                segments.append((f"t{row}_{k}", f"t{row + 1}_{k}"))
                segments.append((f"t{row}_{k + 1}", f"t{row + 1}_{k}"))
    return _figure(title, points, segments, stretch, "lattice")


def rhombus_lattice(title, across, up, slant=0.5, stretch=1.0):
    """A parallelogram of across x up cells, each cut by one diagonal: only its two blunt
    corners have an odd degree."""
    points, segments = {}, []
    for r in range(up + 1):
        for c in range(across + 1):
            points[f"r{c}_{r}"] = (c + r * slant, r)
    for r in range(up + 1):
        for c in range(across + 1):
            if c < across:
                segments.append((f"r{c}_{r}", f"r{c + 1}_{r}"))
            if r < up:
                segments.append((f"r{c}_{r}", f"r{c}_{r + 1}"))
                if c < across:
                    segments.append((f"r{c + 1}_{r}", f"r{c}_{r + 1}"))
    return _figure(title, points, segments, stretch, "lattice")


def zigzag_rings(title, count, radii, closed=None, stretch=1.0, start_degrees=90.0):
    """Concentric rings of count points, each turned half a step from the one inside, joined to
    it by a zigzag. closed lists which rings are drawn as polygons (default: all)."""
    points, segments = {}, []
    closed = range(len(radii)) if closed is None else closed
    step = 180.0 / count
    for level, radius in enumerate(radii):
        points.update(ring(f"z{level}_", count, (0, 0), radius, start_degrees + level * step))
        if level in closed:
            segments += _ring_edges(f"z{level}_", count)
        if level > 0:
            for k in range(count):
                segments.append((f"z{level}_{k}", f"z{level - 1}_{k}"))
                segments.append((f"z{level}_{k}", f"z{level - 1}_{(k + 1) % count}"))
    return _figure(title, points, segments, stretch, "ring")


def nested_squares(title, levels, stretch=1.0):
    """Squares each standing on the midpoints of the one around it."""
    points, segments = {}, []
    corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    for level in range(levels):
        for k, (x, y) in enumerate(corners):
            points[f"q{level}_{k}"] = (x, y)
        corners = [((corners[k][0] + corners[(k + 1) % 4][0]) / 2,
                    (corners[k][1] + corners[(k + 1) % 4][1]) / 2) for k in range(4)]
    for level in range(levels):
        for k in range(4):
            a, b = f"q{level}_{k}", f"q{level}_{(k + 1) % 4}"
            if level + 1 < levels:
                mid = f"q{level + 1}_{k}"
                segments += [(a, mid), (mid, b)]
            else:
                segments.append((a, b))
    return _figure(title, points, segments, stretch, "nested")


def sunburst(title, count, inner, outer, stretch=1.0, start_degrees=90.0):
    """A polygon with a pointed ray standing on each of its sides."""
    points = ring("c", count, (0, 0), inner, start_degrees)
    points.update(ring("ray", count, (0, 0), outer, start_degrees + 180.0 / count))
    segments = _ring_edges("c", count)
    for k in range(count):
        segments += [(f"c{k}", f"ray{k}"), (f"ray{k}", f"c{(k + 1) % count}")]
    return _figure(title, points, segments, stretch, "star")


def crossed_wheel(title, count, hub, rim, reach, stretch=1.0):
    """A hub polygon and a rim polygon joined by crossing spokes: hub point k runs to the rim
    points reach steps either side of it."""
    points = ring("h", count, (0, 0), hub)
    points.update(ring("w", count, (0, 0), rim))
    segments = _ring_edges("h", count) + _ring_edges("w", count)
    for k in range(count):
        segments += [(f"h{k}", f"w{(k + reach) % count}"), (f"h{k}", f"w{(k - reach) % count}")]
    return _figure(title, points, segments, stretch, "wheel")


def petals(title, count, core, waist, tip, spread_degrees, stretch=1.0, core_star=0):
    """A core polygon with a leaf-shaped loop at each corner; core_star > 1 adds the star
    polygon that joins every core_star-th corner."""
    points = ring("k", count, (0, 0), core)
    segments = _ring_edges("k", count)
    if core_star > 1:
        segments += _ring_edges("k", count, core_star)
    for k in range(count):
        angle = 90.0 + 360.0 * k / count
        cx, cy = points[f"k{k}"]
        for side, offset in (("a", -spread_degrees), ("b", spread_degrees)):
            a = math.radians(angle + offset)
            points[f"p{k}{side}"] = (cx + waist * math.cos(a), cy + waist * math.sin(a))
        a = math.radians(angle)
        points[f"p{k}t"] = (cx + tip * math.cos(a), cy + tip * math.sin(a))
        segments += [(f"k{k}", f"p{k}a"), (f"p{k}a", f"p{k}t"), (f"p{k}t", f"p{k}b"),
                     (f"p{k}b", f"k{k}")]
    return _figure(title, points, segments, stretch, "flower")


def _intersection(p, q, r, s):
    """Where lines p-q and r-s cross."""
    d = (q[0] - p[0]) * (s[1] - r[1]) - (q[1] - p[1]) * (s[0] - r[0])
    t = ((r[0] - p[0]) * (s[1] - r[1]) - (r[1] - p[1]) * (s[0] - r[0])) / d
    return p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])


def star_with_crossings(title, count, outline=True, stretch=1.0):
    """A star polygon {count/2} with a point where each pair of its lines cross (its inner
    polygon); outline adds the polygon round the tips."""
    tips = ring("s", count, (0, 0), 100)
    points = dict(tips)
    segments = []
    for k in range(count):
        # the inner corner between tips k and k+1: where lines k-(k+2) and (k+1)-(k-1) cross
        points[f"i{k}"] = _intersection(tips[f"s{k}"], tips[f"s{(k + 2) % count}"],
                                        tips[f"s{(k + 1) % count}"],
                                        tips[f"s{(k - 1) % count}"])
    for k in range(count):
        # star line from tip k to tip k+2 runs through inner corners k and k+1
        segments += [(f"s{k}", f"i{k}"), (f"i{k}", f"i{(k + 1) % count}"),
                     (f"i{(k + 1) % count}", f"s{(k + 2) % count}")]
    if outline:
        segments += _ring_edges("s", count)
    return _figure(title, points, segments, stretch, "star")


def grid_with_cut_corners(title, columns, rows, stretch=1.0):
    """A lattice of columns x rows points with a diagonal across each corner cell, which evens
    the degree of the border points next to the corners."""
    points, segments = _square_lattice(columns, rows)
    last_c, last_r = columns - 1, rows - 1
    segments += [("g1_0", "g0_1"), (f"g{last_c - 1}_0", f"g{last_c}_1"),
                 (f"g0_{last_r - 1}", f"g1_{last_r}"),
                 (f"g{last_c}_{last_r - 1}", f"g{last_c - 1}_{last_r}")]
    return _figure(title, points, segments, stretch, "grid")


def extended(base, points, chains, title=None):
    """A figure with more points and chains added to it."""
    merged = dict(base.points)
    for name, position in points.items():
        if name in merged:
            raise ValueError(f"point '{name}' defined twice")
        merged[name] = position
    segments = list(base.segments)
    for chain in chains.split(","):
        names = chain.split()
        segments += list(zip(names, names[1:]))
    return Figure(title or base.title, merged, tuple(segments), base.stretch, base.family)


def nested_polygons(title, sides, levels, stretch=1.0, start_degrees=90.0):
    """Polygons each standing on the midpoints of the sides of the one around it."""
    points, segments = {}, []
    corners = list(ring("x", sides, (0, 0), 100, start_degrees).values())
    for level in range(levels):
        for k, corner in enumerate(corners):
            points[f"n{level}_{k}"] = corner
        corners = [((corners[k][0] + corners[(k + 1) % sides][0]) / 2,
                    (corners[k][1] + corners[(k + 1) % sides][1]) / 2) for k in range(sides)]
    for level in range(levels):
        for k in range(sides):
            a, b = f"n{level}_{k}", f"n{level}_{(k + 1) % sides}"
            if level + 1 < levels:
                segments += [(a, f"n{level + 1}_{k}"), (f"n{level + 1}_{k}", b)]
            else:
                segments.append((a, b))
    return _figure(title, points, segments, stretch, "nested")


def _place_namer(prefix, points):
    """A function that gives each new place a name (prefix and a count: "v0", "v1", ...), records
    the place in points under it, and gives the same name again for a place already named (to
    six decimals), so that figures built from overlapping pieces share their points."""
    names = {}

    def name_of(p):
        key = (round(p[0], 6), round(p[1], 6))
        if key not in names:
            names[key] = f"{prefix}{len(names)}"
            points[names[key]] = p
        return names[key]

    return name_of


def sierpinski(title, depth, stretch=1.0):
    """The triangle with its middle cut out, again and again: every corner has an even degree."""
    height = math.sqrt(3) / 2
    triangles = [((0.0, 0.0), (1.0, 0.0), (0.5, height))]
    for _ in range(depth):
        smaller = []
        for a, b, c in triangles:
            ab = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            bc = ((b[0] + c[0]) / 2, (b[1] + c[1]) / 2)
            ca = ((c[0] + a[0]) / 2, (c[1] + a[1]) / 2)
            smaller += [(a, ab, ca), (ab, b, bc), (ca, bc, c)]
        triangles = smaller
    points, segments = {}, []
    name_of = _place_namer("v", points)

    for a, b, c in triangles:
        na, nb, nc = name_of(a), name_of(b), name_of(c)
        segments += [(na, nb), (nb, nc), (nc, na)]
    return _figure(title, points, segments, stretch, "lattice")


def polygon_with_star(title, count, step, polygon=True, stretch=1.0, start_degrees=90.0):
    """Points round a circle joined by a star polygon {count/step}, and by the polygon itself."""
    points = ring("c", count, (0, 0), 100, start_degrees)
    segments = _ring_edges("c", count, step)
    if polygon:
        segments += _ring_edges("c", count)
    return _figure(title, points, segments, stretch, "star")


def mandala(title, count, inner, outer, outline=True, inner_star=0, stretch=1.0):
    """A star outline (tips on an outer circle, notches on an inner one), an inner polygon on
    the notches, optionally a star polygon across the notches and a polygon round the tips."""
    points = ring("tip", count, (0, 0), outer)
    points.update(ring("n", count, (0, 0), inner, 90.0 + 180.0 / count))
    segments = []
    for k in range(count):
        segments += [(f"tip{k}", f"n{k}"), (f"n{k}", f"tip{(k + 1) % count}")]
    segments += _ring_edges("n", count)
    if inner_star > 1:
        segments += _ring_edges("n", count, inner_star)
    if outline:
        segments += _ring_edges("tip", count)
    return _figure(title, points, segments, stretch, "star")


def _crossing(p, q, r, s):
    """The parameters (t, u) at which segments p-q and r-s meet, or None."""
    d = (q[0] - p[0]) * (s[1] - r[1]) - (q[1] - p[1]) * (s[0] - r[0])
    if abs(d) < 1e-12:
        return None
    t = ((r[0] - p[0]) * (s[1] - r[1]) - (r[1] - p[1]) * (s[0] - r[0])) / d
    u = ((r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])) / d
    eps = 1e-9
    if -eps <= t <= 1 + eps and -eps <= u <= 1 + eps:
        return t, u
    return None


def woven(title, outlines, stretch=1.0):
    """Closed outlines laid over one another; wherever two of them cross, the crossing becomes a
    point that both pass through, so every point keeps an even degree."""
    segments_by_outline = []
    for outline in outlines:
        segments_by_outline += [(outline[k], outline[(k + 1) % len(outline)])
                                for k in range(len(outline))]
    cuts = [[0.0, 1.0] for _ in segments_by_outline]
    for i, (p, q) in enumerate(segments_by_outline):
        for j in range(i + 1, len(segments_by_outline)):
            r, s = segments_by_outline[j]
            meet = _crossing(p, q, r, s)
            if meet:
                cuts[i].append(min(1.0, max(0.0, meet[0])))
                cuts[j].append(min(1.0, max(0.0, meet[1])))
    points, segments = {}, []
    name_of = _place_namer("w", points)

    for (p, q), ts in zip(segments_by_outline, cuts):
        ts = sorted(set(round(t, 9) for t in ts))
        stops = [name_of((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)) for t in ts]
        for a, b in zip(stops, stops[1:]):
            if a != b and (a, b) not in segments and (b, a) not in segments:
                segments.append((a, b))
    return _figure(title, points, segments, stretch, "woven")


def circle_outline(centre, radius, count, start_degrees=90.0, radius_y=None):
    return list(ring("o", count, centre, radius, start_degrees, radius_y).values())


def _circle_crossings(a, b):
    (ax, ay, ar), (bx, by, br) = a, b
    d = math.dist((ax, ay), (bx, by))
    if d >= ar + br or d <= abs(ar - br):
        return []
    along = (ar * ar - br * br + d * d) / (2 * d)
    half = math.sqrt(max(0.0, ar * ar - along * along))
    mx, my = ax + along * (bx - ax) / d, ay + along * (by - ay) / d
    ox, oy = -(by - ay) / d * half, (bx - ax) / d * half
    return [(mx + ox, my + oy), (mx - ox, my - oy)]


def woven_circles(title, circles, spacing, stretch=1.0):
    """Circles (x, y, radius) drawn as polygons that pass exactly through the points where the
    circles cross, with corners about spacing apart in between."""
    crossings = [[] for _ in circles]
    for i in range(len(circles)):
        for j in range(i + 1, len(circles)):
            for p in _circle_crossings(circles[i], circles[j]):
                crossings[i].append(p)
                crossings[j].append(p)
    outlines = []
    for (cx, cy, r), fixed in zip(circles, crossings):
        angles = sorted(math.atan2(p[1] - cy, p[0] - cx) % (2 * math.pi) for p in fixed)
        by_angle = {round(math.atan2(p[1] - cy, p[0] - cx) % (2 * math.pi), 9): p for p in fixed}
        if not angles:
            angles = [math.pi / 2]
        corners = []
        for k, start in enumerate(angles):
            end = angles[(k + 1) % len(angles)]
            arc_length = (end - start) % (2 * math.pi) or 2 * math.pi
            fill = max(0, round(arc_length * r / spacing) - 1)
            exact = by_angle.get(round(start, 9))
            corners.append(exact if exact else (cx + r * math.cos(start), cy + r * math.sin(start)))
            for f in range(1, fill + 1):
                a = start + arc_length * f / (fill + 1)
                corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        outlines.append(corners)
    return woven(title, outlines, stretch)


def _square_lattice(columns, rows):
    points = {f"g{c}_{r}": (c, r) for r in range(rows) for c in range(columns)}
    segments = []
    for r in range(rows):
        for c in range(columns):
            if c + 1 < columns:
                segments.append((f"g{c}_{r}", f"g{c + 1}_{r}"))
            if r + 1 < rows:
                segments.append((f"g{c}_{r}", f"g{c}_{r + 1}"))
    return points, segments


def grid_with_crossed_cells(title, columns, rows, crossed, stretch=1.0):
    """A lattice with both diagonals across the listed cells (column, row from the bottom left).
    Each crossed cell adds one to the degree of its four corners, so the cells are chosen to
    leave at most two points of odd degree."""
    points, segments = _square_lattice(columns, rows)
    for c, r in crossed:
        segments += [(f"g{c}_{r}", f"g{c + 1}_{r + 1}"), (f"g{c + 1}_{r}", f"g{c}_{r + 1}")]
    return _figure(title, points, segments, stretch, "grid")


def hexagon_wreath(title, stretch=1.0):
    """A hexagon of side two cut into triangles, without its centre and without the segments
    from its corners inwards: a ring of triangles in which every point has degree two or four."""
    height = math.sqrt(3) / 2
    lattice = {}
    for row in range(-2, 3):
        for k in range(5 - abs(row)):
            lattice[(row, k)] = (k - (4 - abs(row)) / 2, row * height)
    names = {key: f"x{n}" for n, key in enumerate(lattice)}
    points = {names[key]: p for key, p in lattice.items()}
    keys = list(lattice)
    corners = {keys[0], keys[2], keys[-1], keys[-3], (0, 0), (0, 4)}
    segments = []
    for i, a in enumerate(keys):
        for b in keys[i + 1:]:
            if abs(math.dist(lattice[a], lattice[b]) - 1) > 1e-6:
                continue
            if (0, 2) in (a, b):
                continue  # the centre
            if (a in corners) != (b in corners) and (0, 2) not in (a, b):
                inner = b if a in corners else a
                if abs(inner[0]) <= 1 and 0 < inner[1] < 4 - abs(inner[0]):
                    if math.dist(lattice[inner], (0, 0)) < 1.01:
                        continue  # a corner's segment inwards
            segments.append((names[a], names[b]))
    del points[names[(0, 2)]]
    return _figure(title, points, segments, stretch, "lattice")


def opened(base, chains, title=None):
    """A figure with the segments of the chains taken away: taking one segment between two points
    of even degree leaves those two odd, so the stroke must run from one to the other."""
    gone = set()
    for chain in chains.split(","):
        names = chain.split()
        gone |= {frozenset(pair) for pair in zip(names, names[1:])}
    segments = [s for s in base.segments if frozenset(s) not in gone]
    if len(base.segments) - len(segments) != len(gone):
        raise ValueError(f"a segment to take away is not in {base.title}")
    return Figure(title or base.title, dict(base.points), tuple(segments), base.stretch,
                  base.family)
