"""Small SVG builder for the portraits: smooth outlines from point lists and cel shading by clipping.

Every shape is drawn in the figure's local frame. A portrait that faces right is drawn facing left and
mirrored as a whole; the shading offsets are flipped with it, so light always falls from the upper
left of the screen.
"""

import sys

OUTLINE = '#2b1d2e'
WHITE = '#ffffff'


def write_or_check(tool, path, svg, check, max_bytes, what=''):
    """Write a generated picture to path, or with check compare it with the file there; a picture
    over max_bytes is a fault too. Prints each fault (as `tool: ...`) and returns how many."""
    faults = 0
    size = len(svg.encode('utf-8'))
    if size > max_bytes:
        label = f'{path.name} ({what})' if what else path.name
        print(f'{tool}: {label} is {size} bytes, over {max_bytes}', file=sys.stderr)
        faults += 1
    if check:
        if not path.exists() or path.read_text(encoding='utf-8') != svg:
            print(f'{tool}: {path} is missing or differs from its generator', file=sys.stderr)
            faults += 1
    else:
        path.write_text(svg, encoding='utf-8')
    return faults


def num(v):
    """Short number text: one decimal, no trailing zeros."""
    s = f'{v:.1f}'
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


def pt(p):
    return f'{num(p[0])} {num(p[1])}'


def spline(pts, closed=True, tension=1.0):
    """Catmull-Rom curve through the points as an SVG path. A point (x, y, 'c') is a sharp corner."""
    P = [(p[0], p[1]) for p in pts]
    corner = [len(p) > 2 and p[2] == 'c' for p in pts]
    n = len(P)
    if n < 2:
        raise ValueError('a spline needs two points')

    def at(i):
        if closed:
            return P[i % n]
        return P[max(0, min(n - 1, i))]

    def ctrl(i, sign):
        # Control point leaving point i forwards (sign +1) or backwards (sign -1).
        cur = at(i)
        if corner[i % n] or (not closed and (i <= 0 or i >= n - 1)):
            other = at(i + sign)
            return (cur[0] + (other[0] - cur[0]) * 0.3, cur[1] + (other[1] - cur[1]) * 0.3)
        a, b = at(i - 1), at(i + 1)
        k = tension / 6.0 * sign
        return (cur[0] + (b[0] - a[0]) * k, cur[1] + (b[1] - a[1]) * k)

    d = ['M' + pt(P[0])]
    segs = n if closed else n - 1
    for i in range(segs):
        c1 = ctrl(i, +1)
        c2 = ctrl(i + 1, -1)
        d.append('C' + ' '.join(pt(q) for q in (c1, c2, at(i + 1))))
    if closed:
        d.append('Z')
    return ''.join(d)


def ellipse_path(cx, cy, rx, ry):
    return (f'M{num(cx - rx)} {num(cy)}a{num(rx)} {num(ry)} 0 1 0 {num(2 * rx)} 0'
            f'a{num(rx)} {num(ry)} 0 1 0 {num(-2 * rx)} 0Z')


def fringe(start, locks, end, sweep=6):
    """Points of a hair fringe edge: start, then for every lock (tip x, tip y, notch x, notch y) a
    pointed tip and a notch, then end. Tips bend by sweep towards -x, the way the head faces."""
    pts = [start]
    prev = start
    for i, (tx, ty, nx, ny) in enumerate(locks):
        if i == len(locks) - 1:
            nx, ny = end[0], end[1]
        pts.append(((prev[0] + tx) / 2 + sweep, (prev[1] + ty) / 2))
        pts.append((tx, ty, 'c'))
        pts.append(((tx + nx) / 2 + sweep * 0.5, (ty + ny) / 2 + 4))
        pts.append((nx, ny))
        prev = (nx, ny)
    pts[-1] = end
    return pts


def shift(pts, dx=0, dy=0):
    return [(p[0] + dx, p[1] + dy) + tuple(p[2:]) for p in pts]


def mirror_pts(pts, cx):
    """Points reflected about the vertical line x = cx, order reversed to keep the winding."""
    return [(2 * cx - p[0], p[1]) + tuple(p[2:]) for p in reversed(pts)]


