#!/usr/bin/env python3
"""Draws Tapwright's five window icons and writes them as multi-size .ico files.

    tools/make_icons.py [--preview PNG]

Every picture is a key cap in the state's colour with the state's mark on its top face. Shapes are signed
distance functions in pixels (negative inside); a pixel near an edge is supersampled, the rest is taken from
its centre. Below 256 pixels the geometry comes from a table tuned per size, so that straight edges and
strokes fall on whole pixels. Standard library only, so any Python 3 can rebuild the committed icons.
"""
import collections
import math
import os
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "app", "icons")
SUPERSAMPLES = 8  # per axis, at edge pixels

# ---------------------------------------------------------------------------------------------------------------
# Shapes


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def polygon(points):
    """Any simple polygon, exact distance."""
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        best, inside = float("inf"), False
        for (ax, ay), (bx, by) in edges:
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return sdf


def arc(cx, cy, radius, width, start, end):
    """A stroke along a circle from angle start to end (degrees, 0 = right, clockwise on screen), round ends."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a1)]

    def sdf(x, y):
        angle = math.atan2(y - cy, x - cx)
        if a0 <= angle <= a1:
            return abs(math.hypot(x - cx, y - cy) - radius) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2

    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


# ---------------------------------------------------------------------------------------------------------------
# Paints: colour as (r, g, b, a) with components 0..1, or a function of the point


def rgb(hex_text, alpha=1.0):
    value = int(hex_text.lstrip("#"), 16)
    return ((value >> 16) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255, alpha)


def vertical_gradient(top_colour, bottom_colour, y0, y1):
    def paint(_x, y):
        t = max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top_colour, bottom_colour))

    return paint


# ---------------------------------------------------------------------------------------------------------------
# Geometry per size, in pixels: whole pixels below 256 so that the cap's edges and the strokes are crisp.
Layout = collections.namedtuple(
    "Layout", "margin side bottom outer_r face_r stroke arc_stroke arc_gap outline")

LAYOUTS = {
    16: Layout(0, 1, 2, 3.5, 2.5, 2, 1, 1, 1),
    20: Layout(0, 1, 3, 4.0, 2.5, 2, 1, 1, 1),
    24: Layout(1, 1, 3, 4.0, 3.0, 2, 2, 1, 1),
    32: Layout(1, 2, 4, 5.5, 3.5, 3, 2, 2, 2),
    40: Layout(1, 2, 5, 7.0, 4.5, 4, 3, 2, 2),
    48: Layout(2, 2, 6, 8.0, 5.5, 4, 3, 3, 3),
    64: Layout(2, 3, 7, 10.0, 7.0, 5, 4, 3, 3),
    256: Layout(8, 10, 28, 40.0, 28.0, 20, 14, 12, 10),
}


class Face:
    """The key cap's top face, where a state's mark goes; u() and v() place points in face fractions."""

    def __init__(self, size):
        self.layout = layout = LAYOUTS[size]
        self.x0 = self.y0 = layout.margin + layout.side
        self.x1, self.y1 = size - layout.margin - layout.side, size - layout.margin - layout.bottom
        self.stroke = layout.stroke
        self.cx, self.cy = (self.x0 + self.x1) / 2, (self.y0 + self.y1) / 2
        self.w, self.h = self.x1 - self.x0, self.y1 - self.y0

    def u(self, f):
        return self.x0 + f * self.w

    def v(self, f):
        return self.y0 + f * self.h


def snap(value):
    return float(round(value))


def snap_centred(centre, width):
    """Start of a stroke of this width centred as near as whole pixels allow."""
    return snap(centre - width / 2)


# ---------------------------------------------------------------------------------------------------------------
# Pictures: each returns its layers, bottom first, as (shape, paint)

STATES = {
    # name: (face top, face bottom, skirt)
    "idle": ("#5A9BEF", "#2F6FD0", "#1B4A93"),
    "recording": ("#FAFBFC", "#DDE1E7", "#7D8693"),
    "key_rapid_fire": ("#FFC45C", "#F29A1E", "#A35F06"),
    "mouse_rapid_fire": ("#A97BE6", "#7D4ACB", "#4F2A8C"),
    "playing": ("#4CC46E", "#24994A", "#146330"),
}
WHITE = rgb("#FFFFFF")
DARK_MARK = rgb("#4A2A00")


def keycap(size, state):
    face = Face(size)
    m = face.layout.margin
    top, bottom, skirt = STATES[state]
    return [
        (rounded_rect(m, m, size - m, size - m, face.layout.outer_r), rgb(skirt)),
        (rounded_rect(face.x0, face.y0, face.x1, face.y1, face.layout.face_r),
         vertical_gradient(rgb(top), rgb(bottom), face.y0, face.y1)),
    ]


def letter_t(face):
    """The program's initial: calm, nothing is running."""
    s = face.stroke
    top = snap(face.v(0.2))
    bar = rounded_rect(snap(face.u(0.18)), top, snap(face.u(0.82)), top + s, 0.3)
    stem_x = snap_centred(face.cx, s)
    stem = rounded_rect(stem_x, top + 0.5, stem_x + s, snap(face.v(0.84)), 0.3)
    return [(union(bar, stem), WHITE)]


