"""Small SVG writer used by the battle-figure generator.

Everything here is deterministic: numbers are rounded to one decimal and ids are numbered in drawing
order, so running the generator twice gives byte-identical files.
"""
import math

OUTLINE = "#2b1d2e"
LINE_W = 6  # figures and portraits use the 6-unit outline of the style guide


def f(v):
    """Formats a coordinate with one decimal at most ("12", "12.5", "-3")."""
    r = round(v, 1)
    if r == 0:
        r = 0.0
    s = f"{r:.1f}"
    return s[:-2] if s.endswith(".0") else s


# ---------------------------------------------------------------- point helpers

def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def length(a):
    return math.hypot(a[0], a[1])


def norm(a):
    n = length(a) or 1.0
    return (a[0] / n, a[1] / n)


def perp(a):
    return (-a[1], a[0])


def rot(p, deg, c=(0.0, 0.0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def mirror_x(p, axis=300.0):
    return (2 * axis - p[0], p[1])


def pts_mirror(ps, axis=300.0):
    return [mirror_x(p, axis) for p in ps]


def pts_xform(ps, dx=0.0, dy=0.0, s=1.0, deg=0.0, c=(0.0, 0.0)):
    """Scales and rotates about c, then moves by (dx, dy)."""
    out = []
    for p in ps:
        q = (c[0] + (p[0] - c[0]) * s, c[1] + (p[1] - c[1]) * s)
        q = rot(q, deg, c)
        out.append((q[0] + dx, q[1] + dy))
    return out


def angle_of(v):
    return math.degrees(math.atan2(v[1], v[0]))


# ---------------------------------------------------------------- path builders

def poly(ps, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in ps)
    return d + ("Z" if closed else "")


def taper_band(ps, width_at):
    """The two edges of a band along the points ps whose width at point i is width_at(i, n): left edge and
    right edge, in the order of ps."""
    n = len(ps)
    left, right = [], []
    for i, p in enumerate(ps):
        a = ps[max(i - 1, 0)]
        b = ps[min(i + 1, n - 1)]
        nv = perp(norm(sub(b, a)))
        half = width_at(i, n) / 2
        left.append(add(p, mul(nv, half)))
        right.append(sub(p, mul(nv, half)))
    return left, right


def smooth(ps, closed=True, t=1.0):
    """Catmull-Rom spline through the points as cubic Beziers; t < 1 makes corners tighter."""
    n = len(ps)
    if n < 3:
        return poly(ps, closed)
    out = [f"M{f(ps[0][0])} {f(ps[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = ps[(i - 1) % n] if (closed or i > 0) else ps[0]
        p1 = ps[i]
        p2 = ps[(i + 1) % n]
        p3 = ps[(i + 2) % n] if (closed or i + 2 < n) else ps[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * t, p1[1] + (p2[1] - p0[1]) / 6 * t)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * t, p2[1] - (p3[1] - p1[1]) / 6 * t)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return " ".join(out) + ("Z" if closed else "")


def capsule(p0, p1, r0, r1):
    """A limb segment: rounded at both ends, radius r0 at p0 and r1 at p1."""
    d = norm(sub(p1, p0))
    n = perp(d)
    a = add(p0, mul(n, r0))
    b = add(p1, mul(n, r1))
    c = sub(p1, mul(n, r1))
    e = sub(p0, mul(n, r0))
    return (f"M{f(a[0])} {f(a[1])} L{f(b[0])} {f(b[1])} "
            f"A{f(r1)} {f(r1)} 0 0 0 {f(c[0])} {f(c[1])} L{f(e[0])} {f(e[1])} "
            f"A{f(r0)} {f(r0)} 0 0 0 {f(a[0])} {f(a[1])}Z")


def bent_capsule(p0, p1, r0, r1, bend, n=6):
    """A limb segment bowed sideways by `bend` units at its middle (positive to the left of p0 -> p1),
    rounded at both ends: the loose, boneless arm of an octopus."""
    d = sub(p1, p0)
    c = add(lerp(p0, p1, 0.5), mul(perp(norm(d)), bend * 2))

    def at(t):
        a, b = lerp(p0, c, t), lerp(c, p1, t)
        return lerp(a, b, t)
    centre = [at(i / (n - 1)) for i in range(n)]
    left, right = taper_band(centre, lambda i, k: 2 * (r0 + (r1 - r0) * i / (k - 1)))
    end_dir = norm(sub(centre[-1], centre[-2]))
    start_dir = norm(sub(centre[0], centre[1]))
    cap1 = add(centre[-1], mul(end_dir, r1))
    cap0 = add(centre[0], mul(start_dir, r0))
    return smooth(left + [cap1] + right[::-1] + [cap0], t=0.9)


def ellipse_path(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)} A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} "
            f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)}Z")