class Pic:
    """One portrait: collects defs and drawing items, then writes the SVG text."""

    def __init__(self, width=460, height=800, faces_right=False):
        self.w, self.h = width, height
        self.m = -1 if faces_right else 1  # local x direction of the light offset
        self.defs = []
        self.items = []
        self.n = 0

    def _id(self, prefix):
        self.n += 1
        return f'{prefix}{self.n}'

    def raw(self, s):
        self.items.append(s)

    def define(self, d):
        pid = self._id('p')
        self.defs.append(f'<path id="{pid}" d="{d}"/>')
        return pid

    def clip_of(self, pid):
        cid = self._id('c')
        self.defs.append(f'<clipPath id="{cid}"><use href="#{pid}"/></clipPath>')
        return cid

    def clip_d(self, d):
        return self.clip_of(self.define(d))

    def fill(self, d, colour, stroke=True, sw=6, opacity=None, extra=''):
        attrs = f'd="{d}" fill="{colour}"'
        if stroke:
            attrs += f' class="o"' if sw == 6 else f' class="o" style="stroke-width:{num(sw)}"'
        if opacity is not None:
            attrs += f' opacity="{num(opacity) if opacity >= 0.1 else f"{opacity:.2f}"}"'
        self.items.append(f'<path {attrs}{extra}/>')

    def line(self, d, sw=4, colour=OUTLINE, opacity=None):
        extra = '' if colour == OUTLINE else f' style="stroke:{colour}"'
        if opacity is not None:
            extra += f' opacity="{opacity}"'
        self.items.append(f'<path d="{d}" class="l" stroke-width="{num(sw)}"{extra}/>')

    def form(self, d, base, shade, k=10, ky=None, sw=6, stroke=True):
        """A cel-shaded shape: the part that a copy shifted towards the light still covers is lit,
        the rest (the lower right rim) is the shade tone. Returns the clip id of the shape."""
        pid = self.define(d)
        cid = self.clip_of(pid)
        ky = k if ky is None else ky
        self.items.append(f'<use href="#{pid}" fill="{shade}"/>')
        self.items.append(f'<g clip-path="url(#{cid})"><use href="#{pid}" fill="{base}" '
                          f'transform="translate({num(-k * self.m)} {num(-ky)})"/></g>')
        if stroke:
            sattr = '' if sw == 6 else f' style="stroke-width:{num(sw)}"'
            self.items.append(f'<use href="#{pid}" class="o" fill="none"{sattr}/>')
        return cid

    def flat(self, d, colour, sw=6, stroke=True):
        """A flat shape that also returns its clip id (for shadows cast onto it)."""
        pid = self.define(d)
        cid = self.clip_of(pid)
        sattr = '' if sw == 6 else f' style="stroke-width:{num(sw)}"'
        st = f' class="o"{sattr}' if stroke else ''
        self.items.append(f'<use href="#{pid}" fill="{colour}"{st}/>')
        return cid

    def shadow(self, d, clip, colour, dx=0, dy=10):
        """The shape d, moved away from the light, painted in colour inside the clip (a cast shadow)."""
        self.items.append(f'<g clip-path="url(#{clip})"><path d="{d}" fill="{colour}" '
                          f'transform="translate({num(dx * self.m)} {num(dy)})"/></g>')

    def inside(self, clip, d, colour, opacity=None):
        """Paint d inside a clip (used for shade patches that must not leave their shape)."""
        op = '' if opacity is None else f' opacity="{opacity}"'
        self.items.append(f'<g clip-path="url(#{clip})"><path d="{d}" fill="{colour}"{op}/></g>')

    def group(self, start):
        self.items.append(start)

    def end(self):
        self.items.append('</g>')

    def svg(self):
        body = '\n'.join(self.items)
        if self.m == -1:
            body = f'<g transform="matrix(-1 0 0 1 {self.w} 0)">\n{body}\n</g>'
        style = ('<style>.o{stroke:#2b1d2e;stroke-width:6;stroke-linejoin:round;stroke-linecap:round}'
                 '.l{fill:none;stroke:#2b1d2e;stroke-linejoin:round;stroke-linecap:round}</style>')
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n{style}\n<defs>\n' + '\n'.join(self.defs) +
                f'\n</defs>\n{body}\n</svg>\n')