def red_dot(face):
    """Recording: the universal red dot, with a darker rim so it stays a shape without its colour."""
    r = min(face.w, face.h) * 0.36
    cy = face.cy
    rim = max(1.0, face.stroke * 0.5)
    return [(circle(face.cx, cy, r), rgb("#A3161A")), (circle(face.cx, cy, r - rim), rgb("#E8282E"))]


def pixel_arc(column, cy, height):
    """A one-pixel ")" for the smallest sizes: a straight middle column whose ends step back by one pixel."""
    y0 = snap(cy - height / 2)
    y1 = y0 + height
    end = max(1, height // 4)
    return union(rounded_rect(column, y0 + end, column + 1, y1 - end, 0.0),
                 rounded_rect(column - 1, y0, column, y0 + end, 0.0),
                 rounded_rect(column - 1, y1 - end, column, y1, 0.0))


ARC_RADIUS = 0.26  # of the inner arc, as a share of the face height
ARC_SPAN = 45  # degrees either side of horizontal


def arc_centre(face, left):
    """Centre of the concentric arcs: the inner arc's ends clear the object by the gap, and its middle, where
    the stroke runs upright, starts on a whole pixel."""
    s, gap = face.layout.arc_stroke, face.layout.arc_gap
    radius = face.h * ARC_RADIUS
    nearest = left + gap + s / 2 - radius * math.cos(math.radians(ARC_SPAN))
    return math.ceil(nearest + radius - s / 2) - radius + s / 2


def marks_width(face):
    s, gap = face.layout.arc_stroke, face.layout.arc_gap
    if s == 1:
        return 2 * gap + 3
    outer_radius = face.h * ARC_RADIUS + gap + s
    return arc_centre(face, 0) + outer_radius + s / 2


def repeat_marks(face, paint, left):
    """Two arcs after an object: it is being pressed again and again."""
    s, gap = face.layout.arc_stroke, face.layout.arc_gap
    if s > 1:
        cx, radius = arc_centre(face, left), face.h * ARC_RADIUS
        return [(arc(cx, face.cy, r, s, -ARC_SPAN, ARC_SPAN), paint) for r in (radius, radius + gap + s)]
    # One pixel wide: stepped arcs. The first one's ends take the gap's column, the second one's ends fit
    # beside the first one's middle.
    layers = []
    column = left + gap + 1
    for radius in (face.h * ARC_RADIUS, face.h * (ARC_RADIUS + 0.16)):
        height = round(2 * radius * math.sin(math.radians(ARC_SPAN + 3)))
        height += (height + round(2 * face.cy)) % 2  # same parity as the face, so it centres on whole pixels
        layers.append((pixel_arc(column, face.cy, height), paint))
        column += gap + 1
    return layers


def group_left(face, object_width):
    """Left edge of an object that is followed by repeat marks, the two centred together on the face."""
    return snap(face.cx - (object_width + marks_width(face)) / 2)


def small_key(face):
    """Key rapid fire: a small key cap of its own, drawn like the big one, then repeat marks."""
    o = face.layout.outline
    side = round(face.w * 0.5)
    x0 = group_left(face, side)
    x1 = x0 + side
    y0 = snap(face.cy - side / 2)
    y1 = y0 + side
    body = rounded_rect(x0, y0, x1, y1, o + 0.5)
    top = rounded_rect(x0 + o, y0 + o, x1 - o, y1 - 2 * o, max(0.5, o * 0.6))
    return [(body, DARK_MARK), (top, rgb("#FFE9C2"))] + repeat_marks(face, DARK_MARK, x1)


def mouse(face):
    """Mouse rapid fire: a mouse with its two buttons, then repeat marks."""
    width = 2 * math.floor(face.w * 0.22) + 1  # odd, so the 1-pixel button split falls on a whole pixel
    x0 = group_left(face, width)
    x1 = x0 + width
    y0, y1 = snap(face.v(0.08)), snap(face.v(0.92))
    body = rounded_rect(x0, y0, x1, y1, width / 2 - 0.01)
    line = max(1.0, round(face.stroke / 2))
    split_y = snap(y0 + (y1 - y0) * 0.42)
    split_x = snap_centred((x0 + x1) / 2, line)
    buttons = union(rounded_rect(x0 - 1, split_y, x1 + 1, split_y + line, 0.0),
                    rounded_rect(split_x, y0 - 1, split_x + line, split_y, 0.0))
    return [(subtract(body, buttons), WHITE)] + repeat_marks(face, WHITE, x1)


def play_triangle(face):
    """Playing: the play sign, set a little right of centre where it looks centred."""
    half = snap(face.h * 0.34)
    cy = snap(face.cy)
    width = half * 1.75
    x0 = snap(face.cx - width / 2 + face.w * 0.04)
    return [(polygon([(x0, cy - half), (x0 + width, cy), (x0, cy + half)]), WHITE)]


PICTURES = (
    ("idle", letter_t),
    ("recording", red_dot),
    ("key_rapid_fire", small_key),
    ("mouse_rapid_fire", mouse),
    ("playing", play_triangle),
)

# ---------------------------------------------------------------------------------------------------------------
# Rendering


def paint_at(paint, x, y):
    return paint(x, y) if callable(paint) else paint


def composite(layers, x, y):
    """Premultiplied colour of the layer stack at one point."""
    r = g = b = a = 0.0
    for shape, paint in layers:
        if shape(x, y) < 0:
            pr, pg, pb, pa = paint_at(paint, x, y)
            r, g, b, a = pr * pa + r * (1 - pa), pg * pa + g * (1 - pa), pb * pa + b * (1 - pa), pa + a * (1 - pa)
    return r, g, b, a


def render(size, layers):
    """Rows of (r, g, b, a) bytes, straight alpha; fully transparent pixels are all zero."""
    n = SUPERSAMPLES
    offsets = [(i + 0.5) / n for i in range(n)]
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            cx, cy = px + 0.5, py + 0.5
            if all(abs(shape(cx, cy)) >= 0.75 for shape, _ in layers):
                r, g, b, a = composite(layers, cx, cy)
            else:
                r = g = b = a = 0.0
                for oy in offsets:
                    for ox in offsets:
                        sr, sg, sb, sa = composite(layers, px + ox, py + oy)
                        r, g, b, a = r + sr, g + sg, b + sb, a + sa
                r, g, b, a = r / (n * n), g / (n * n), b / (n * n), a / (n * n)
            alpha = round(a * 255)
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(min(255, round(c / a * 255)) for c in (r, g, b)) + (alpha,))
        rows.append(row)
    return rows


