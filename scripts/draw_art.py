#!/usr/bin/python3
"""Draws the game's generated art: the pancake outlines (assets/pancakes/*.json) and every
sprite (assets/sprites/<sprite key>.png). Run with Debian's /usr/bin/python3, which has
python3-cairo and python3-shapely:

    scripts/install-packages.sh python3-cairo python3-shapely   # once
    /usr/bin/python3 scripts/draw_art.py [--only pancakes|sprites]

An artist's PNG of the same name can replace any sprite; rerunning overwrites them.
"""
import argparse
import json
import math
import os
import sys

import cairo
from shapely.geometry import LineString, MultiPolygon, Point, Polygon, box
from shapely.ops import polygonize, split, unary_union

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

# ---------------------------------------------------------------------------------------------
# Palette
# ---------------------------------------------------------------------------------------------
INK = "#4A2C17"
MUTED = "#8C6E55"
WHITE = "#FFFFFF"
PANEL = "#FFF6E6"
PANEL_EDGE = "#7A4A2A"
WALL, TILES, SPLASH = "#F9E7C9", "#EFD2A6", "#E9BE86"
COUNTER, PLANKS, LIP = "#E2AA6B", "#CD9052", "#F3C892"
BURNER, PAN_IN = "#3A3940", "#26272C"
COIN, COIN_EDGE = "#FFC83D", "#B7791F"
BADGE, RIBBON, LINK = "#FF3B47", "#E8505B", "#2A6FD6"
OK, FAIL = "#3CB54A", "#E5484D"
BUTTONS = {  # face, lip
    "primary": ("#43B649", "#2E8B3A"),
    "reward": ("#FF9F1C", "#D9770B"),
    "secondary": ("#FFF1D6", "#D9BF98"),
    "unlock": ("#3D8BEB", "#2A66B8"),
    "disabled": ("#CFC8BE", "#A9A196"),
    "close": ("#FF5A5F", "#C9393E"),
}
# The bake slider's zones, left to right, as shares of the track (the game's bake screen lays
# them out by the same numbers).
BAKE_ZONES = ((0.21, "cold"), (0.46, "good"), (0.15, "star"), (0.18, "burnt"))
SILHOUETTE = "#C9B9A3"
# Units the title ribbon's sprite reaches beyond its face: each side, top, bottom.
RIBBON_MARGINS = (30, 2, 14)

# The batter colours, by the names the pancake files use.
BATTER = {
    "Vanilla": "#FFF3D6",
    "Lemon": "#FFD23F",
    "Orange": "#F07316",
    "Strawberry": "#FF4B55",
    "Bubblegum": "#FF9CCB",
    "Chocolate": "#6E3C22",
    "Mint": "#3FBF7F",
    "Blueberry": "#4A9AF5",
    "Grape": "#6A35A8",
}


def rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (1, 3, 5))


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return "#%02X%02X%02X" % tuple(round((ca[i] * (1 - t) + cb[i] * t) * 255) for i in range(3))


def darker(h, t=0.25):
    return mix(h, "#000000", t)


def lighter(h, t=0.25):
    return mix(h, "#FFFFFF", t)


# ---------------------------------------------------------------------------------------------
# Pancake outlines: unit circle, y up. Parts come in picker order, the base first.
# ---------------------------------------------------------------------------------------------
def turn(pts, cx, cy, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def ellipse(cx, cy, rx, ry, deg=0.0, n=64):
    pts = [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n))
           for i in range(n)]
    return Polygon(turn(pts, cx, cy, deg))


def circle(cx, cy, r, n=64):
    return ellipse(cx, cy, r, r, 0, n)


def wavy(cx, cy, r, amp, lobes, phase=0.0, sx=1.0, sy=1.0, n=120):
    """A circle whose radius swings `lobes` times round: tufts, caps, scalloped icing."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        rr = r * (1 + amp * math.cos(lobes * t + math.radians(phase)))
        pts.append((cx + rr * math.cos(t) * sx, cy + rr * math.sin(t) * sy))
    return Polygon(pts)


def rounded(pts, r):
    """The polygon with its corners rounded by r (an opening by a disc)."""
    return Polygon(pts).buffer(-r, resolution=8).buffer(r, resolution=8)


def round_rect(cx, cy, w, h, r, deg=0.0):
    shape = rounded([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2),
                     (cx - w / 2, cy + h / 2)], r)
    return Polygon(turn(list(shape.exterior.coords)[:-1], cx, cy, deg)) if deg else shape


def egg(cx, cy, a, b, k, deg=0.0, n=96):
    """Wider at the bottom by k before the turn."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        pts.append((cx + a * math.cos(t) * (1 - k * math.sin(t)), cy + b * math.sin(t)))
    return Polygon(turn(pts, cx, cy, deg))


def cubic(start, segments, n=16):
    pts, p0 = [], start
    for c1, c2, p3 in segments:
        for i in range(n):
            t = i / n
            u = 1 - t
            pts.append(tuple(u ** 3 * p0[j] + 3 * u * u * t * c1[j] + 3 * u * t * t * c2[j]
                             + t ** 3 * p3[j] for j in (0, 1)))
        p0 = p3
    return Polygon(pts)


def wheels(x1, x2, y, r, bar):
    return unary_union([circle(x1, y, r), circle(x2, y, r), box(x1, y - bar / 2, x2, y + bar / 2)])


def fries(x0, x1, bottom, heights):
    w = (x1 - x0) / len(heights)
    sticks = [box(x0 + i * w, bottom, x0 + (i + 1) * w, h) for i, h in enumerate(heights)]
    return unary_union(sticks).buffer(-0.05, resolution=6).buffer(0.05, resolution=6)


def grape_bunch():
    rows = [(0.36, [-0.57, -0.19, 0.19, 0.57]), (0.0, [-0.38, 0.0, 0.38]),
            (-0.36, [-0.19, 0.19]), (-0.68, [0.0])]
    balls = [circle(x, y, 0.23, 40) for y, xs in rows for x in xs]
    core = Polygon([(-0.57, 0.36), (0.57, 0.36), (0.0, -0.68)])
    return unary_union(balls + [core])


# type -> (name, level index, [(part, batter, outline)])
PANCAKES = {
    1: ("Orange", 5, [("fruit", "Orange", circle(0, -0.06, 0.88)),
                      ("leaf", "Mint", ellipse(0.3, 0.78, 0.34, 0.18, 28)),
                      ("shine", "Vanilla", ellipse(-0.38, 0.2, 0.2, 0.13, 35))]),
    2: ("Pizza", 9, [("slice", "Lemon", rounded([(-0.86, 0.6), (0.86, 0.6), (0, -0.94)], 0.12)),
                     ("crust", "Chocolate", round_rect(0, 0.7, 1.94, 0.36, 0.17)),
                     ("salami", "Strawberry", circle(0.02, 0.06, 0.25))]),
    3: ("Carrot", 2, [("cone", "Orange", rounded([(0.02, 0.66), (0.66, 0.08), (-0.78, -0.8)], 0.12)),
                      ("tuft", "Mint", wavy(0.5, 0.6, 0.3, 0.3, 3, 45))]),
    4: ("Eggplant", 3, [("body", "Grape", egg(-0.1, -0.12, 0.5, 0.78, 0.28, 35)),
                        ("cap", "Mint", wavy(0.36, 0.52, 0.27, 0.28, 5, 20))]),
    5: ("Steak", 10, [("slab", "Strawberry", wavy(0, -0.08, 0.86, 0.1, 2, 30, 1.0, 0.86)),
                      ("fat", "Bubblegum", round_rect(-0.08, 0.58, 1.3, 0.3, 0.14, 8)),
                      ("bone", "Vanilla", circle(0.22, -0.16, 0.22))]),
    6: ("Donut", 7, [("dough", "Orange", circle(0, 0, 0.92)),
                     ("icing", "Bubblegum", wavy(0, 0, 0.67, 0.07, 7)),
                     ("hole", "Vanilla", circle(0, 0, 0.26))]),
    7: ("Strawberry", 6, [("berry", "Strawberry",
                           cubic((0, 0.5), [((0.35, 0.66), (0.9, 0.6), (0.82, 0.1)),
                                            ((0.76, -0.35), (0.25, -0.82), (0.0, -0.9)),
                                            ((-0.25, -0.82), (-0.76, -0.35), (-0.82, 0.1)),
                                            ((-0.9, 0.6), (-0.35, 0.66), (0, 0.5))])),
                          ("leaves", "Mint", wavy(0, 0.62, 0.3, 0.32, 5, 90)),
                          ("shine", "Vanilla", ellipse(-0.34, 0.12, 0.13, 0.22, -20))]),
    8: ("Avokado", 8, [("skin", "Mint", egg(0, -0.04, 0.68, 0.92, 0.2)),
                       ("flesh", "Lemon", egg(0, -0.04, 0.49, 0.70, 0.2)),
                       ("stone", "Chocolate", circle(0, -0.22, 0.3))]),
    9: ("Beer", 11, [("mug", "Lemon", round_rect(-0.14, -0.14, 1.08, 1.3, 0.14)),
                     ("handle", "Blueberry", round_rect(0.58, -0.1, 0.44, 0.8, 0.2)),
                     ("foam", "Vanilla", round_rect(-0.14, 0.56, 1.26, 0.44, 0.21))]),
    10: ("Car", 14, [("body", "Strawberry",
                      rounded([(-0.95, -0.34), (0.95, -0.34), (0.95, 0.06), (0.6, 0.12),
                               (0.38, 0.56), (-0.44, 0.56), (-0.66, 0.12), (-0.95, 0.06)], 0.1)),
                     ("window", "Blueberry",
                      rounded([(-0.42, 0.1), (0.44, 0.1), (0.26, 0.36), (-0.28, 0.36)], 0.05)),
                     ("wheels", "Chocolate", wheels(-0.52, 0.52, -0.38, 0.27, 0.2)),
                     ("lamp", "Lemon", circle(0.74, -0.08, 0.12))]),
    11: ("IceCream", 15, [("cone", "Lemon", rounded([(-0.46, 0.0), (0.46, 0.0), (0, -0.98)], 0.1)),
                          ("scoop", "Bubblegum", circle(0, 0.36, 0.43)),
                          ("syrup", "Chocolate", wavy(0, 0.62, 0.46, 0.07, 6, 0, 1.2, 0.5)),
                          ("cherry", "Strawberry", circle(0.04, 0.88, 0.15))]),
    12: ("Vine", 13, [("bunch", "Grape", grape_bunch()),
                      ("leaf", "Mint", wavy(0.4, 0.62, 0.27, 0.26, 3, 60)),
                      ("stem", "Chocolate", round_rect(-0.08, 0.68, 0.18, 0.46, 0.08, -18))]),
    13: ("Egg", 1, [("white", "Vanilla", wavy(0, 0, 0.88, 0.08, 5, 30)),
                    ("yolk", "Lemon", circle(0.08, 0.06, 0.36))]),
    14: ("Cake", 16, [("sponge", "Lemon", round_rect(0, -0.26, 1.7, 1.0, 0.16)),
                      ("filling", "Chocolate", round_rect(0, -0.3, 1.7, 0.22, 0.08)),
                      ("icing", "Bubblegum", round_rect(0, 0.3, 1.82, 0.34, 0.16)),
                      ("cherry", "Strawberry", circle(0.36, 0.64, 0.17)),
                      ("candle", "Blueberry", round_rect(-0.32, 0.7, 0.18, 0.44, 0.07))]),
    15: ("Fry", 12, [("fries", "Lemon", fries(-0.54, 0.54, 0.0, [0.6, 0.78, 0.64, 0.84, 0.58, 0.74])),
                     ("box", "Strawberry",
                      rounded([(-0.64, 0.18), (0.64, 0.18), (0.5, -0.92), (-0.5, -0.92)], 0.1)),
                     ("label", "Vanilla", circle(0, -0.38, 0.2))]),
    16: ("Pineapple", 4, [("fruit", "Lemon", ellipse(0, -0.24, 0.6, 0.7)),
                          ("crown", "Mint", wavy(0, 0.6, 0.3, 0.36, 5, 90))]),
}