def star_points(cx, cy, r_out, r_in, n=5, deg=-90.0):
    ps = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(deg + i * 180.0 / n)
        ps.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return ps


# ---------------------------------------------------------------- the canvas

class Canvas:
    """Collects drawing operations; `svg()` returns the finished document."""

    def __init__(self, w, h, lw=LINE_W):
        self.w, self.h = w, h
        self.lw = lw  # outline width in the canvas's drawing units
        # An afterimage paints every shape in one translucent tint with light lines instead of its colours.
        self.ghost = None  # (fill colour, line colour)
        # Shapes drawn inside a rotated group turn their shade offsets back by this many degrees so
        # that the shade stays on the side away from the upper-left light.
        self.shade_rot = 0.0
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, prefix):
        self.n += 1
        return f"{prefix}{self.n}"

    def raw(self, s):
        self.body.append(s)

    def open(self, transform=None, opacity=None, clip=None, mask=None):
        attrs = ""
        if transform:
            attrs += f' transform="{transform}"'
        if opacity is not None:
            attrs += f' opacity="{f(opacity) if opacity >= 0.1 else round(opacity, 2)}"'
        if clip:
            attrs += f' clip-path="url(#{clip})"'
        if mask:
            attrs += f' mask="url(#{mask})"'
        self.body.append(f"<g{attrs}>")

    def close(self):
        self.body.append("</g>")

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def fade_mask(self, y0, y1, x0=0.0, x1=0.0):
        """A mask that keeps everything before (x0, y0) and fades it out to nothing at (x1, y1) (picture
        units; by default straight down), for a figure whose body goes on past the frame: it ends softly
        instead of at the picture's edge."""
        gid, mid = self.uid("g"), self.uid("m")
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x0)}" y1="{f(y0)}" '
                         f'x2="{f(x1)}" y2="{f(y1)}"><stop offset="0" stop-color="#fff"/><stop offset="1" '
                         f'stop-color="#000"/></linearGradient>')
        self.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{self.w}" '
                         f'height="{self.h}"><rect width="{self.w}" height="{self.h}" fill="url(#{gid})"/></mask>')
        return mid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        """stops: [(offset, colour, opacity)]."""
        gid = self.uid("g")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    # -- painting

    def fill(self, d, color, opacity=None, stroke=None, sw=None):
        sw = self.lw if sw is None else sw
        if self.ghost:
            if color.startswith("url("):
                return
            color, stroke = self.ghost[0], (self.ghost[1] if stroke else None)
        a = f' fill="{color}"'
        if opacity is not None:
            a += f' fill-opacity="{opacity}"'
        if stroke:
            a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        self.body.append(f'<path d="{d}"{a}/>')

    def outline(self, d, sw=None, color=OUTLINE):
        sw = self.lw if sw is None else sw
        if self.ghost:
            color = self.ghost[1]
        self.body.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(sw)}" '
                         f'stroke-linejoin="round" stroke-linecap="round"/>')

    def stroke(self, d, color, sw, opacity=None, cap="round"):
        if self.ghost:
            color = self.ghost[1]
        o = f' stroke-opacity="{opacity}"' if opacity is not None else ""
        self.body.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(sw)}"{o} '
                         f'stroke-linejoin="round" stroke-linecap="{cap}"/>')

    def cel(self, d, base, shade, off=(9, 7), sw=None, line=True):
        """A flat shape with one hard-edged shade tone on the side away from the upper-left light."""
        if self.ghost:
            self.fill(d, base)
        elif shade is None or shade == base:
            self.fill(d, base)
        else:
            cid = self.clip(d)
            ox, oy = off
            if self.shade_rot:
                ox, oy = rot((ox, oy), self.shade_rot)
            self.body.append(f'<g clip-path="url(#{cid})"><path d="{d}" fill="{shade}"/>'
                             f'<path d="{d}" fill="{base}" transform="translate({f(-ox)},{f(-oy)})"/></g>')
        if line:
            self.outline(d, sw)

    def inside(self, clip_d, fn):
        """Runs fn() with everything it paints clipped to clip_d."""
        cid = self.clip(clip_d)
        self.body.append(f'<g clip-path="url(#{cid})">')
        fn()
        self.body.append("</g>")

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n')
        defs = ("<defs>\n" + "\n".join(self.defs) + "\n</defs>\n") if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