def picture(size, name, mark):
    return render(size, keycap(size, name) + mark(Face(size)))


# ---------------------------------------------------------------------------------------------------------------
# File formats


def png_bytes(rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def dib_bytes(rows):
    """A 32-bit icon image: header, BGRA bottom-up, then the AND mask (1 = transparent), rows padded to 4 bytes."""
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_row_bytes)
        for x, pixel in enumerate(row):
            if pixel[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + bytes(mask)


def ico_bytes(images):
    """images: (size, rows) pairs; 256 goes in as PNG, the smaller sizes as DIBs."""
    blobs = [(size, png_bytes(rows) if size >= 256 else dib_bytes(rows)) for size, rows in images]
    data = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for size, blob in blobs:
        side = size if size < 256 else 0
        data += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    return data + b"".join(blob for _, blob in blobs)


# ---------------------------------------------------------------------------------------------------------------
# Preview: the five on a light and a dark ground at 16, 32 and 64, and the small sizes enlarged pixel for pixel


def preview(pictures, path):
    grounds = ((240, 240, 240), (32, 32, 32))
    plan = [(16, 1), (20, 1), (24, 1), (32, 1), (48, 1), (64, 1), (16, 8), (20, 6), (24, 5), (32, 4), (256, 0.5)]
    pad = 8
    cell_w = [int(size * zoom) + pad for size, zoom in plan]
    width = pad + 5 * max(cell_w)
    band = pad + sum(cell_w)
    height = band * len(grounds)
    canvas = [[(0, 0, 0, 255)] * width for _ in range(height)]
    for g, ground in enumerate(grounds):
        for y in range(g * band, (g + 1) * band):
            canvas[y] = [ground + (255,)] * width
        top = g * band + pad
        for size, zoom in plan:
            for i, (name, _) in enumerate(PICTURES):
                rows = pictures[name][size]
                left = pad + i * max(cell_w)
                for y in range(int(size * zoom)):
                    for x in range(int(size * zoom)):
                        r, gr, b, a = rows[int(y / zoom)][int(x / zoom)]
                        t = a / 255
                        canvas[top + y][left + x] = tuple(
                            round(c * t + k * (1 - t)) for c, k in zip((r, gr, b), ground)) + (255,)
            top += int(size * zoom) + pad
    with open(path, "wb") as out:
        out.write(png_bytes(canvas))


def main(argv):
    preview_path = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    os.makedirs(OUT_DIR, exist_ok=True)
    pictures = {}
    for name, mark in PICTURES:
        pictures[name] = {size: picture(size, name, mark) for size in SIZES}
        with open(os.path.join(OUT_DIR, name + ".ico"), "wb") as out:
            out.write(ico_bytes(sorted(pictures[name].items())))
    if preview_path:
        preview(pictures, preview_path)


if __name__ == "__main__":
    main(sys.argv[1:])