# The narrowest strip a part may have, as a share of the pancake's diameter: thinner strips
# cannot be filled with the pour's drops.
MIN_WIDTH = 0.08


def hole_free(poly):
    """Splits a polygon with holes into pieces without, cutting upright through each hole."""
    if not poly.interiors:
        return [poly]
    hole = Polygon(poly.interiors[0])
    x = hole.representative_point().x
    b = poly.bounds
    pieces = split(poly, LineString([(x, b[1] - 1), (x, b[3] + 1)]))
    out = []
    for piece in pieces.geoms:
        out += hole_free(piece)
    return out


def polygons(geom):
    if isinstance(geom, Polygon):
        return [geom] if not geom.is_empty else []
    if isinstance(geom, MultiPolygon):
        return [g for g in geom.geoms if not g.is_empty]
    return [g for g in getattr(geom, "geoms", []) if isinstance(g, Polygon) and not g.is_empty]


def visible_parts(parts):
    """Each part minus every later one (a later part lies on top), made from one planar
    arrangement of all outlines so that neighbours share their boundary point for point."""
    shapes = [shape.simplify(0.0015) for _, _, shape in parts]
    faces = [[] for _ in shapes]
    for face in polygonize(unary_union([s.exterior for s in shapes])):
        inner = face.representative_point()
        owners = [i for i, s in enumerate(shapes) if s.contains(inner)]
        if owners:
            faces[owners[-1]].append(face)
    return [unary_union(f) for f in faces]


def outlines_of(shape):
    """Simple polygons, counter-clockwise, without repeated points."""
    out = []
    for poly in polygons(shape):
        for piece in hole_free(poly):
            if piece.area < 1e-4:
                continue
            pts = []
            for x, y in piece.exterior.coords[:-1]:
                p = [round(x, 6), round(y, 6)]
                if not pts or p != pts[-1]:
                    pts.append(p)
            if pts[0] == pts[-1]:
                pts.pop()
            if not Polygon(pts).exterior.is_ccw:
                pts.reverse()
            out.append(pts)
    return out


def fit(parts, room=0.97):
    """Shrinks a picture about the centre until every part lies inside the unit circle."""
    reach = max(math.hypot(x, y) for _, _, shape in parts for x, y in shape.exterior.coords)
    if reach <= room:
        return parts
    k = room / reach
    return [(part, batter, Polygon([(x * k, y * k) for x, y in shape.exterior.coords]))
            for part, batter, shape in parts]


def check_pancake(name, parts):
    problems = []
    batters = [b for _, b, _ in parts]
    if len(set(batters)) != len(batters):
        problems.append("%s: two parts share a colour" % name)
    for pair in ({"Mint", "Blueberry"}, {"Orange", "Strawberry"}):
        if pair <= set(batters):
            problems.append("%s: %s look alike to some players" % (name, " and ".join(sorted(pair))))
    for i, (part, _, shape) in enumerate(parts):
        seen = shape
        for _, _, later in parts[i + 1:]:
            seen = seen.difference(later)
        if not Point(0, 0).buffer(1.0, 64).contains(shape):
            problems.append("%s/%s leaves the unit circle" % (name, part))
        r = MIN_WIDTH * 2.0 / 2
        kept = seen.buffer(-r, resolution=12).buffer(r, resolution=12).intersection(seen).area
        if kept < 0.95 * seen.area:
            problems.append("%s/%s: only %.0f %% is wider than %.0f %% of the pancake"
                            % (name, part, 100 * kept / seen.area, MIN_WIDTH * 100))
    return problems


def write_pancakes():
    out_dir = os.path.join(ASSETS, "pancakes")
    os.makedirs(out_dir, exist_ok=True)
    problems = []
    with open(os.path.join(out_dir, "batter.json"), "w") as f:
        json.dump(BATTER, f, indent=2)
        f.write("\n")
    for t, (name, level, parts) in sorted(PANCAKES.items()):
        parts = fit(parts)
        problems += check_pancake(name, parts)
        doc = {"type": t, "name": name, "index": level, "parts": []}
        for (part, batter, _), seen in zip(parts, visible_parts(parts)):
            doc["parts"].append({"name": part, "batter": batter, "outlines": outlines_of(seen)})
        with open(os.path.join(out_dir, "pancake_%d.json" % t), "w") as f:
            f.write(compact_json(doc))
    return problems