class Path:
    """A path built piece by piece: smooth runs (through points) and fringes (sharp tufts).

    Pieces join at shared points; `mirrored()` flips it about x = 300 for the other side of a figure.
    """

    def __init__(self, start):
        self.segs = [("M", [start])]
        self.cur = start

    def L(self, *ps):
        for p in ps:
            self.segs.append(("L", [p]))
            self.cur = p
        return self

    def Q(self, c, p):
        self.segs.append(("Q", [c, p]))
        self.cur = p
        return self

    def C(self, c1, c2, p):
        self.segs.append(("C", [c1, c2, p]))
        self.cur = p
        return self

    def curve(self, ps, t=1.0):
        """A smooth run from the current point through ps (Catmull-Rom, ends without overshoot)."""
        pts = [self.cur] + list(ps)
        n = len(pts)
        for i in range(n - 1):
            p0 = pts[i - 1] if i > 0 else pts[i]
            p1, p2 = pts[i], pts[i + 1]
            p3 = pts[i + 2] if i + 2 < n else pts[i + 1]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6 * t, p1[1] + (p2[1] - p0[1]) / 6 * t)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6 * t, p2[1] - (p3[1] - p1[1]) / 6 * t)
            self.segs.append(("C", [c1, c2, p2]))
        self.cur = pts[-1]
        return self

    def fringe(self, ps, bow=0.18):
        """Sharp-cornered run; each edge bows to the left of its travel direction by `bow` of its length."""
        for p in ps:
            a = self.cur
            m = lerp(a, p, 0.5)
            v = sub(p, a)
            c = add(m, mul(perp(v), -bow))
            self.segs.append(("Q", [c, p]))
            self.cur = p
        return self

    def Z(self):
        self.segs.append(("Z", []))
        return self

    def map(self, fn):
        q = Path(fn(self.segs[0][1][0]))
        q.segs = [(k, [fn(p) for p in ps]) for k, ps in self.segs]
        q.cur = fn(self.cur)
        return q

    def mirrored(self, axis=300.0):
        return self.map(lambda p: mirror_x(p, axis))

    def moved(self, dx=0.0, dy=0.0, s=1.0, deg=0.0, c=(0.0, 0.0)):
        return self.map(lambda p: pts_xform([p], dx, dy, s, deg, c)[0])

    def d(self):
        out = []
        for k, ps in self.segs:
            out.append(k + " ".join(f"{f(x)} {f(y)}" for x, y in ps))
        return " ".join(out)

    __str__ = d
