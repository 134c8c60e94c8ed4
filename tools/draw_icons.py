#!/usr/bin/env python3
"""Draws the program's pictures: XPMs for the window, SVG and PNGs for the desktop.

Each picture is a scene of filled shapes on a 32-unit square, so the 32 px and
the 64 px XPM come from the same geometry rather than from scaled pixels.
Outlines are grown inwards from each shape's edge, one pixel per 32 px of size,
which keeps the crisp look of hand-made pixel art at both sizes.

Run from anywhere: python3 tools/draw_icons.py (writes ui/toolkit/icons/*.xpm,
which the program compiles in, and packaging/icons/ for the desktop).
The PNGs are rendered from the SVG with rsvg-convert (or ImageMagick's convert).
"""

import math
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
XPMS = os.path.join(ROOT, "ui", "toolkit", "icons")
PACKAGING = os.path.join(ROOT, "packaging", "icons")
APP_ID = "org.example.Tarvelo"


# --- Sets of intervals on one horizontal line --------------------------------

def iv_norm(iv):
    out = []
    for a, b in sorted(iv):
        if b <= a:
            continue
        if out and a <= out[-1][1]:
            out[-1][1] = max(out[-1][1], b)
        else:
            out.append([a, b])
    return [tuple(x) for x in out]


def iv_inter(p, q):
    out, i, j = [], 0, 0
    while i < len(p) and j < len(q):
        a, b = max(p[i][0], q[j][0]), min(p[i][1], q[j][1])
        if a < b:
            out.append((a, b))
        if p[i][1] < q[j][1]:
            i += 1
        else:
            j += 1
    return out


def iv_diff(p, q):
    out = []
    for a, b in p:
        cur = a
        for c, d in q:
            if d <= cur or c >= b:
                continue
            if c > cur:
                out.append((cur, c))
            cur = max(cur, d)
        if cur < b:
            out.append((cur, b))
    return out


# --- Shapes: each tells which stretches of a horizontal line lie inside ------

def fmt(v):
    s = "%.2f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


class Shape:
    def spans(self, y):
        raise NotImplementedError

    def svg(self, attrs, k):
        raise NotImplementedError("no SVG form for " + type(self).__name__)

    def __or__(self, other):
        return Union(self, other)

    def __and__(self, other):
        return Inter(self, other)

    def __sub__(self, other):
        return Diff(self, other)

    def moved(self, dx, dy):
        return Moved(self, dx, dy)


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry=None):
        self.cx, self.cy, self.rx = cx, cy, rx
        self.ry = rx if ry is None else ry

    def spans(self, y):
        t = (y - self.cy) / self.ry
        if abs(t) >= 1:
            return []
        dx = self.rx * math.sqrt(1 - t * t)
        return [(self.cx - dx, self.cx + dx)]

    def svg(self, attrs, k):
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
            fmt(self.cx * k), fmt(self.cy * k), fmt(self.rx * k), fmt(self.ry * k), attrs)


def Circle(cx, cy, r):
    return Ellipse(cx, cy, r, r)


class Poly(Shape):
    """Closed contours, filled by the nonzero rule (so subpaths may overlap)."""

    def __init__(self, *contours):
        self.edges = []
        for pts in contours:
            for i in range(len(pts)):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % len(pts)]
                if y1 != y2:
                    self.edges.append((x1, y1, x2, y2))
        self.contours = contours

    def spans(self, y):
        hits = []
        for x1, y1, x2, y2 in self.edges:
            if min(y1, y2) <= y < max(y1, y2):
                x = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                hits.append((x, 1 if y2 > y1 else -1))
        hits.sort()
        out, wind, start = [], 0, 0.0
        for x, d in hits:
            if wind == 0:
                start = x
            wind += d
            if wind == 0:
                out.append((start, x))
        return iv_norm(out)

    def svg(self, attrs, k):
        d = " ".join("M" + " L".join("%s %s" % (fmt(x * k), fmt(y * k)) for x, y in c) + " Z"
                     for c in self.contours)
        return '<path d="%s" %s/>' % (d, attrs)