def compact_json(doc):
    """One outline per line: readable and diff-friendly without a line per number."""
    lines = ["{", '  "type": %d,' % doc["type"], '  "name": "%s",' % doc["name"],
             '  "index": %d,' % doc["index"], '  "parts": [']
    for p, part in enumerate(doc["parts"]):
        lines.append('    {"name": "%s", "batter": "%s", "outlines": [' % (part["name"], part["batter"]))
        for o, outline in enumerate(part["outlines"]):
            pts = ",".join("[%s,%s]" % (fmt(x), fmt(y)) for x, y in outline)
            lines.append("      [%s]%s" % (pts, "," if o + 1 < len(part["outlines"]) else ""))
        lines.append("    ]}%s" % ("," if p + 1 < len(doc["parts"]) else ""))
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def fmt(v):
    s = ("%.6f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------------------------------------
# Sprites: sticker style (flat fills, ink outline, soft shadow, a little gloss).
# ---------------------------------------------------------------------------------------------
FONT = "DejaVu Sans"
KEYS = []  # every key drawn, in drawing order: assets/sprites/sprites.json
SLICES = {}  # key -> its border and density: assets/sprites/slices.json
# 9-slices are drawn at twice their size in canvas units, so their edges stay sharp on phones,
# which draw the 720-unit layout 1.5 to 2 times over.
SLICE_DENSITY = 2


def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return surf, cairo.Context(surf)


def save(surf, key, border=None):
    """Writes the sprite; a border (left, top, right, bottom in units, y down) makes it a
    9-slice, drawn on a slice_canvas, whose edges keep their size however large the game
    draws it."""
    surf.write_to_png(os.path.join(ASSETS, "sprites", key + ".png"))
    KEYS.append(key)
    if border:
        left, top, right, bottom = (v * SLICE_DENSITY for v in border)
        SLICES[key] = {"border": [left, bottom, right, top], "pixelsPerUnit": 100 * SLICE_DENSITY}


def slice_canvas(w, h):
    """A canvas for a 9-slice of w x h units."""
    surf, ctx = canvas(w * SLICE_DENSITY, h * SLICE_DENSITY)
    ctx.scale(SLICE_DENSITY, SLICE_DENSITY)
    return surf, ctx


def colour(ctx, h, a=1.0):
    ctx.set_source_rgba(*rgb(h), a)


def path_rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def path_circle(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.close_path()


def path_ellipse(ctx, x, y, rx, ry):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    path_circle(ctx, 0, 0, 1)
    ctx.restore()


def path_poly(ctx, pts):
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for q in pts[1:]:
        ctx.line_to(*q)
    ctx.close_path()


def path_star(ctx, x, y, outer, inner, n=5, deg=-90):
    path_poly(ctx, [(x + (outer if i % 2 == 0 else inner) * math.cos(math.radians(deg + i * 180 / n)),
                     y + (outer if i % 2 == 0 else inner) * math.sin(math.radians(deg + i * 180 / n)))
                    for i in range(2 * n)])


def paint(ctx, fill=None, ink=INK, width=4, alpha=1.0):
    """Fills and outlines the current path, then clears it."""
    if fill:
        colour(ctx, fill, alpha)
        ctx.fill_preserve()
    if ink and width:
        colour(ctx, ink, alpha)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.new_path()


def shadow(ctx, shape, dy=8, alpha=0.28):
    """A soft shadow under `shape` (a function that lays down the path)."""
    for i in range(3, 0, -1):
        ctx.save()
        ctx.translate(0, dy)
        shape()
        colour(ctx, "#000000", alpha / 4)
        ctx.set_line_width(4 * i)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()


def gloss(ctx, shape, top, height, alpha=0.28):
    """White shine over the upper band of `shape`."""
    ctx.save()
    shape()
    ctx.clip()
    ctx.rectangle(-10000, top, 20000, height)
    colour(ctx, WHITE, alpha)
    ctx.fill()
    ctx.restore()


def sticker(ctx, shape, fill, width=4, dy=6, shine=True):
    shadow(ctx, shape, dy)
    shape()
    paint(ctx, fill, INK, width)
    if shine:
        shape()
        _, top, _, bottom = ctx.fill_extents()
        ctx.new_path()
        gloss(ctx, shape, top, (bottom - top) * 0.3, 0.22)


def text(ctx, s, x, y, size, fill=WHITE, ink=INK, width=5):
    """Centred bold text with an ink outline."""
    ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    e = ctx.text_extents(s)
    ctx.move_to(x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing)
    ctx.text_path(s)
    if ink:
        colour(ctx, ink)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    colour(ctx, fill)
    ctx.fill()


# ---- pancakes ---------------------------------------------------------------------------------
def draw_pancakes():
    size = 400
    for t, (name, level, parts) in sorted(PANCAKES.items()):
        parts = fit(parts)
        surf, ctx = canvas(size, size)
        r = size / 2 * 0.9
        c = size / 2

        def outline(shape):
            path_poly(ctx, [(c + x * r, c - y * r) for x, y in shape.exterior.coords[:-1]])

        silhouette = unary_union([shape for _, _, shape in parts])
        # The white sticker edge with its shadow, then the parts bottom first.
        for dy, col, a in ((r * 0.05, "#000000", 0.2), (0, WHITE, 1.0)):
            ctx.save()
            ctx.translate(0, dy)
            for poly in polygons(silhouette):
                outline(poly)
            colour(ctx, col, a)
            ctx.set_line_width(r * 0.14)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
            ctx.fill()
            ctx.restore()
        for _, batter, shape in parts:
            outline(shape)
            paint(ctx, BATTER[batter], INK, max(3, r * 0.03))
        save(surf, "Pancakes-pancake_%d" % t)


# ---- icons (64-unit grid, drawn at 2x) ----------------------------------------------------------
def icon(draw, key, size=128):
    surf, ctx = canvas(size, size)
    ctx.scale(size / 64, size / 64)
    draw(ctx)
    save(surf, key)


def icon_coin(ctx):
    path_circle(ctx, 32, 35, 26)
    paint(ctx, COIN_EDGE, None)
    path_circle(ctx, 32, 31, 26)
    paint(ctx, COIN, INK, 4)
    path_circle(ctx, 32, 31, 17)
    paint(ctx, None, "#FFE08A", 4)
    path_star(ctx, 32, 31, 10, 4.5)
    paint(ctx, "#FFE9A8", None)


def icon_video(ctx):
    # A white screen with an orange play mark: it reads on the orange of a reward button.
    shape = lambda: path_rrect(ctx, 6, 14, 52, 38, 10)
    sticker(ctx, shape, WHITE, 4, 3, False)
    path_poly(ctx, [(26, 23), (26, 43), (42, 33)])
    paint(ctx, BUTTONS["reward"][0], None)


def tick(ctx, points, col, width):
    """A round-ended stroke through `points`, a tick's."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(*points[0])
    for q in points[1:]:
        ctx.line_to(*q)
    colour(ctx, col)
    ctx.set_line_width(width)
    ctx.stroke()


def icon_check(ctx):
    for width, col in ((16, INK), (9, OK)):
        tick(ctx, [(12, 34), (26, 47), (52, 18)], col, width)


def icon_cross(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, col in ((16, INK), (9, FAIL)):
        for a, b in (((16, 16), (48, 48)), ((48, 16), (16, 48))):
            ctx.move_to(*a)
            ctx.line_to(*b)
        colour(ctx, col)
        ctx.set_line_width(width)
        ctx.stroke()


def icon_padlock(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, col in ((12, INK), (5, "#B9B3AA")):
        ctx.arc(32, 28, 12, math.pi, 0)
        ctx.line_to(44, 32)
        ctx.move_to(20, 32)
        ctx.line_to(20, 28)
        colour(ctx, col)
        ctx.set_line_width(width)
        ctx.stroke()
    shape = lambda: path_rrect(ctx, 12, 28, 40, 30, 7)
    sticker(ctx, shape, COIN, 4, 3)
    path_circle(ctx, 32, 40, 4)
    paint(ctx, INK, None)
    ctx.rectangle(30.5, 40, 3, 9)
    paint(ctx, INK, None)


def icon_shop(ctx):
    shape = lambda: path_rrect(ctx, 10, 26, 44, 30, 4)
    sticker(ctx, shape, WHITE, 4, 3, False)
    path_rrect(ctx, 26, 36, 12, 20, 2)
    paint(ctx, BUTTONS["unlock"][0], INK, 3)
    for i in range(4):
        x0 = 6 + i * 13
        ctx.new_sub_path()
        ctx.move_to(x0, 10)
        ctx.line_to(x0 + 13, 10)
        ctx.line_to(x0 + 13, 24)
        ctx.arc(x0 + 6.5, 24, 6.5, 0, math.pi)
        ctx.close_path()
        paint(ctx, RIBBON if i % 2 == 0 else WHITE, INK, 3)


def icon_hand(ctx):
    ctx.translate(32, 34)
    ctx.rotate(math.radians(-15))
    shape = lambda: (path_rrect(ctx, -6, -28, 12, 30, 6), path_rrect(ctx, -16, -4, 32, 30, 10))
    shadow(ctx, shape, 3)
    path_rrect(ctx, -16, -4, 32, 30, 10)
    paint(ctx, WHITE, INK, 4)
    path_rrect(ctx, -6, -28, 12, 30, 6)
    paint(ctx, WHITE, INK, 4)
    path_rrect(ctx, -4, -2, 8, 6, 3)
    paint(ctx, WHITE, None)


def flame_path(ctx, x, y, s):
    ctx.new_sub_path()
    ctx.move_to(x, y - s)
    ctx.curve_to(x + s * 0.85, y - s * 0.1, x + s * 0.75, y + s * 0.85, x, y + s * 0.85)
    ctx.curve_to(x - s * 0.75, y + s * 0.85, x - s * 0.85, y - s * 0.1, x, y - s)
    ctx.close_path()


def icon_flame(ctx):
    shape = lambda: flame_path(ctx, 32, 32, 26)
    sticker(ctx, shape, "#FF7F1F", 4, 3, False)
    flame_path(ctx, 32, 42, 13)
    paint(ctx, "#FFD23F", None)


def icon_snowflake(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, col in ((11, INK), (5, WHITE)):
        for i in range(3):
            a = math.radians(90 + i * 60)
            ctx.move_to(32 - 24 * math.cos(a), 32 - 24 * math.sin(a))
            ctx.line_to(32 + 24 * math.cos(a), 32 + 24 * math.sin(a))
            for sgn in (1, -1):
                tip = (32 + sgn * 16 * math.cos(a), 32 + sgn * 16 * math.sin(a))
                for side in (-1, 1):
                    b = a + side * math.radians(40) + (0 if sgn > 0 else math.pi)
                    ctx.move_to(*tip)
                    ctx.line_to(tip[0] + 7 * math.cos(b), tip[1] + 7 * math.sin(b))
        colour(ctx, col)
        ctx.set_line_width(width)
        ctx.stroke()


def icon_star(ctx):
    shape = lambda: path_star(ctx, 32, 33, 28, 12)
    sticker(ctx, shape, "#FF9F1C", 4, 3)


def icon_gift(ctx):
    box_ = lambda: path_rrect(ctx, 10, 28, 44, 28, 4)
    sticker(ctx, box_, RIBBON, 4, 3, False)
    path_rrect(ctx, 7, 19, 50, 12, 3)
    paint(ctx, RIBBON, INK, 4)
    ctx.rectangle(27, 19, 10, 37)
    paint(ctx, COIN, INK, 3)
    for sgn in (-1, 1):
        path_ellipse(ctx, 32 + sgn * 9, 13, 9, 6)
        paint(ctx, COIN, INK, 3)


def draw_icons():
    for key, draw in (("coin", icon_coin), ("video", icon_video), ("check", icon_check),
                      ("cross", icon_cross), ("padlock", icon_padlock), ("shop", icon_shop),
                      ("hand", icon_hand), ("flame", icon_flame), ("snowflake", icon_snowflake),
                      ("star", icon_star), ("gift", icon_gift)):
        icon(draw, "Icons-" + key)
    # The progress screen's reward once every pan is collected: a coin-gold star, drawn at
    # twice its 160-unit box.
    surf, ctx = canvas(320, 320)
    ctx.scale(2, 2)
    sticker(ctx, lambda: path_star(ctx, 80, 82, 74, 34), COIN, 5, 6, False)
    save(surf, "UI-gold star")


# ---- buttons, badges, panels ------------------------------------------------------------------
def draw_buttons():
    # A 9-slice: the face's corners and the 8 px lip under it sit in the border.
    w, h = 100, 120
    for kind, (face, lip) in BUTTONS.items():
        if kind == "close":
            continue
        surf, ctx = slice_canvas(w, h)
        # The lip shows 8 units under the face, as the guide draws it.
        shadow(ctx, lambda: path_rrect(ctx, 3, 3, w - 6, h - 12, 30), 6, 0.25)
        path_rrect(ctx, 3, 3, w - 6, h - 8, 30)
        paint(ctx, lip, INK, 4)
        path_rrect(ctx, 3, 3, w - 6, h - 16, 30)
        paint(ctx, face, INK, 4)
        gloss(ctx, lambda: path_rrect(ctx, 9, 8, w - 18, h - 26, 24), 8, (h - 26) * 0.42, 0.28)
        save(surf, "Buttons-" + kind, (38, 38, 38, 52))
    # The round red close button, as wide as its box: the face a round 8 units shorter than the
    # lip under it.
    surf, ctx = canvas(96, 96)
    path_circle(ctx, 48, 48, 46)
    paint(ctx, BUTTONS["close"][1], INK, 4)
    face = lambda: path_rrect(ctx, 2, 2, 92, 84, 42)
    face()
    paint(ctx, BUTTONS["close"][0], INK, 4)
    gloss(ctx, lambda: path_rrect(ctx, 10, 8, 76, 70, 35), 8, 24, 0.28)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for sgn in (-1, 1):
        ctx.move_to(48 - 15 * sgn, 29)
        ctx.line_to(48 + 15 * sgn, 59)
    colour(ctx, WHITE)
    ctx.set_line_width(10)
    ctx.stroke()
    save(surf, "Buttons-close")


def draw_badges():
    surf, ctx = canvas(48, 48)
    path_circle(ctx, 24, 24, 20)
    paint(ctx, BADGE, WHITE, 4)
    text(ctx, "!", 24, 24, 28, WHITE, None)
    save(surf, "Badges-attention")
    # A flat disc as wide as its box but for the shadow under it, with a bold white mark.
    for status, fill in (("ok", OK), ("bad", FAIL)):
        surf, ctx = canvas(104, 104)
        cx, cy = 52, 49
        sticker(ctx, lambda: path_circle(ctx, cx, cy, 48), fill, 4, 4, False)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        if status == "ok":
            ctx.move_to(cx - 20, cy + 1)
            ctx.line_to(cx - 5, cy + 16)
            ctx.line_to(cx + 21, cy - 15)
        else:
            for sgn in (-1, 1):
                ctx.move_to(cx - 16 * sgn, cy - 16)
                ctx.line_to(cx + 16 * sgn, cy + 16)
        colour(ctx, WHITE)
        ctx.set_line_width(12)
        ctx.stroke()
        save(surf, "Phases-" + status)


def panel(key, radius=36, fill=PANEL, edge=PANEL_EDGE, width=5, inner=None):
    """A 9-slice panel with its shadow; `inner` draws a thin line inside the edge. The edge runs
    4 units in from the top and sides and 12 up from the bottom: the game's UiBuilder::Framed
    grows a panel's place by as much, so the edge lies on the place."""
    side, top, bottom = radius + 10, radius + 14, radius + 18
    w, h = 2 * side + 16, top + bottom + 16
    surf, ctx = slice_canvas(w, h)
    shape = lambda: path_rrect(ctx, 4, 4, w - 8, h - 16, radius)
    shadow(ctx, shape, 8, 0.3)
    shape()
    paint(ctx, fill, edge, width)
    if inner:
        path_rrect(ctx, 14, 14, w - 28, h - 36, radius - 10)
        paint(ctx, None, inner, 2)
    save(surf, key, (side, top, side, bottom))


def draw_panels():
    panel("UI-panel", inner="#EBDCC4")
    panel("UI-card", 28, WHITE, INK, 4)
    panel("UI-page", 28, PANEL, PANEL_EDGE, 4)
    panel("UI-item", 24, WHITE, MUTED, 4)
    # The store's preview stands on the page on a soft shadow of its own.
    surf, ctx = canvas(240, 240)
    ctx.save()
    ctx.translate(120, 206)
    ctx.scale(86, 17)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    paint(ctx, PANEL_EDGE, None, 0, 0.25)
    save(surf, "UI-preview")
    # Selection ring over an item view.
    surf, ctx = slice_canvas(96, 96)
    path_rrect(ctx, 5, 5, 86, 86, 26)
    paint(ctx, None, OK, 8)
    save(surf, "UI-item selected", (36, 36, 36, 36))
    # The order bubble: a white card of any size, and its tail, which points up at the buyer
    # from the card's top edge and covers that edge where it joins.
    panel("UI-bubble", 48, WHITE, INK, 5)
    surf, ctx = slice_canvas(96, 68)
    path_poly(ctx, [(4, 60), (48, 4), (92, 60)])
    ctx.rectangle(7, 57, 82, 7)
    paint(ctx, WHITE, None)
    ctx.move_to(4, 60)
    ctx.line_to(48, 4)
    ctx.line_to(92, 60)
    colour(ctx, INK)
    ctx.set_line_width(5)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    save(surf, "UI-bubble tail")
    # Coins plate: a dark pill as tall as its box, like the hints; the coin is an icon of its
    # own over the left end.
    surf, ctx = slice_canvas(120, 84)
    path_rrect(ctx, 0, 0, 120, 84, 42)
    paint(ctx, "#2B1A10", None, 0, 0.72)
    save(surf, "UI-coins plate", (42, 0, 42, 0))
    # A caption's white pill (the bake screen's order number), 64 tall, its shadow below it; the
    # margins are panel()'s, so UiBuilder::Framed puts the edge on the place.
    surf, ctx = slice_canvas(120, 80)
    shape = lambda: path_rrect(ctx, 4, 4, 112, 64, 32)
    shadow(ctx, shape, 5)
    shape()
    paint(ctx, WHITE, INK, 4)
    save(surf, "UI-caption pill", (44, 0, 44, 0))
    # Hint pill.
    surf, ctx = slice_canvas(96, 80)
    path_rrect(ctx, 0, 0, 96, 80, 40)
    paint(ctx, "#2B1A10", None, 0, 0.72)
    save(surf, "UI-hint pill", (42, 0, 42, 0))
    # Title ribbon: an 88-unit face with notched ends that reach 30 units out from its sides
    # and 10 below it, which keep their size on ribbons of any width. The margins round the
    # face (RIBBON_MARGINS, as the game's WindowParts::Ribbon) hold the ends and the shadow.
    left, top, bottom = RIBBON_MARGINS
    face_w, face_h = 120, 88
    w, h = face_w + 2 * left, top + face_h + bottom
    surf, ctx = slice_canvas(w, h)
    end_top, end_bottom, notch = top + 18, top + face_h + 10, top + face_h / 2 + 14
    for outer, inner, cut in ((0, 50, 14), (w, w - 50, w - 14)):
        path_poly(ctx, [(outer, end_top), (inner, end_top), (inner, end_bottom),
                        (outer, end_bottom), (cut, notch)])
        paint(ctx, "#B83A44", INK, 4)
    shape = lambda: path_rrect(ctx, left, top, face_w, face_h, 16)
    shadow(ctx, shape, 6, 0.25)
    shape()
    paint(ctx, RIBBON, INK, 4)
    save(surf, "UI-ribbon", (left + 40, 0, left + 40, 0))
    # Store tabs, plain and selected, standing on the page: their last 4 units lie over its top,
    # whose 4-unit edge is centred on the page's top (the game frames panel() sprites so). The
    # edge runs 2 units in from the top and sides, where the game puts the tab's place, and
    # comes down onto the page's; a plain tab stops above that, the selected one covers it
    # and opens into the page.
    for key, fill, bottom in (("UI-tab", "#D9B98F", 70), ("UI-tab selected", PANEL, 76)):
        surf, ctx = slice_canvas(96, 76)

        def outline(end):
            ctx.move_to(2, end)
            ctx.arc(28, 28, 26, math.pi, 1.5 * math.pi)
            ctx.arc(68, 28, 26, 1.5 * math.pi, 2 * math.pi)
            ctx.line_to(94, end)

        outline(bottom)
        colour(ctx, fill)
        ctx.fill()
        outline(72)
        colour(ctx, PANEL_EDGE)
        ctx.set_line_width(4)
        ctx.stroke()
        save(surf, key, (36, 36, 36, 10))
    # Toggle box, off and on.
    for key, on in (("UI-toggle off", False), ("UI-toggle on", True)):
        surf, ctx = canvas(72, 72)
        shape = lambda: path_rrect(ctx, 6, 6, 60, 60, 14)
        sticker(ctx, shape, OK if on else WHITE, 4, 3, False)
        if on:
            tick(ctx, [(20, 36), (31, 47), (52, 24)], WHITE, 9)
        save(surf, key)
    # Turning rays behind the unlock icons: flat, so the file stays small.
    surf, ctx = canvas(420, 420)
    for i in range(16):
        a0 = 2 * math.pi * i / 16
        ctx.move_to(210, 210)
        ctx.arc(210, 210, 205, a0, a0 + math.pi / 16)
        ctx.close_path()
    colour(ctx, "#FFD23F", 0.55)
    ctx.fill()
    save(surf, "UI-rays")


def draw_pancake_pile():
    """The agreement's picture: a pile of pancakes on a plate, chocolate on top, a butter pat,
    a blueberry and a strawberry heart. Drawn at twice its 260-unit box."""
    surf, ctx = canvas(520, 520)
    ctx.scale(2, 2)
    cx = 130
    path_ellipse(ctx, cx, 214, 128, 26)
    paint(ctx, WHITE, INK, 3)
    path_ellipse(ctx, cx, 210, 100, 15)
    paint(ctx, "#EFE7DA", None)
    edge, top = "#E3A65E", "#F7C98A"
    for i in range(5):
        y = 190 - i * 22
        # The side of one pancake, then its top.
        path_ellipse(ctx, cx, y + 10, 104, 20)
        paint(ctx, edge, INK, 3)
        path_ellipse(ctx, cx, y, 104, 19)
        paint(ctx, top, INK, 3)
    y = 190 - 4 * 22
    # Chocolate over the top, running down the front in three drips.
    ctx.new_sub_path()
    ctx.move_to(cx - 78, y - 4)
    ctx.curve_to(cx - 70, y - 20, cx + 70, y - 22, cx + 80, y - 6)
    ctx.curve_to(cx + 84, y + 6, cx + 74, y + 10, cx + 66, y + 8)
    ctx.curve_to(cx + 64, y + 30, cx + 50, y + 30, cx + 50, y + 12)
    ctx.curve_to(cx + 30, y + 18, cx + 10, y + 16, cx - 4, y + 14)
    ctx.curve_to(cx - 6, y + 36, cx - 24, y + 36, cx - 24, y + 14)
    ctx.curve_to(cx - 44, y + 14, cx - 60, y + 12, cx - 66, y + 10)
    ctx.curve_to(cx - 68, y + 24, cx - 82, y + 24, cx - 80, y + 8)
    ctx.close_path()
    paint(ctx, "#6E3C22", INK, 3)
    # Butter, blueberry and heart.
    path_rrect(ctx, cx - 22, y - 30, 44, 28, 6)
    paint(ctx, "#FFF1A8", INK, 3)
    path_circle(ctx, cx - 52, y - 16, 16)
    paint(ctx, BATTER["Blueberry"], INK, 3)
    ctx.new_sub_path()
    hx, hy = cx + 52, y - 36
    ctx.move_to(hx, hy + 30)
    ctx.curve_to(hx - 24, hy + 14, hx - 22, hy - 6, hx - 10, hy - 6)
    ctx.curve_to(hx - 4, hy - 6, hx, hy - 2, hx, hy + 2)
    ctx.curve_to(hx, hy - 2, hx + 4, hy - 6, hx + 10, hy - 6)
    ctx.curve_to(hx + 22, hy - 6, hx + 24, hy + 14, hx, hy + 30)
    ctx.close_path()
    paint(ctx, BATTER["Strawberry"], INK, 3)
    save(surf, "UI-pancake pile")


def locked_jug(ctx, x, y, w, h):
    """The locked jar's jug: straight sides and a pointed spout at the upper left."""
    ctx.new_sub_path()
    ctx.move_to(x + w * 0.12, y)
    ctx.line_to(x + w * 0.92, y)
    ctx.curve_to(x + w * 0.92, y + h * 0.2, x + w, y + h * 0.3, x + w, y + h * 0.55)
    ctx.line_to(x + w, y + h - 14)
    ctx.arc(x + w - 14, y + h - 14, 14, 0, math.pi / 2)
    ctx.line_to(x + 14, y + h)
    ctx.arc(x + 14, y + h - 14, 14, math.pi / 2, math.pi)
    ctx.line_to(x, y + h * 0.55)
    ctx.curve_to(x, y + h * 0.3, x + w * 0.1, y + h * 0.2, x + w * 0.06, y + h * 0.08)
    ctx.line_to(x - w * 0.08, y - h * 0.02)
    ctx.close_path()


def draw_locked():
    """What a locked store item shows under its padlock: a grey jug, plate or pan, one shape for
    every item, so the lock gives nothing away. Drawn at twice the 132-unit icon."""
    shade, line = SILHOUETTE, "#A8977F"
    surf, ctx = canvas(264, 264)
    ctx.new_sub_path()
    ctx.arc(196, 136, 40, -math.pi / 2, math.pi / 2)
    ctx.arc_negative(196, 136, 20, math.pi / 2, -math.pi / 2)
    ctx.close_path()
    paint(ctx, shade, line, 6)
    locked_jug(ctx, 44, 40, 150, 190)
    paint(ctx, shade, line, 6)
    save(surf, "UI-locked jar")
    surf, ctx = canvas(264, 264)
    path_circle(ctx, 132, 132, 118)
    paint(ctx, shade, line, 6)
    path_circle(ctx, 132, 132, 80)
    paint(ctx, "#D8CBB8", line, 4)
    save(surf, "UI-locked plate")


def draw_bars():
    # Progress bar: background, fill, separator.
    w, h = 520, 60
    surf, ctx = canvas(w, h)
    path_rrect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
    paint(ctx, "#E6D2B5", INK, 4)
    save(surf, "UI-bar background")
    surf, ctx = canvas(w, h)
    shape = lambda: path_rrect(ctx, 3, 3, w - 6, h - 6, (h - 6) / 2)
    shape()
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *rgb("#FFA62B"))
    grad.add_color_stop_rgb(1, *rgb("#FF7F1F"))
    ctx.set_source(grad)
    ctx.fill()
    gloss(ctx, shape, 6, 14, 0.3)
    shape()
    paint(ctx, None, INK, 4)
    save(surf, "UI-bar fill")
    surf, ctx = canvas(6, h)
    # A cream cut through the fill, as if the bar were made of segments.
    ctx.rectangle(1, 6, 4, h - 12)
    paint(ctx, PANEL, None)
    save(surf, "UI-bar separator")
    # The bake slider's frame, 640 x 104 around the 600 x 64 track: the game lays the zones'
    # colours under it, and it shows them through a pill-shaped hole with each zone's icon
    # (drawn at twice the size for sharp edges on large screens).
    k = 2
    w, h = 640, 104
    surf, ctx = canvas(w * k, h * k)
    ctx.scale(k, k)
    outer = lambda: path_rrect(ctx, 10, 8, w - 20, h - 20, (h - 20) / 2)
    hole = lambda: path_rrect(ctx, 20, 18, 600, 64, 32)
    shadow(ctx, outer, 6)
    outer()
    paint(ctx, PANEL, INK, 4)
    ctx.save()
    hole()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()
    x = 20
    for share, zone in BAKE_ZONES:
        middle = x + share * 600 / 2
        ctx.save()
        ctx.translate(middle - 22, 50 - 22)
        ctx.scale(44 / 64, 44 / 64)
        if zone == "cold":
            icon_snowflake(ctx)
        elif zone == "good":
            icon_check(ctx)
        elif zone == "star":
            path_star(ctx, 32, 33, 27, 12)
            paint(ctx, WHITE, INK, 5)
        else:  # burnt: a puff of smoke
            for dx, dy, r in ((-9, 6, 12), (9, 4, 13), (0, -7, 13)):
                path_circle(ctx, 32 + dx, 32 + dy, r)
                paint(ctx, "#9A8F88", None)
        ctx.restore()
        x += share * 600
    hole()
    paint(ctx, None, INK, 4)
    save(surf, "UI-bake frame")
    # The marker: a pin whose head holds a flame, pointing down at the heat on the track.
    w, h = 64, 130
    surf, ctx = canvas(w * k, h * k)
    ctx.scale(k, k)
    cx = w / 2
    path_poly(ctx, [(cx - 14, h - 30), (cx + 14, h - 30), (cx, h - 2)])
    paint(ctx, WHITE, INK, 4)
    path_rrect(ctx, cx - 8, 18, 16, h - 40, 8)
    paint(ctx, WHITE, INK, 4)
    shadow(ctx, lambda: path_circle(ctx, cx, 30, 27), 4)
    path_circle(ctx, cx, 30, 27)
    paint(ctx, WHITE, INK, 4)
    ctx.save()
    ctx.translate(cx - 22, 30 - 22)
    ctx.scale(44 / 64, 44 / 64)
    icon_flame(ctx)
    ctx.restore()
    save(surf, "UI-bake marker")


def draw_pickers():
    surf, ctx = canvas(112, 112)
    shape = lambda: path_circle(ctx, 56, 54, 50)
    sticker(ctx, shape, WHITE, 4, 4, False)
    save(surf, "UI-picker")
    # The batter disc, white so the picker's colour tints it (its outline tints dark).
    surf, ctx = canvas(84, 84)
    path_circle(ctx, 42, 42, 39)
    paint(ctx, WHITE, INK, 3)
    save(surf, "UI-picker colour")
    # The chosen one sits lifted in a gold ring.
    surf, ctx = canvas(128, 136)
    shape = lambda: path_circle(ctx, 64, 62, 58)
    sticker(ctx, shape, COIN, 4, 10, False)
    path_circle(ctx, 64, 62, 46)
    paint(ctx, WHITE, None)
    save(surf, "UI-picker selected")
    # Marks on colour: the chosen picker's tick (tinted to show on light batter), Done's tick
    # and Next's arrow.
    surf, ctx = slice_canvas(48, 48)
    tick(ctx, [(12.5, 24.7), (21.1, 33.4), (36.2, 15.4)], WHITE, 8)
    save(surf, "UI-tick")
    surf, ctx = slice_canvas(32, 44)
    path_poly(ctx, [(4, 4), (4, 40), (28, 22)])
    paint(ctx, WHITE, INK, 3)
    save(surf, "UI-arrow")


# ---- jars --------------------------------------------------------------------------------------
GLASS = "#DFF4FA"


# The jugs are drawn in a frame of 100 units, 1.8 pixels each, centred on JUG_CENTRE: the body
# spans 72 x 90 units from (-36, -44), the spout's lip is at JUG_SPOUT and the handle reaches
# x 59. The game hangs the picture from the lip (SpoutOf in EquipmentTemplates.cpp, as
# fractions of the picture), so the stream leaves it at any tilt.
JUG_U = 1.8
JUG_CENTRE = (108.3, 123.6)
JUG_SPOUT = (-44, -50)


def jug_point(px, py):
    return JUG_CENTRE[0] + px * JUG_U, JUG_CENTRE[1] + py * JUG_U


def jug_box():
    x, y = jug_point(-36, -44)
    return x, y, 72 * JUG_U, 90 * JUG_U


def jug_body(ctx, x, y, w, h):
    """A jug seen from the side, a little wider at its foot; its spout is jug_spout."""
    p = jug_point
    ctx.new_sub_path()
    ctx.move_to(*p(-30, -44))
    ctx.line_to(*p(24, -44))
    ctx.curve_to(*p(30, -10), *p(36, 30), *p(30, 46))
    ctx.line_to(*p(-30, 46))
    ctx.curve_to(*p(-36, 30), *p(-34, -10), *p(-30, -44))
    ctx.close_path()


def jug_spout(ctx):
    path_poly(ctx, [jug_point(-30, -44), jug_point(-46, -52), jug_point(-26, -30)])


def jug_handle(ctx, fill):
    """The handle behind the body: an ink loop with the jug's own colour inside."""
    cx, cy = jug_point(30, 2)
    for shade, width in ((INK, 14), (fill, 6)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, 22 * JUG_U, -math.pi / 2, math.pi / 2)
        colour(ctx, shade)
        ctx.set_line_width(width * JUG_U)
        ctx.stroke()


def bottle_body(ctx, x, y, w, h):
    neck = w * 0.42
    cx = x + w / 2
    ctx.new_sub_path()
    ctx.move_to(cx - neck / 2, y)
    ctx.line_to(cx + neck / 2, y)
    ctx.line_to(cx + neck / 2, y + h * 0.22)
    ctx.curve_to(cx + w / 2, y + h * 0.3, x + w, y + h * 0.34, x + w, y + h * 0.45)
    ctx.line_to(x + w, y + h - 16)
    ctx.arc(x + w - 16, y + h - 16, 16, 0, math.pi / 2)
    ctx.line_to(x + 16, y + h)
    ctx.arc(x + 16, y + h - 16, 16, math.pi / 2, math.pi)
    ctx.line_to(x, y + h * 0.45)
    ctx.curve_to(x, y + h * 0.34, cx - w / 2, y + h * 0.3, cx - neck / 2, y + h * 0.22)
    ctx.close_path()


def pot_body(ctx, x, y, w, h):
    path_ellipse(ctx, x + w / 2, y + h * 0.56, w / 2, h * 0.44)


def flask_body(ctx, x, y, w, h):
    cx = x + w / 2
    ctx.new_sub_path()
    ctx.move_to(cx - w * 0.14, y)
    ctx.line_to(cx + w * 0.14, y)
    ctx.line_to(cx + w * 0.14, y + h * 0.34)
    ctx.line_to(x + w, y + h - 14)
    ctx.arc(x + w - 14, y + h - 14, 14, -0.3, math.pi / 2)
    ctx.line_to(x + 14, y + h)
    ctx.arc(x + 14, y + h - 14, 14, math.pi / 2, math.pi + 0.3)
    ctx.line_to(cx - w * 0.14, y + h * 0.34)
    ctx.close_path()


def jar_body(ctx, x, y, w, h):
    path_rrect(ctx, x, y + h * 0.12, w, h * 0.88, 22)


# n -> (body, fill, batter level or None, decoration)
JARS = {
    1: (jug_body, GLASS, 0.55, "handle"),
    2: (bottle_body, WHITE, None, "cap"),
    3: (jug_body, WHITE, None, "stripes"),
    4: (pot_body, "#F4A423", None, "honey"),
    5: (jug_body, "#C8743A", None, "handle"),
    6: (jar_body, GLASS, 0.55, "lid"),
    7: (jug_body, "#FF4B55", None, "seeds"),
    8: (flask_body, GLASS, 0.4, "flask"),
    9: (jug_body, "#FFC83D", None, "shine"),
}


# The jars' ink: about 4 px where the kitchen draws them, 3 px on the store's icons.
JAR_INK = 6


def jar_frame(body):
    return jug_box() if body is jug_body else (64, 40, 112, 170)


def jar_shine(ctx, x, y, w, h, level):
    """The gloss down the left of the body; on glass it stops above the batter, whose window
    the game draws over it."""
    bottom = y + h * (0.595 if level is None else 0.97 - level)
    path_rrect(ctx, x + w * 0.17, y + h * 0.155, w * 0.11, bottom - y - h * 0.155, w * 0.055)
    colour(ctx, WHITE, 0.55)
    ctx.fill()


def draw_jars():
    """The jars as the guide draws them: flat fills in an ink edge, glass a little clear, a
    gloss, and no shadow, since the kitchen tilts them."""
    size = 240
    for n, (body, fill, level, deco) in JARS.items():
        surf, ctx = canvas(size, size)
        x, y, w, h = jar_frame(body)
        shape = lambda: body(ctx, x, y, w, h)
        if body is jug_body:
            jug_handle(ctx, fill)
        shape()
        colour(ctx, fill, 0.85 if fill == GLASS else 1.0)
        ctx.fill()
        ctx.save()
        shape()
        ctx.clip()
        if level:
            ctx.rectangle(0, y + h * (1 - level), size, h)
            colour(ctx, BATTER["Lemon"])
            ctx.fill()
        if deco == "stripes":
            for i in range(5):
                ctx.rectangle(x - 20, y + 30 + i * 30, w + 40, 12)
            colour(ctx, "#4A9AF5")
            ctx.fill()
        if deco == "seeds":
            for i in range(12):
                path_ellipse(ctx, x + 18 + (i % 4) * 26 + (i // 4 % 2) * 12, y + 70 + (i // 4) * 32, 3, 5)
            colour(ctx, "#FFE08A")
            ctx.fill()
            ctx.rectangle(x - 20, y - 10, w + 40, 34)
            colour(ctx, "#3FBF7F")
            ctx.fill()
        if deco == "honey":
            ctx.new_sub_path()
            ctx.move_to(x - 10, y + h * 0.3)
            for i in range(7):
                cx_ = x + i * w / 6
                ctx.curve_to(cx_ - 6, y + h * 0.3, cx_ - 6, y + h * 0.46, cx_, y + h * 0.46)
                ctx.curve_to(cx_ + 6, y + h * 0.46, cx_ + 6, y + h * 0.3, cx_ + w / 12, y + h * 0.3)
            ctx.line_to(x + w + 10, y)
            ctx.line_to(x - 10, y)
            ctx.close_path()
            colour(ctx, "#FFD23F")
            ctx.fill()
        jar_shine(ctx, x, y, w, h, level)
        ctx.restore()
        shape()
        paint(ctx, None, INK, JAR_INK)
        if body is jug_body:
            jug_spout(ctx)
            paint(ctx, fill, INK, JAR_INK * 0.75)
        if deco in ("cap", "lid", "flask"):
            cw = w * (0.5 if deco == "cap" else 1.04 if deco == "lid" else 0.34)
            path_rrect(ctx, x + w / 2 - cw / 2, y - 8, cw, 26, 8)
            paint(ctx, {"cap": "#4A9AF5", "lid": "#C9B9A3", "flask": "#E8505B"}[deco], INK, JAR_INK)
        if deco == "honey":
            path_ellipse(ctx, x + w / 2, y + 30, w * 0.36, 14)
            paint(ctx, "#C8743A", INK, JAR_INK)
            path_circle(ctx, x + w / 2, y + 14, 10)
            paint(ctx, "#C8743A", INK, JAR_INK)
        if deco == "shine":
            path_star(ctx, x + w * 0.7, y + h * 0.45, 16, 6)
            paint(ctx, WHITE, None)
        save(surf, "Jars-jar %d" % n)
        if level:
            draw_jar_batter(n, body, level)


def draw_jar_batter(n, body, level):
    """The window through which a glass jar's batter shows: white, for the game to tint."""
    size = 240
    surf, ctx = canvas(size, size)
    x, y, w, h = jar_frame(body)
    ctx.save()
    body(ctx, x, y, w, h)
    ctx.clip()
    ctx.rectangle(0, y + h * (1 - level), size, h)
    colour(ctx, WHITE)
    ctx.fill()
    ctx.restore()
    # The glass's ink edge stays in front.
    body(ctx, x, y, w, h)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.set_line_width(JAR_INK)
    ctx.stroke()
    save(surf, "Jars-jar %d batter" % n)


# ---- plates -------------------------------------------------------------------------------------
# n -> (face, rim, pattern), as the guide draws them; EquipmentTemplates.cpp builds the same
# plates in the kitchen.
PLATES = {
    1: (WHITE, "#E6E0D6", None),
    2: (WHITE, "#4A9AF5", None),
    3: ("#FFF3D6", "#FF9CCB", "dots"),
    4: ("#E2AA6B", "#B9773D", "rings"),
    5: ("#6A6870", "#4B4D55", None),
    6: (WHITE, "#FFD23F", "petals"),
    7: (WHITE, "#3FBF7F", "stripes"),
    8: ("#FFFDF7", "#FFC83D", "double"),
    9: ("#2F3E7A", "#FFC83D", "stars"),
}


def draw_plates():
    size = 240
    # Small enough that the board's handle and the daisy's petals stay on the picture.
    c, r = size / 2, 100
    for n, (face, rim, pattern) in PLATES.items():
        surf, ctx = canvas(size, size)
        shadow(ctx, lambda: path_circle(ctx, c, c, r), 6)
        if pattern == "rings":
            path_rrect(ctx, c - r * 0.1, c - r * 1.15, r * 0.2, r * 0.4, r * 0.08)
            paint(ctx, face, INK, 5)
        path_circle(ctx, c, c, r)
        paint(ctx, rim, INK, 5)
        path_circle(ctx, c, c, r * 0.76)
        paint(ctx, face, None)
        if pattern == "dots":
            for i in range(8):
                a = 2 * math.pi * i / 8
                path_circle(ctx, c + r * 0.88 * math.cos(a), c + r * 0.88 * math.sin(a), r * 0.06)
            paint(ctx, WHITE, None)
        if pattern == "petals":
            for i in range(12):
                a = 2 * math.pi * i / 12
                path_circle(ctx, c + r * 0.97 * math.cos(a), c + r * 0.97 * math.sin(a), r * 0.14)
                paint(ctx, rim, INK, r * 0.03)
            path_circle(ctx, c, c, r * 0.82)
            paint(ctx, face, None)
        if pattern == "stripes":
            for i in range(16):
                a = 2 * math.pi * i / 16
                ctx.move_to(c + r * 0.8 * math.cos(a), c + r * 0.8 * math.sin(a))
                ctx.line_to(c + r * 0.98 * math.cos(a), c + r * 0.98 * math.sin(a))
            colour(ctx, WHITE)
            ctx.set_line_width(r * 0.06)
            ctx.stroke()
        if pattern == "rings":
            path_circle(ctx, c, c, r * 0.5)
            paint(ctx, None, "#CD9052", r * 0.03)
        if pattern == "double":
            path_circle(ctx, c, c, r * 0.72)
            paint(ctx, None, rim, r * 0.03)
        if pattern == "stars":
            for i in range(6):
                a = 2 * math.pi * i / 6 + 0.3
                path_star(ctx, c + r * 0.55 * math.cos(a), c + r * 0.55 * math.sin(a), r * 0.08, r * 0.035)
            paint(ctx, rim, None)
        path_circle(ctx, c, c, r * 0.75)
        paint(ctx, None, darker(face, 0.12), r * 0.025)
        save(surf, "Plates-tableware %d" % n)


# ---- pans ---------------------------------------------------------------------------------------
# n -> (rim, handle)
# n -> (rim, handle, shine)
PANS = {
    1: ("#4B4D55", "#2F3036", "#8A8D96"),
    2: ("#E8505B", "#FFF3D6", "#FF9CCB"),
    3: ("#C87533", "#B08D57", "#F2B27A"),
    4: ("#3FBF7F", "#B9773D", "#9BE7C0"),
    5: ("#3A3940", "#3A3940", "#6A6870"),
    6: ("#FFC83D", "#B7791F", "#FFE9A8"),
}


def pan(ctx, size, n, silhouette=None):
    """Pan n from above, handle straight out to the right (the cast-iron one has a helper handle
    on the left too); a silhouette is one colour with a darker edge. The pan spans most of the
    picture's height, so a fill from the bottom reads as its share."""
    rim, handle, shine = PANS[n]
    c, r = size * 0.4, size * 0.36
    cy = size * 0.5
    grip = lambda: path_rrect(ctx, c + r - 6, size * 0.455, size * 0.975 - (c + r - 6),
                              size * 0.09, size * 0.045)
    if silhouette:
        grip()
        path_circle(ctx, c, cy, r)
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        paint(ctx, silhouette, darker(silhouette, 0.17), 4)
        return
    grip()
    paint(ctx, handle, INK, 4)
    if n == 5:
        path_rrect(ctx, size * 0.005, size * 0.46, size * 0.06, size * 0.08, size * 0.04)
        paint(ctx, handle, INK, 4)
    shadow(ctx, lambda: path_circle(ctx, c, cy, r), 6)
    path_circle(ctx, c, cy, r)
    paint(ctx, rim, INK, 4)
    path_circle(ctx, c, cy, r * 0.82)
    paint(ctx, PAN_IN, INK, 3)
    ctx.new_sub_path()
    ctx.arc(c, cy, r * 0.68, math.radians(200), math.radians(250))
    colour(ctx, shine, 0.8)
    ctx.set_line_width(r * 0.06)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    if n == 6:
        path_star(ctx, size * 0.9, cy, size * 0.03, size * 0.013)
        paint(ctx, WHITE, None)


def draw_pans():
    for n in PANS:
        for key, size, silhouette in (("PanProgress-pan%d" % n, 360, None),
                                      ("PanProgress-%d_1" % n, 280, None),
                                      ("PanProgress-%d_2" % n, 280, SILHOUETTE)):
            surf, ctx = canvas(size, size)
            pan(ctx, size, n, silhouette)
            save(surf, key)


# ---- decorations -------------------------------------------------------------------------------
def decor_herbs(ctx):
    for a in (-50, -25, 0, 25, 50):
        ctx.save()
        ctx.translate(180, 200)
        ctx.rotate(math.radians(a))
        path_ellipse(ctx, 0, -80, 26, 70)
        paint(ctx, "#3FBF7F" if a % 50 else "#2E9E63", INK, 4)
        ctx.restore()
    path_poly(ctx, [(100, 190), (260, 190), (240, 320), (120, 320)])
    paint(ctx, "#D9774B", INK, 5)
    path_rrect(ctx, 88, 176, 184, 36, 10)
    paint(ctx, "#E8895C", INK, 5)


def decor_clock(ctx):
    shadow(ctx, lambda: path_circle(ctx, 180, 180, 150), 8)
    path_circle(ctx, 180, 180, 150)
    paint(ctx, "#E8505B", INK, 5)
    path_circle(ctx, 180, 180, 122)
    paint(ctx, WHITE, INK, 4)
    for i in range(12):
        a = 2 * math.pi * i / 12
        path_circle(ctx, 180 + 100 * math.cos(a), 180 + 100 * math.sin(a), 7 if i % 3 == 0 else 4)
    paint(ctx, INK, None)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for length, deg, width in ((62, -60, 12), (90, 40, 8)):
        ctx.move_to(180, 180)
        ctx.line_to(180 + length * math.cos(math.radians(deg - 90)),
                    180 + length * math.sin(math.radians(deg - 90)))
        colour(ctx, INK)
        ctx.set_line_width(width)
        ctx.stroke()
    path_circle(ctx, 180, 180, 10)
    paint(ctx, "#FFC83D", INK, 3)


def decor_bunting(ctx):
    ctx.move_to(10, 90)
    ctx.curve_to(120, 150, 240, 150, 350, 90)
    colour(ctx, INK)
    ctx.set_line_width(5)
    ctx.stroke()
    flags = ["#E8505B", "#FFD23F", "#3FBF7F", "#4A9AF5", "#FF9CCB", "#F07316"]
    for i in range(6):
        t = (i + 0.5) / 6
        x = 10 + 340 * t
        y = 90 + 4 * 60 * t * (1 - t) * 0.75
        path_poly(ctx, [(x - 26, y), (x + 26, y), (x, y + 80)])
        paint(ctx, flags[i], INK, 4)


def decor_shelf(ctx):
    for i, (x, col) in enumerate(((70, "#4A9AF5"), (150, "#FF9CCB"), (230, "#FFD23F"))):
        ctx.new_sub_path()
        ctx.arc(x + 66, 170, 20, -math.pi / 2, math.pi / 2)
        colour(ctx, INK)
        ctx.set_line_width(14)
        ctx.stroke()
        path_rrect(ctx, x, 120, 66, 86, 12)
        paint(ctx, col, INK, 4)
    shadow(ctx, lambda: path_rrect(ctx, 30, 206, 300, 30, 8), 6)
    path_rrect(ctx, 30, 206, 300, 30, 8)
    paint(ctx, "#CD9052", INK, 4)
    for x in (70, 290):
        path_poly(ctx, [(x - 10, 236), (x + 10, 236), (x, 270)])
        paint(ctx, "#B9773D", INK, 4)


def decor_cat(ctx):
    shadow(ctx, lambda: path_ellipse(ctx, 180, 230, 140, 80), 8)
    path_ellipse(ctx, 180, 230, 140, 80)
    paint(ctx, "#F4A460", INK, 5)
    ctx.new_sub_path()
    ctx.arc(180, 240, 110, math.radians(20), math.radians(150))
    colour(ctx, INK)
    ctx.set_line_width(4)
    ctx.stroke()
    for sgn in (-1, 1):
        path_poly(ctx, [(110 + sgn * 34, 168), (110 + sgn * 14, 120), (110 - sgn * 6, 168)])
        paint(ctx, "#F4A460", INK, 4)
    path_circle(ctx, 110, 190, 52)
    paint(ctx, "#F4A460", INK, 5)
    for x in (90, 128):
        ctx.new_sub_path()
        ctx.arc(x, 188, 10, math.radians(20), math.radians(160))
        colour(ctx, INK)
        ctx.set_line_width(4)
        ctx.stroke()
    text(ctx, "z", 250, 120, 44, WHITE, INK, 5)
    text(ctx, "z", 290, 80, 32, WHITE, INK, 4)


def draw_decorations():
    for n, draw in enumerate((decor_herbs, decor_clock, decor_bunting, decor_shelf, decor_cat), 1):
        surf, ctx = canvas(360, 360)
        draw(ctx)
        save(surf, "Decorations-Decor %d" % n)


# ---- buyers --------------------------------------------------------------------------------------
SKIN = "#F5C6A0"
# n -> (shirt, hair, extra)
BUYERS = {1: ("#FF9CCB", "#8B4A1E", "pigtails"), 2: ("#4A9AF5", "#4A2C17", "cap"),
          3: ("#A983D8", "#D9D4CC", "grandma"), 4: ("#3FBF7F", "#F07316", "beanie")}


def path_heart(ctx, x, y, s):
    """A heart of half-width about s, its point s below (x, y)."""
    ctx.new_sub_path()
    ctx.move_to(x, y + s)
    ctx.curve_to(x - s * 1.6, y - s * 0.2, x - s * 0.6, y - s * 1.4, x, y - s * 0.4)
    ctx.curve_to(x + s * 0.6, y - s * 1.4, x + s * 1.6, y - s * 0.2, x, y + s)
    ctx.close_path()


def draw_buyer(ctx, shirt, hair, extra, mood):
    cx = 150
    # Arms: down and relaxed behind the counter, or raised beside the head when glad, in
    # sleeves wide enough to end in a hand.
    win = mood == "win"
    hands = [(cx + sgn * 122, 84) for sgn in (-1, 1)] if win else []
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for sgn in (-1, 1):
        if win:
            ctx.move_to(cx + sgn * 72, 262)
            ctx.line_to(cx + sgn * 122, 84)
        else:
            ctx.move_to(cx + sgn * 70, 260)
            ctx.line_to(cx + sgn * 100, 340)
        colour(ctx, INK)
        ctx.set_line_width(42 if win else 34)
        ctx.stroke_preserve()
        colour(ctx, shirt)
        ctx.set_line_width(34 if win else 26)
        ctx.stroke()
    path_rrect(ctx, cx - 90, 230, 180, 160, 60)
    paint(ctx, shirt, INK, 5)
    if extra == "pigtails":
        for sgn in (-1, 1):
            path_circle(ctx, cx + sgn * 84, 110, 30)
            paint(ctx, hair, INK, 4)
    path_circle(ctx, cx, 130, 74)
    paint(ctx, SKIN, INK, 5)
    # Hair or hat on top.
    ctx.save()
    path_circle(ctx, cx, 130, 74)
    ctx.clip()
    if extra == "cap":
        ctx.rectangle(cx - 80, 40, 160, 50)
        colour(ctx, "#E8505B")
        ctx.fill()
    elif extra == "beanie":
        ctx.rectangle(cx - 80, 40, 160, 56)
        colour(ctx, "#E8505B")
        ctx.fill()
        ctx.rectangle(cx - 80, 84, 160, 12)
        colour(ctx, WHITE)
        ctx.fill()
    else:
        path_ellipse(ctx, cx, 70, 90, 44)
        colour(ctx, hair)
        ctx.fill()
    ctx.restore()
    path_circle(ctx, cx, 130, 74)
    paint(ctx, None, INK, 5)
    if extra == "cap":
        path_rrect(ctx, cx - 10, 78, 110, 18, 9)
        paint(ctx, "#C9393E", INK, 4)
    if extra == "beanie":
        path_circle(ctx, cx, 52, 16)
        paint(ctx, WHITE, INK, 4)
    if extra == "grandma":
        path_circle(ctx, cx, 46, 26)
        paint(ctx, hair, INK, 4)
        for sgn in (-1, 1):
            path_circle(ctx, cx + sgn * 26, 138, 16)
            paint(ctx, None, INK, 4)
    if extra == "cap":  # the beard
        ctx.new_sub_path()
        ctx.arc(cx, 150, 56, math.radians(10), math.radians(170))
        ctx.close_path()
        paint(ctx, "#6E3C22", INK, 4)
    for sgn in (-1, 1):
        path_circle(ctx, cx + sgn * 26, 136, 7)
        paint(ctx, INK, None)
        path_circle(ctx, cx + sgn * 44, 160, 10)
        paint(ctx, "#FF9CCB", None, 0, 0.7)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.new_sub_path()
    if mood == "sad":
        ctx.arc_negative(cx, 190, 22, math.radians(-30), math.radians(-150))
    elif mood == "win":
        ctx.arc(cx, 162, 26, math.radians(20), math.radians(160))
        ctx.close_path()
        paint(ctx, "#C9393E", INK, 4)
        # Two hearts float up between the raised hands.
        for sgn, y in ((-1, 34), (1, 26)):
            path_heart(ctx, cx + sgn * 88, y, 16)
            paint(ctx, BATTER["Strawberry"], INK, 3)
    else:
        ctx.arc(cx, 166, 20, math.radians(30), math.radians(150))
    colour(ctx, INK)
    ctx.set_line_width(5)
    ctx.stroke()
    # Raised hands last, over the hair they reach.
    for hand in hands:
        path_circle(ctx, hand[0], hand[1], 20)
        paint(ctx, SKIN, INK, 4)


def draw_buyers():
    for n, (shirt, hair, extra) in BUYERS.items():
        for mood in ("idle", "win", "sad"):
            surf, ctx = canvas(300, 400)
            draw_buyer(ctx, shirt, hair, extra, mood)
            save(surf, "Buyers-buyer %d%s" % (n, "" if mood == "idle" else " " + mood))


# ---- kitchen room ---------------------------------------------------------------------------------
# The pan's inside has no alpha, so it draws opaque. The wall's tiles and the counter's planks
# are lines the game lays over plain colours (content/kitchen/RoomPatterns.h), not pictures.
def opaque_canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    return surf, cairo.Context(surf)


def draw_kitchen():
    # The pan's inside, lit from the upper left as the guide draws it.
    size = 256
    surf, ctx = opaque_canvas(size, size)
    grad = cairo.RadialGradient(size * 0.38, size * 0.38, size * 0.06, size / 2, size / 2,
                                size * 0.55)
    grad.add_color_stop_rgb(0, *rgb(lighter(PAN_IN, 0.12)))
    grad.add_color_stop_rgb(1, *rgb(PAN_IN))
    ctx.set_source(grad)
    ctx.paint()
    save(surf, "Kitchen-pan inside")


# ---- toppings -------------------------------------------------------------------------------------
def dispenser_syrup(ctx):
    path_rrect(ctx, 34, 4, 28, 36, 8)
    paint(ctx, "#E8505B", INK, 4)
    shape = lambda: bottle_body(ctx, 16, 30, 64, 150)
    sticker(ctx, shape, "#6E3C22", 4, 4)
    path_rrect(ctx, 22, 100, 52, 40, 6)
    paint(ctx, "#FFF3D6", INK, 3)


def dispenser_shaker(ctx):
    path_rrect(ctx, 20, 12, 56, 40, 14)
    paint(ctx, "#C9B9A3", INK, 4)
    for x in (36, 48, 60):
        path_circle(ctx, x, 26, 3)
    paint(ctx, INK, None)
    shape = lambda: path_rrect(ctx, 14, 48, 68, 132, 18)
    sticker(ctx, shape, WHITE, 4, 4)
    cols = ["#E8505B", "#FFD23F", "#3FBF7F", "#4A9AF5", "#FF9CCB"]
    for i in range(15):
        x, y = 26 + (i * 17) % 44, 70 + (i * 29) % 96
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(i)
        path_rrect(ctx, -7, -2.5, 14, 5, 2.5)
        ctx.restore()
        paint(ctx, cols[i % 5], None)


def dispenser_cream(ctx):
    path_poly(ctx, [(40, 4), (56, 4), (62, 40), (34, 40)])
    paint(ctx, WHITE, INK, 4)
    shape = lambda: path_rrect(ctx, 18, 38, 60, 142, 14)
    sticker(ctx, shape, "#4A9AF5", 4, 4)
    ctx.rectangle(18, 86, 60, 34)
    colour(ctx, WHITE)
    ctx.fill()
    path_rrect(ctx, 18, 38, 60, 142, 14)
    paint(ctx, None, INK, 4)


def dispenser_berries(ctx):
    for x, y in ((30, 104), (50, 96), (70, 104), (40, 86), (60, 86)):
        path_circle(ctx, x, y, 14)
        paint(ctx, "#4A9AF5" if x % 20 else "#FF4B55", INK, 3)
    shape = lambda: (ctx.new_sub_path(), ctx.move_to(6, 110), ctx.line_to(90, 110),
                     ctx.curve_to(90, 160, 70, 180, 48, 180), ctx.curve_to(26, 180, 6, 160, 6, 110),
                     ctx.close_path())
    sticker(ctx, shape, "#FFF3D6", 4, 4)


def draw_toppings():
    for n, draw in enumerate((dispenser_syrup, dispenser_shaker, dispenser_cream,
                              dispenser_berries), 1):
        surf, ctx = canvas(96, 192)
        draw(ctx)
        save(surf, "Toppings-dispenser %d" % n)

    def drop(ctx):
        ctx.new_sub_path()
        ctx.move_to(24, 4)
        ctx.curve_to(40, 24, 40, 44, 24, 44)
        ctx.curve_to(8, 44, 8, 24, 24, 4)
        ctx.close_path()
        paint(ctx, "#6E3C22", INK, 3)

    def stick(ctx):
        ctx.save()
        ctx.translate(24, 24)
        ctx.rotate(0.6)
        path_rrect(ctx, -18, -5, 36, 10, 5)
        ctx.restore()
        paint(ctx, "#FF9CCB", INK, 3)

    def swirl(ctx):
        for r, y in ((18, 34), (13, 22), (7, 12)):
            path_ellipse(ctx, 24, y, r, 8)
            paint(ctx, WHITE, INK, 3)

    def berry(ctx):
        path_circle(ctx, 24, 26, 18)
        paint(ctx, "#4A9AF5", INK, 3)
        path_star(ctx, 24, 12, 7, 3)
        paint(ctx, "#2A66B8", None)

    for n, draw in enumerate((drop, stick, swirl, berry), 1):
        surf, ctx = canvas(48, 48)
        draw(ctx)
        save(surf, "Toppings-piece %d" % n)
    # The pad that puts a held topping back.
    surf, ctx = canvas(120, 96)
    shape = lambda: path_rrect(ctx, 6, 10, 108, 74, 22)
    sticker(ctx, shape, "#E6D2B5", 4, 4, False)
    text(ctx, "\u2715", 60, 46, 40, WHITE, INK, 5)
    save(surf, "Toppings-deselect")


def draw_sprites():
    folder = os.path.join(ASSETS, "sprites")
    os.makedirs(folder, exist_ok=True)
    for draw in (draw_pancakes, draw_icons, draw_buttons, draw_badges, draw_panels,
                 draw_pancake_pile, draw_bars, draw_pickers, draw_jars, draw_plates, draw_locked,
                 draw_pans, draw_decorations, draw_buyers, draw_kitchen, draw_toppings):
        draw()
    with open(os.path.join(folder, "sprites.json"), "w") as f:
        f.write("[\n" + ",\n".join('  "%s"' % k for k in KEYS) + "\n]\n")
    with open(os.path.join(folder, "slices.json"), "w") as f:
        f.write("{\n" + ",\n".join('  "%s": %s' % (k, json.dumps(v)) for k, v in SLICES.items())
                + "\n}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=["pancakes", "sprites"])
    args = parser.parse_args()
    problems = []
    if args.only in (None, "pancakes"):
        problems += write_pancakes()
    if args.only in (None, "sprites"):
        draw_sprites()
    for p in problems:
        print("warning:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