class Path(Poly):
    """A subset of SVG path data (absolute M L Q C Z), kept for the SVG output."""

    def __init__(self, d):
        tok = d.replace(",", " ").split()
        contours, cur, cmds, i = [], [], [], 0
        op = None
        while i < len(tok):
            if tok[i].isalpha():
                op = tok[i]
                i += 1
                if op == "Z":
                    contours.append(cur)
                    cmds.append(("Z",))
                    cur = []
                    continue
            n = {"M": 2, "L": 2, "Q": 4, "C": 6}[op]
            v = [float(t) for t in tok[i:i + n]]
            i += n
            cmds.append((op, v))
            if op == "M":
                if cur:
                    contours.append(cur)
                cur = [(v[0], v[1])]
                op = "L"
            elif op == "L":
                cur.append((v[0], v[1]))
            else:
                p0 = cur[-1]
                pts = [p0] + [(v[j], v[j + 1]) for j in range(0, n, 2)]
                for s in range(1, 17):
                    cur.append(bezier(pts, s / 16))
        if cur:
            contours.append(cur)
        self.cmds = cmds
        Poly.__init__(self, *contours)

    def svg(self, attrs, k):
        pieces = []
        for c in self.cmds:
            if c[0] == "Z":
                pieces.append("Z")
            else:
                pieces.append(c[0] + " ".join(fmt(x * k) for x in c[1]))
        return '<path d="%s" %s/>' % (" ".join(pieces), attrs)


def bezier(pts, t):
    while len(pts) > 1:
        pts = [((1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1])
               for a, b in zip(pts, pts[1:])]
    return pts[0]


def Rect(x, y, w, h, r=0.0):
    if r <= 0:
        return Poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0),
                       (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for s in range(9):
            a = math.radians(a0 + s * 90 / 8)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(pts)


def Capsule(x1, y1, x2, y2, w):
    """A line of width w with round ends."""
    r = w / 2
    ang = math.atan2(y2 - y1, x2 - x1)
    pts = []
    for cx, cy, a0 in ((x2, y2, ang - math.pi / 2), (x1, y1, ang + math.pi / 2)):
        for s in range(13):
            a = a0 + s * math.pi / 12
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(pts)


def Stroke(points, w):
    return Union(*[Capsule(*a, *b, w) for a, b in zip(points, points[1:])])


def arc_points(cx, cy, r, a0, a1, steps=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * s / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * s / steps)))
            for s in range(steps + 1)]


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = shapes

    def spans(self, y):
        out = []
        for s in self.shapes:
            out += s.spans(y)
        return iv_norm(out)


class Inter(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def spans(self, y):
        return iv_inter(self.a.spans(y), self.b.spans(y))


class Diff(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b

    def spans(self, y):
        return iv_diff(self.a.spans(y), self.b.spans(y))


class Moved(Shape):
    def __init__(self, s, dx, dy):
        self.s, self.dx, self.dy = s, dx, dy

    def spans(self, y):
        return [(a + self.dx, b + self.dx) for a, b in self.s.spans(y - self.dy)]

    def svg(self, attrs, k):
        return self.s.svg('transform="translate(%s %s)" %s' % (
            fmt(self.dx * k), fmt(self.dy * k), attrs), k)


# --- Scenes ------------------------------------------------------------------

class Layer:
    """A shape painted with `fill`; its kids are clipped to it and painted
    before its outline, so the outline always stays on top."""

    def __init__(self, shape, fill=None, line=None, kids=(), width=1.0):
        self.shape, self.fill, self.line = shape, fill, line
        self.kids, self.width = list(kids), width


SUB = 4  # samples per pixel along each axis


def mask_of(shape, size):
    f = size / 32.0
    n = SUB * size
    counts = [[0] * size for _ in range(size)]
    for r in range(n):
        row = counts[r // SUB]
        for a, b in shape.spans((r + 0.5) / (SUB * f)):
            j0 = max(0, math.ceil(a * f * SUB - 0.5))
            j1 = min(n, math.ceil(b * f * SUB - 0.5))
            for j in range(j0, j1):
                row[j // SUB] += 1
    half = SUB * SUB / 2
    return [[c >= half for c in row] for row in counts]


def erode(m, radius):
    size = len(m)
    ri = int(math.floor(radius))
    offs = [(dx, dy) for dy in range(-ri, ri + 1) for dx in range(-ri, ri + 1)
            if (dx or dy) and dx * dx + dy * dy <= radius * radius + 1e-9]
    out = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if not m[y][x]:
                continue
            ok = True
            for dx, dy in offs:
                xx, yy = x + dx, y + dy
                if not (0 <= xx < size and 0 <= yy < size and m[yy][xx]):
                    ok = False
                    break
            out[y][x] = ok
    return out


def paint(canvas, layer, clip):
    size = len(canvas)
    m = mask_of(layer.shape, size)
    if clip is not None:
        m = [[a and b for a, b in zip(r1, r2)] for r1, r2 in zip(m, clip)]
    if layer.fill:
        for y in range(size):
            for x in range(size):
                if m[y][x]:
                    canvas[y][x] = layer.fill
    for kid in layer.kids:
        paint(canvas, kid, m)
    if layer.line:
        inner = erode(m, layer.width * size / 32.0)
        for y in range(size):
            for x in range(size):
                if m[y][x] and not inner[y][x]:
                    canvas[y][x] = layer.line


def render(layers, size):
    canvas = [[None] * size for _ in range(size)]
    for layer in layers:
        paint(canvas, layer, None)
    return canvas


# Characters for colours; none of them needs escaping inside a C string.
XPM_CHARS = ".#+@$%&*=-;:>,<1234567890abcdefghijklmnopqrstuvwxyz"


def write_xpm(path, name, canvas, palette):
    size = len(canvas)
    used = []
    for row in canvas:
        for c in row:
            if c not in used:
                used.append(c)
    used.sort(key=lambda c: (c is not None, c or ""))
    if len(used) > 16:
        sys.exit("%s: %d colours, 16 allowed" % (path, len(used)))
    chars = {}
    for i, c in enumerate(c for c in used if c is not None):
        chars[c] = XPM_CHARS[i]
    chars[None] = " "
    lines = ["/* XPM */", "static constexpr const char * %s[] = {" % name,
             '"%d %d %d 1",' % (size, size, len(used))]
    for c in used:
        lines.append('"%s c %s",' % (chars[c], "None" if c is None else palette[c]))
    for i, row in enumerate(canvas):
        end = "," if i < size - 1 else ""
        lines.append('"%s"%s' % ("".join(chars[c] for c in row), end))
    lines.append("};")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return len(used)


# --- Pictures ------------------------------------------------------------------

# Program icon: a cartoon head with yellow hair.
HEAD_PAL = {
    "line": "#4A2C17", "skin": "#FFD2A8", "skin2": "#EFAE80", "hair": "#FFD93B",
    "hair2": "#E9A516", "hair3": "#FFF3A6", "white": "#FFFFFF", "mouth": "#A8323A",
    "pink": "#F58C8C",
}

HAIR = Path(
    "M 6.2 20.5 C 4.6 17 4.2 13.5 4.8 11.2 L 2.4 9.8 L 5.5 8.4 L 4.4 5.0 L 8.6 5.6 "
    "L 9.6 1.8 L 13 4.4 L 16.2 0.6 L 18.8 4.2 L 23 1.8 L 23.2 5.8 L 27.6 5.0 "
    "L 26.6 8.8 L 29.6 10.2 L 27.2 11.6 C 27.8 14 27.4 17 25.8 20.5 "
    "L 24.6 14.6 L 22.4 17.4 L 20.6 13.6 L 17.8 17.2 L 15.8 13.2 L 12.8 17 "
    "L 11.2 13.4 L 8.8 16.8 L 7.6 14.4 Z")
FACE = Ellipse(16, 18.5, 10, 10.5)
MOUTH = Path("M 12.2 23.2 Q 16 24.0 19.8 23.2 Q 19.2 27.4 16 27.4 Q 12.8 27.4 12.2 23.2 Z")


def head_scene():
    ear = lambda cx: Layer(Ellipse(cx, 19.5, 2.4, 3), "skin", "line", [
        Layer(Ellipse(cx, 19.8, 1.0, 1.6), "skin2")])
    return [
        ear(6.2), ear(25.8),
        Layer(FACE, "skin2", "line", [Layer(FACE.moved(-1.2, -1.4), "skin")]),
        Layer(Ellipse(10.2, 23.4, 1.8, 1.1), "pink"),
        Layer(Ellipse(21.8, 23.4, 1.8, 1.1), "pink"),
        Layer(Ellipse(12.4, 19.6, 1.35, 1.9), "line", None, [
            Layer(Circle(12.9, 18.8, 0.7), "white")]),
        Layer(Ellipse(19.6, 19.6, 1.35, 1.9), "line", None, [
            Layer(Circle(20.1, 18.8, 0.7), "white")]),
        Layer(MOUTH, "mouth", "line", [Layer(Ellipse(16, 27.6, 2.2, 1.6), "pink")]),
        Layer(HAIR, "hair2", "line", [
            Layer(HAIR.moved(-0.9, -1.0), "hair", None, [
                Layer(Path("M 9.4 7.2 L 13.2 6.4 L 16.2 3.2 L 15.4 6.8 L 11 8.6 Z"), "hair3"),
            ]),
        ]),
    ]


def rotated(points, deg, ox, oy):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(ox + x * c - y * s, oy + x * s + y * c) for x, y in points]


# Help: a book with a question mark in front of a monitor.
HELP_PAL = {
    "line": "#26303C", "grey": "#D3D8DF", "grey2": "#9AA3AF", "blue": "#2F6FD0",
    "blue2": "#6FA6F2", "red": "#D23C32", "red2": "#8E2020", "page": "#FFFFFF",
    "yellow": "#FFE04A",
}


def help_scene():
    screen = Rect(12, 4, 17, 15)
    cover = Rect(2, 10, 14.5, 19, 1)
    q = Union(Stroke(arc_points(11, 16.3, 2.9, 185, 415), 2.4),
              Stroke([(12.2, 18.9), (11, 20.1), (11, 21.6)], 2.4),
              Circle(11, 25.3, 1.45))
    return [
        Layer(Rect(15, 24, 12, 4, 1.2), "grey2", "line"),
        Layer(Rect(18.5, 20, 5, 5), "grey2", "line"),
        Layer(Rect(10, 2, 21, 20, 1.5), "grey2", "line", [
            Layer(Rect(9, 1, 21, 20, 1.5), "grey")]),
        Layer(screen, "blue", "line", [
            Layer(Poly([(12, 4), (25, 4), (12, 15)]), "blue2")]),
        # The page block peeks out to the lower right of the front cover.
        Layer(Rect(3, 11, 16, 20, 1), "page", "line", [
            Layer(Rect(3, 29.3, 16, 0.6), "grey2"),
            Layer(Rect(17.8, 11, 0.6, 19), "grey2")]),
        Layer(cover, "red", "line", [
            Layer(Rect(2, 10, 3.5, 20), "red2"),
            Layer(q, "yellow"),
        ]),
    ]


# Site: a globe with an arrow.
SITE_PAL = {
    "line": "#1C2A4A", "sea": "#2C74D6", "sea2": "#1F56A8", "sea3": "#7FB8F5",
    "land": "#43B04A", "land2": "#2A7E33", "orange": "#FF9A1F", "orange2": "#D0610C",
}


def site_scene():
    globe = Circle(14.5, 14.5, 12.5)
    land = Union(
        Path("M 5 6 L 9 4.2 L 13 4.6 L 14 7 L 11.6 8.4 L 12.6 11 L 10.4 13.4 L 9.4 16.4 "
             "L 7.2 15.2 L 5.6 12.6 L 2.6 11.6 L 2.6 8 Z"),
        Path("M 10.2 17.6 L 13.4 18.2 L 14.6 21 L 13 24 L 12 28 L 10.2 27.6 L 9.4 23.4 "
             "L 8.4 20.4 Z"),
        Path("M 17 3 L 21.6 2.8 L 26.2 6.2 L 24.6 8.4 L 21.4 8 L 20.6 10.4 L 23.2 12 "
             "L 24.8 15.2 L 22.8 18.4 L 20.4 16.4 L 18.8 13.2 L 16.6 12.4 L 16.4 9.2 L 18 7.6 "
             "L 16.2 5.8 Z"),
    )
    arrow = rotated([(0, -2.3), (7.6, -2.3), (7.6, -6.2), (15, 0), (7.6, 6.2), (7.6, 2.3),
                     (0, 2.3)], -45, 16.6, 29.6)
    return [
        Layer(globe, "sea2", "line", [
            Layer(globe.moved(-1.3, -1.3), "sea"),
            Layer(land, "land2", None, [Layer(land.moved(-0.9, -0.9), "land")]),
            Layer(Path("M 6 9.5 Q 7.5 5.5 12 4.2 Q 8.6 6.8 7.4 10 Z"), "sea3"),
        ]),
        Layer(Poly(arrow), "orange2", "line", [
            Layer(Poly(arrow).moved(-0.8, -0.8), "orange")]),
    ]


# About: an envelope.
ABOUT_PAL = {
    "line": "#3A4354", "paper": "#FFFDF6", "paper2": "#EDE4CC", "paper3": "#DCCFAE",
    "red": "#D8342C", "red2": "#8F1C18",
}


def about_scene():
    body = Rect(1, 6, 30, 20, 1)
    return [
        Layer(body, "paper2", "line", [
            Layer(Poly([(1, 26), (16, 14.5), (31, 26)]), "paper3", "line"),
            Layer(Poly([(1, 6), (31, 6), (16, 18)]), "paper", "line"),
        ]),
        Layer(Circle(16, 18, 2.9), "red2", "line", [
            Layer(Circle(15.2, 17.2, 2.6), "red")]),
    ]


# Info: a letter i in a speech balloon.
INFO_PAL = {
    "line": "#1D3C72", "white": "#FFFFFF", "shade": "#C9DBF3", "blue": "#1F64D2",
    "blue2": "#123F8C",
}


def info_scene():
    balloon = Union(Ellipse(16, 13.5, 14.5, 11.5),
                    Path("M 7 20 Q 7 26 3 30.5 Q 11 29 15.5 24.5 Z"))
    i_body = Union(Circle(16, 7.2, 2.4),
                   Rect(14.2, 11, 3.6, 10.2), Rect(12.6, 11, 5.2, 1.8),
                   Rect(12.4, 19.8, 7.2, 1.8))
    return [
        Layer(balloon, "shade", "line", [
            Layer(balloon.moved(-1.4, -1.4), "white"),
            Layer(i_body.moved(0.5, 0.5), "blue2"),
            Layer(i_body, "blue"),
        ]),
    ]


# Mouse cursor: a pointing hand, index finger up. Its hot spot, the fingertip,
# is at 9,1 in the 32 px picture (18,2 at 64 px).
HAND_PAL = {"line": "#000000", "white": "#FFFFFF"}


def hand_scene():
    hand = Union(
        Rect(7, 1, 5, 17, 2.5),           # index finger
        Rect(11, 7, 5, 11, 2.5),          # middle
        Rect(15, 9, 5, 10, 2.5),          # ring
        Rect(19, 11, 4.5, 10, 2.25),      # little
        Path("M 7 14 L 23.5 14 L 23.5 20 Q 23 25 20 27 L 10 27 Q 8.5 24.5 6.5 22 Z"),
        Capsule(3.8, 15.4, 9.5, 21.5, 4.4),  # thumb
    )
    seams = Union(
        Rect(11, 9.2, 1, 5), Rect(15, 10.6, 1, 4.4), Rect(19, 12.6, 1, 4),
        Capsule(8.2, 16.2, 10.5, 18.8, 1),
    )
    return [Layer(hand, "white", "line"), Layer(seams, "line")]



# --- Desktop icon: the head scene as SVG, then PNGs rendered from it ---------

SVG_SCALE = 8         # 32 units -> viewBox 0 0 256 256
SVG_LINE = 6          # outline width in the viewBox


def write_svg(path, layers, palette):
    defs, body, ids = [], [], [0]

    def emit(layer, depth):
        pad = "  " * depth
        if layer.fill:
            body.append(pad + layer.shape.svg('fill="%s"' % palette[layer.fill], SVG_SCALE))
        if layer.kids:
            ids[0] += 1
            cid = "clip%d" % ids[0]
            defs.append('    <clipPath id="%s">%s</clipPath>' % (cid, layer.shape.svg("", SVG_SCALE)))
            body.append(pad + '<g clip-path="url(#%s)">' % cid)
            for kid in layer.kids:
                emit(kid, depth + 1)
            body.append(pad + "</g>")
        if layer.line:
            body.append(pad + layer.shape.svg(
                'fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                % (palette[layer.line], fmt(SVG_LINE * layer.width)), SVG_SCALE))

    for layer in layers:
        emit(layer, 0)
    text = ['<?xml version="1.0" encoding="UTF-8"?>',
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            'width="256" height="256" viewBox="0 0 256 256">',
            "  <defs>"] + defs + ["  </defs>"] + ["  " + b for b in body] + ["</svg>"]
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(text) + "\n")


def render_png(svg, png, size):
    os.makedirs(os.path.dirname(png), exist_ok=True)
    if shutil.which("rsvg-convert"):
        cmd = ["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg]
    elif os.path.exists("/usr/bin/convert"):
        cmd = ["/usr/bin/convert", "-background", "none", "-density", str(72 * size / 256),
               svg, "-resize", "%dx%d" % (size, size), png]
    else:
        print("no SVG renderer (apt-get install librsvg2-bin); %s not made" % png)
        return
    subprocess.run(cmd, check=True)
    print(os.path.relpath(png, ROOT))


def main():
    os.makedirs(XPMS, exist_ok=True)
    pictures = {
        "tarvelo": (head_scene, HEAD_PAL),
        "help": (help_scene, HELP_PAL),
        "site": (site_scene, SITE_PAL),
        "about": (about_scene, ABOUT_PAL),
        "info": (info_scene, INFO_PAL),
        "hand": (hand_scene, HAND_PAL),
    }
    for name, (scene, pal) in pictures.items():
        for size, suffix in ((32, ""), (64, "@2x")):
            path = os.path.join(XPMS, name + suffix + ".xpm")
            cname = name + ("_2x" if suffix else "") + "_xpm"
            n = write_xpm(path, cname, render(scene(), size), pal)
            print("%s: %d colours" % (os.path.relpath(path, ROOT), n))
    os.makedirs(PACKAGING, exist_ok=True)
    svg = os.path.join(PACKAGING, APP_ID + ".svg")
    write_svg(svg, head_scene(), HEAD_PAL)
    print(os.path.relpath(svg, ROOT))
    for size in (48, 128, 256):
        render_png(svg, os.path.join(PACKAGING, str(size), APP_ID + ".png"), size)


if __name__ == "__main__":
    main()
