#!/usr/bin/env python3
"""Writes the Prologue's map of the continent and the pieces laid over it, into assets/Img_Story:

    python3 tools/art/map/make_map.py            # (re)write them and print where the scene places each
    python3 tools/art/map/make_map.py --check    # exit 1 if a file differs from the generator

The geography is the story's (docs/story.md): the Zidan plain in the middle of the continent, Yutana in
the north (its castle above a harbour on the north coast, and off that coast the Valdorra, a tower on a
sea rock), the Tyrian Empire in the east (mountains, the emperor's fortress) and Malneri in the south
(the sea merchants' port on the southern bay). The Prologue shows the map at line 7 and lays a tinted
realm over it at each of lines 8, 9 and 10; line 16 shows the campaign arrow from Tyrian across the
plain into Yutana.

Every realm overlay is drawn on the same coast and borders as the map, cut to its own box; the map
scene places each box by its centre (docs/assets/story-stage.md lists the places, and a run prints them).
"""
import argparse
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "portraits"))
from svgkit import write_or_check  # noqa: E402
OUT = HERE.parents[2] / "assets" / "Img_Story"
MAX_BYTES = 200 * 1024

OUTLINE = "#2b1d2e"
INK = "#6a4a32"          # the map's own brown ink: borders, the compass
SIZE = 680               # the map is 680 x 680; the scene places its centre at (0, 150)


def num(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return "0" if s == "-0" else s


# ------------------------------------------------------------------------------------------- curves

def _segments(pts, closed):
    """Catmull-Rom through the points as cubic Bezier segments (p0, c1, c2, p1)."""
    n = len(pts)

    def at(i):
        return pts[i % n] if closed else pts[max(0, min(n - 1, i))]

    def ctrl(i, sign):
        cur = at(i)
        if not closed and (i <= 0 or i >= n - 1):
            other = at(i + sign)
            return (cur[0] + (other[0] - cur[0]) * 0.3, cur[1] + (other[1] - cur[1]) * 0.3)
        a, b = at(i - 1), at(i + 1)
        k = sign / 6.0
        return (cur[0] + (b[0] - a[0]) * k, cur[1] + (b[1] - a[1]) * k)

    return [(at(i), ctrl(i, 1), ctrl(i + 1, -1), at(i + 1)) for i in range(n if closed else n - 1)]


def curve_d(pts, closed=True, move=True):
    segs = _segments(pts, closed)
    d = [f"M{num(segs[0][0][0])} {num(segs[0][0][1])}"] if move else []
    for _, c1, c2, p1 in segs:
        d.append("C" + " ".join(f"{num(q[0])} {num(q[1])}" for q in (c1, c2, p1)))
    return "".join(d) + ("Z" if closed else "")


def curve_samples(pts, closed=True, per=24):
    out = []
    for p0, c1, c2, p1 in _segments(pts, closed):
        for k in range(per):
            t = k / per
            u = 1 - t
            out.append(tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * e
                             for a, b, c, e in zip(p0, c1, c2, p1)))
    if not closed:
        out.append(pts[-1])
    return out


def inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


# ------------------------------------------------------------------------------------------- geography

LAND = [(60, 196), (104, 156), (170, 126), (236, 108), (280, 132), (312, 146), (344, 128), (372, 100),
        (430, 86), (506, 80), (580, 88), (634, 114), (652, 184), (644, 262), (652, 342), (638, 420),
        (612, 480), (574, 520), (532, 556), (486, 596), (438, 606), (410, 580), (372, 570), (338, 588),
        (300, 622), (238, 640), (170, 632), (110, 602), (70, 544), (48, 462), (40, 380), (44, 300),
        (48, 220)]
# the borders, each running from one realm's edge to the next; J and K are where three meet
J = (432, 256)
K = (494, 470)
BORDERS = {
    "yutana_tyrian": [(454, 40), (444, 120), (426, 196), J],
    "yutana_plain": [(10, 300), (96, 292), (178, 270), (262, 262), (344, 270), J],
    "tyrian_plain": [J, (452, 322), (470, 400), K],
    "tyrian_malneri": [K, (540, 508), (600, 536), (680, 556)],
    "malneri_plain": [(10, 522), (110, 506), (200, 496), (300, 490), (400, 484), K],
}
FAR = 760


def _rev(pts):
    return list(reversed(pts))


# Each realm as a polygon reaching out to sea on its coast sides, in pieces: straight runs out at sea and
# the borders it shares, drawn as the same smooth curves as on the map. The realm is the land inside it.
TERRITORY = {
    "Yutana": [("line", [(-80, 300), (-80, -80), (454, -80)]), ("curve", BORDERS["yutana_tyrian"]),
               ("curve", _rev(BORDERS["yutana_plain"]))],
    "Tyrian": [("line", [(454, -80), (FAR, -80), (FAR, 556)]), ("curve", _rev(BORDERS["tyrian_malneri"])),
               ("curve", _rev(BORDERS["tyrian_plain"])), ("curve", _rev(BORDERS["yutana_tyrian"]))],
    "Malneri": [("line", [(-80, 522)]), ("curve", BORDERS["malneri_plain"]), ("curve", BORDERS["tyrian_malneri"]),
                ("line", [(FAR, 556), (FAR, FAR), (-80, FAR)])],
}


def territory_d(name):
    d = ""
    for kind, pts in TERRITORY[name]:
        if kind == "line":
            d += "".join(f"{'L' if d or k else 'M'}{num(x)} {num(y)}" for k, (x, y) in enumerate(pts))
        else:
            d += f"L{num(pts[0][0])} {num(pts[0][1])}" + curve_d(pts, closed=False, move=False)
    return d + "Z"


def territory_samples(name):
    out = []
    for kind, pts in TERRITORY[name]:
        out += pts if kind == "line" else curve_samples(pts, closed=False)
    return out


def realm_box(name, margin=14):
    """The realm's box on the map, (x0, y0, w, h) with even sizes so that its centre is whole."""
    land = curve_samples(LAND)
    terr = territory_samples(name)
    pts = [p for p in land if inside(terr, *p)]
    for key, b in BORDERS.items():
        if name.lower() in key:
            pts += [p for p in curve_samples(b, closed=False) if inside(land, *p)]
    rx, ry = REALMS[name][3]
    pts += [(rx - 111, ry - 36), (rx + 111, ry + 36)]
    x0 = math.floor(min(p[0] for p in pts)) - margin
    y0 = math.floor(min(p[1] for p in pts)) - margin
    x1 = math.ceil(max(p[0] for p in pts)) + margin
    y1 = math.ceil(max(p[1] for p in pts)) + margin
    w, h = x1 - x0, y1 - y0
    return x0, y0, w + w % 2, h + h % 2


# ------------------------------------------------------------------------------------------- drawing

class Doc:
    """Defs and drawing items; shapes are cel-shaded by a lit copy shifted toward the upper-left light."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.items, self.n = [], [], 0

    def uid(self, p):
        self.n += 1
        return f"{p}{self.n}"

    def raw(self, s):
        self.items.append(s)

    def clip(self, d):
        pid, cid = self.uid("p"), self.uid("c")
        self.defs.append(f'<path id="{pid}" d="{d}"/>')
        self.defs.append(f'<clipPath id="{cid}"><use href="#{pid}"/></clipPath>')
        return pid, cid

    def cel(self, d, base, shade, k=4, sw=4):
        pid, cid = self.clip(d)
        self.raw(f'<g><use href="#{pid}" fill="{shade}"/><g clip-path="url(#{cid})"><use href="#{pid}" '
                 f'fill="{base}" transform="translate({num(-k)} {num(-k)})"/></g>')
        if sw:
            self.raw(f'<use href="#{pid}" fill="none" stroke="{OUTLINE}" stroke-width="{num(sw)}" '
                     f'stroke-linejoin="round" stroke-linecap="round"/>')
        self.raw("</g>")
        return cid

    def path(self, d, fill="none", stroke=None, sw=3, extra=""):
        st = (f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"'
              if stroke else "")
        self.raw(f'<path d="{d}" fill="{fill}"{st}{extra}/>')

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>\n' + "\n".join(self.defs) + "\n</defs>\n"
                + "\n".join(self.items) + "\n</svg>\n")


def circle(cx, cy, r):
    return f"M{num(cx - r)} {num(cy)}a{num(r)} {num(r)} 0 1 0 {num(2 * r)} 0a{num(r)} {num(r)} 0 1 0 {num(-2 * r)} 0Z"


def poly(pts):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"


def mountain(doc, x, y, s=1.0):
    doc.raw(f'<g transform="translate({num(x)} {num(y)}) scale({num(s)})">')
    doc.cel("M-24 0L0 -36L24 0Z", "#c8b088", "#a89068", k=4, sw=3 / s)
    doc.path("M-8 -24L0 -36L8 -24L3 -21L0 -25L-3 -21Z", "#ffffff", OUTLINE, 2 / s)
    doc.raw("</g>")


def tree(doc, x, y, s=0.9):
    doc.raw(f'<g transform="translate({num(x)} {num(y)}) scale({num(s)})">')
    doc.path("M0 0 v-10", stroke="#6a4a32", sw=3.3)
    doc.cel("M-11 -18a11 13 0 1 0 22 0a11 13 0 1 0 -22 0Z", "#9ab870", "#7e9c58", k=2, sw=2.8)
    doc.raw("</g>")


def tuft(doc, x, y, colour="#7e9c58"):
    doc.raw(f'<g transform="translate({num(x)} {num(y)}) scale(0.9)">')
    doc.path("M-8 0 Q-6 -8 -10 -14 M0 0 Q0 -10 3 -16 M8 0 Q7 -7 11 -12", stroke=colour, sw=2.8)
    doc.raw("</g>")


CASTLES = {
    # walls (lit, shade), roofs (lit, shade), flag
    "Yutana": (("#fbf6ee", "#dcd2c4"), ("#d8364a", "#ac2b43"), "#d8364a"),
    "Tyrian": (("#c8c0d0", "#aaa0b6"), ("#4a3a4a", "#3b2e43"), "#b8263c"),
    "Malneri": (("#fbf6ee", "#dcd2c4"), ("#2fa39a", "#258283"), "#2fa39a"),
}


def castle(doc, realm, x, y, s):
    (wall, wall_sh), (roof, roof_sh), flag = CASTLES[realm]
    sw = 3 / s
    doc.raw(f'<g transform="translate({num(x)} {num(y)}) scale({num(s)})">')
    for tx in (-26, 26):
        doc.cel(f"M{tx - 12} -40h24v40h-24Z", wall, wall_sh, k=3, sw=sw)
        doc.cel(f"M{tx - 16} -40L{tx} -64L{tx + 16} -40Z", roof, roof_sh, k=3, sw=sw)
    doc.cel("M-12 -60h24v60h-24Z", wall, wall_sh, k=3, sw=sw)
    doc.cel("M-16 -60L0 -84L16 -60Z", roof, roof_sh, k=3, sw=sw)
    doc.path("M0 -84 v-16", stroke=OUTLINE, sw=sw)
    doc.path("M0 -100L16 -95L0 -90Z", flag, OUTLINE, sw * 0.68)
    doc.cel("M-38 -20h76a2 2 0 0 1 2 2v18a2 2 0 0 1 -2 2h-76a2 2 0 0 1 -2 -2v-18a2 2 0 0 1 2 -2Z", wall, wall_sh,
            k=3, sw=sw)
    doc.cel("M-8 2 V-10 A8 8 0 0 1 8 -10 V2Z", "#6e4428", "#52301a", k=1, sw=sw * 0.83)
    doc.raw("</g>")


def sea_tower(doc, x, y, s=0.8):
    """The Valdorra: a dark tower on a sea rock with one lit window; (x, y) is the middle of the rock."""
    doc.raw(f'<g transform="translate({num(x)} {num(y)}) scale({num(s)}) translate(-590 -540)">')
    doc.cel("M550 560C539 553.3 554 527.7 564 520C574 512.3 599 507.3 610 514C621 520.7 640 552.3 630 560"
            "C620 567.7 561 566.7 550 560Z", "#9a8f80", "#7e7466", k=4, sw=3)
    doc.cel("M578 474h24v46h-24Z", "#6a6272", "#524a5a", k=3, sw=3)
    doc.cel("M574 474L590 456L606 474Z", "#3a3348", "#2a2436", k=2, sw=3)
    doc.path("M588 484h4a2 2 0 0 1 2 2v6a2 2 0 0 1 -2 2h-4a2 2 0 0 1 -2 -2v-6a2 2 0 0 1 2 -2Z", "#ffe38a", OUTLINE, 2)
    doc.raw("</g>")


def compass(doc, cx, cy):
    doc.path(circle(cx, cy, 34), "#f3e3bd", INK, 3)
    doc.path(circle(cx, cy, 27.2), "none", INK, 2)
    for ang, lit, dark in ((0, "#d8364a", "#a8243a"), (90, "#6a4a32", "#9a7a5a"), (180, "#6a4a32", "#9a7a5a"),
                           (270, "#6a4a32", "#9a7a5a")):
        a = math.radians(ang - 90)
        tip = (cx + math.cos(a) * 37.4, cy + math.sin(a) * 37.4)
        side = (math.cos(a + math.pi / 2) * 7.5, math.sin(a + math.pi / 2) * 7.5)
        doc.path(poly([tip, (cx - side[0], cy - side[1]), (cx, cy)]), lit, INK, 2)
        doc.path(poly([tip, (cx + side[0], cy + side[1]), (cx, cy)]), dark, INK, 2)


SHEET = ("M16.9 16.9L60 20.5L100 18.4L140 21.2L180 21.5L220 14.8L260 14.2L300 24L340 17.1L380 16.8L420 25.9L460 "
         "19.6L500 24L540 19.7L580 21.7L620 15.8L661.6 21.6L664.4 60L660.3 100L662.9 140L662.1 180L654.8 220L663.1 "
         "260L661.1 300L657.6 340L654.4 380L664.4 420L659.7 460L662.6 500L664.5 540L662.6 580L665.1 620L658.7 658.7"
         "L620 663.6L580 659.3L540 665.2L500 664.5L460 655.2L420 655.6L380 656.6L340 665.6L300 659.2L260 661.5L220 "
         "657.6L180 660.1L140 658.6L100 658.2L60 661L21 661L24.9 620L22.2 580L25.1 540L24.3 500L25.9 460L22.1 420L16 "
         "380L24.3 340L25.6 300L24.9 260L20.8 220L22.6 180L16.5 140L24 100L20.9 60Z")

# where things stand on the map (picture coordinates)
YUTANA_CASTLE = (330, 224)
TYRIAN_FORT = (556, 296)
MALNERI_PORT = (402, 548)
VALDORRA = (122, 104)
COMPASS = (604, 618)
RIVER = [(438, 132), (410, 214), (382, 296), (352, 376), (356, 456), (378, 520), (392, 574)]
ARROW = [(548, 352), (460, 356), (380, 334), (302, 290)]


def continent():
    doc = Doc(SIZE, SIZE)
    sheet_pid, sheet_cid = doc.clip(SHEET)
    doc.raw(f'<g><use href="#{sheet_pid}" fill="#dcc592"/><g clip-path="url(#{sheet_cid})"><use href="#{sheet_pid}" '
            f'fill="#f3e3bd" transform="translate(-14 -14)"/></g>')
    doc.raw(f'<use href="#{sheet_pid}" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" '
            f'stroke-linecap="round"/>\n</g>')
    doc.raw(f'<g clip-path="url(#{sheet_cid})">')
    doc.path("M0 0h680v680h-680Z", "#bcdde0", extra=' opacity="0.9"')
    for row in range(14):
        y = 60 + row * 46
        for col in range(6):
            x = (60 - row * 8) % 130 + col * 130
            doc.path(f"M{x} {y} q8 -7 16 0 q8 7 16 0", stroke="#7fb0b8", sw=2, extra=' opacity="0.8"')
    land_d = curve_d(LAND)
    land_cid = doc.cel(land_d, "#f3e3bd", "#dcc592", k=8, sw=4)
    # the Valdorra off Yutana's coast, the compass rose in the south-east sea
    sea_tower(doc, *VALDORRA)
    compass(doc, *COMPASS)
    # borders in dashed ink, on land only
    doc.raw(f'<g clip-path="url(#{land_cid})">')
    for b in BORDERS.values():
        doc.path(curve_d(b, closed=False), stroke=INK, sw=3, extra=' stroke-dasharray="10 8"')
    doc.raw("</g>")
    # the river from the hills on the Tyrian border down across the plain to Malneri's bay
    river = curve_d(RIVER, closed=False)
    doc.path(river, stroke="#7fb0c8", sw=6)
    doc.path(river, stroke="#bce0ee", sw=2)
    # Yutana: wooded hills round the castle above the harbour
    for x, y, s in ((92, 252, 0.8), (392, 160, 0.9), (240, 232, 0.8)):
        mountain(doc, x, y, s)
    for x, y in ((124, 236), (384, 212), (364, 246), (196, 244), (276, 246), (74, 214)):
        tree(doc, x, y)
    # the harbour below the castle: boats in the bay
    for bx, by in ((290, 122), (342, 112)):
        doc.cel(f"M{bx - 12} {by}h24l-5 7h-14Z", "#b88558", "#8f6040", k=1.5, sw=2.5)
        doc.path(f"M{bx} {by} v-14", stroke=OUTLINE, sw=2.2)
        doc.path(f"M{bx + 1} {by - 13}L{bx + 10} {by - 3}H{bx + 1}Z", "#fbf6ee", OUTLINE, 2)
    # Tyrian: the mountains of the east
    for x, y, s in ((486, 150, 0.9), (540, 128, 1.1), (600, 150, 0.9), (616, 214, 0.8), (500, 224, 1.0),
                    (620, 300, 0.9), (612, 470, 0.9), (560, 474, 0.8), (482, 290, 0.8), (616, 380, 0.8)):
        mountain(doc, x, y, s)
    for x, y in ((480, 372), (500, 440), (534, 500)):
        tree(doc, x, y)
    # the Zidan plain: open grass
    for x, y in ((110, 330), (168, 352), (226, 330), (282, 352), (140, 404), (206, 420), (268, 396), (318, 430),
                 (402, 380), (420, 436), (96, 448), (180, 466), (250, 462), (330, 300), (406, 300)):
        tuft(doc, x, y)
    # Malneri: the southern marshes in the west, the coast road to the port
    for x, y in ((110, 560), (140, 586), (170, 556), (206, 590), (244, 566)):
        tuft(doc, x, y, "#5e8a6a")
    for x, y in ((300, 556), (470, 560), (282, 600)):
        tree(doc, x, y)
    castle(doc, "Yutana", *YUTANA_CASTLE, 0.85)
    castle(doc, "Tyrian", *TYRIAN_FORT, 0.95)
    castle(doc, "Malneri", *MALNERI_PORT, 0.7)
    doc.raw("</g>")
    # the parchment's curled corners
    doc.cel("M20 80L80 20L64 64Z", "#e6d2a4", "#cdb486", k=4, sw=4)
    doc.cel("M660 600L600 660L616 616Z", "#e6d2a4", "#cdb486", k=4, sw=4)
    return doc.svg()


REALMS = {
    # tint, hatching, ribbon (band lit, band shade, tails lit, tails shade), ribbon centre on the map
    "Yutana": ("#d8364a", "#a8243a", ("#d8364a", "#a8243a", "#a8243a", "#861c36"), (172, 178)),
    "Tyrian": ("#5a3a6a", "#3e2650", ("#5a3a6a", "#3e2650", "#3e2650", "#311e48"), (546, 426)),
    "Malneri": ("#2fa39a", "#227a74", ("#2fa39a", "#227a74", "#227a74", "#1b6164"), (210, 592)),
}


def emblem(doc, realm, cx, cy):
    if realm == "Yutana":      # the gold sun
        pts = []
        for i in range(32):
            a = math.radians(i * 360 / 32 - 90)
            r = 26 if i % 2 == 0 else 16.5
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        doc.cel(poly(pts), "#f2c14e", "#c9953a", k=2.6, sw=3)
        doc.cel(circle(cx, cy, 13), "#f2c14e", "#c9953a", k=2.1, sw=3)
    elif realm == "Tyrian":    # the gold star with a red heart
        pts = []
        for i in range(10):
            a = math.radians(i * 36 - 90)
            r = 28 if i % 2 == 0 else 12.5
            pts.append((cx + math.cos(a) * r, cy + 2 + math.sin(a) * r))
        doc.cel(poly(pts), "#f2c14e", "#c9953a", k=2.8, sw=3)
        doc.cel(circle(cx, cy + 1.4, 6.2), "#b8263c", "#8a1a2e", k=1.4, sw=2.4)
    else:                      # the port's wave on a teal coin
        doc.cel(circle(cx, cy, 26), "#f2c14e", "#c9953a", k=2.6, sw=3)
        doc.cel(circle(cx, cy, 19.2), "#2fa39a", "#227a74", k=2.1, sw=3)
        wave = ("M-15.6 2.6C-14.7 -0.4 -10.6 -7.8 -7.8 -9.1C-5 -10.4 0.4 -6.5 1.3 -5.2C2.2 -3.9 -3.2 -2.4 -2.6 -1.3"
                "C-2 -0.2 2.2 1.3 5.2 1.3C8.2 1.3 14.3 -2.6 15.6 -1.3C16.9 0 17.8 7.4 13 9.1C8.2 10.8 -8.2 10.2 -13 9.1"
                "C-17.8 8 -16.5 5.6 -15.6 2.6Z")
        doc.raw(f'<g transform="translate({num(cx)} {num(cy)})">')
        doc.cel(wave, "#fbf6ee", "#dcd2c4", k=1.3, sw=2.4)
        doc.raw("</g>")


def realm(name):
    x0, y0, w, h = realm_box(name)
    tint, hatch, (band, band_sh, tail, tail_sh), (rx, ry) = REALMS[name]
    doc = Doc(w, h)
    land_d = curve_d(LAND)
    terr_pid, terr_cid = doc.clip(territory_d(name))
    land_pid, land_cid = doc.clip(land_d)
    doc.raw(f'<g transform="translate({-x0} {-y0})">')
    doc.raw(f'<g clip-path="url(#{terr_cid})">')
    doc.path(land_d, tint, extra=' opacity="0.32"')
    doc.raw(f'<g clip-path="url(#{land_cid})">')
    for k in range(-30, 40):
        doc.path(f"M{k * 24} 0 l700 700", stroke=hatch, sw=3, extra=' opacity="0.3"')
    doc.raw("</g>")
    for colour, sw, op in ((tint, 12, ' opacity="0.8"'), (OUTLINE, 4, "")):
        doc.path(land_d, stroke=colour, sw=sw, extra=op)
    doc.raw("</g>")
    # its borders on land, in the realm's colour over the ink
    doc.raw(f'<g clip-path="url(#{land_cid})">')
    for key, b in BORDERS.items():
        if name.lower() in key:
            doc.path(curve_d(b, closed=False), stroke=tint, sw=12, extra=' opacity="0.8"')
    for key, b in BORDERS.items():
        if name.lower() in key:
            doc.path(curve_d(b, closed=False), stroke=OUTLINE, sw=4)
    doc.raw("</g>")
    # the ribbon with the realm's sign
    doc.cel(poly([(rx - 65, ry - 12), (rx - 109, ry - 12), (rx - 95, ry + 14), (rx - 109, ry + 32), (rx - 65, ry + 32)]),
            tail, tail_sh, k=4, sw=4)
    doc.cel(poly([(rx + 65, ry - 12), (rx + 109, ry - 12), (rx + 95, ry + 14), (rx + 109, ry + 32), (rx + 65, ry + 32)]),
            tail, tail_sh, k=4, sw=4)
    doc.cel(f"M{rx - 69} {ry - 22}h138a6 6 0 0 1 6 6v32a6 6 0 0 1 -6 6h-138a6 6 0 0 1 -6 -6v-32a6 6 0 0 1 6 -6Z",
            band, band_sh, k=5, sw=4)
    doc.path(circle(rx, ry, 34), "#f3e3bd", OUTLINE, 4)
    emblem(doc, name, rx, ry)
    doc.raw("</g>")
    return doc.svg()


def _arrow_parts():
    """The arrow's pieces on the map: the fletching quads, the shaft's points, the head polygon."""
    tail, nxt = ARROW[0], ARROW[1]
    back = math.atan2(tail[1] - nxt[1], tail[0] - nxt[0])
    feathers = []
    for turn in (-28, 28):
        a = back + math.radians(turn)
        c, s_ = math.cos(a), math.sin(a)
        feathers.append([(tail[0] + x * c - y * s_, tail[1] + x * s_ + y * c)
                         for x, y in ((-6, 0), (40, -12), (58, 2), (40, 14))])
    # the shaft stops short of the tip, where the head takes over
    head, before = ARROW[-1], ARROW[-2]
    fwd = math.atan2(head[1] - before[1], head[0] - before[0])
    fx, fy = math.cos(fwd), math.sin(fwd)
    shaft = ARROW[:-1] + [(head[0] - fx * 30, head[1] - fy * 30)]
    base, notch = (head[0] - fx * 40, head[1] - fy * 40), (head[0] - fx * 22, head[1] - fy * 22)
    tip = (head[0] + fx * 24, head[1] + fy * 24)
    headpoly = [tip, (base[0] - fy * 44, base[1] + fx * 44), notch, (base[0] + fy * 44, base[1] - fx * 44)]
    return feathers, shaft, headpoly


def arrow_box(margin=12):
    feathers, shaft, headpoly = _arrow_parts()
    pts = [p for f in feathers for p in f] + headpoly
    for x, y in curve_samples(shaft, closed=False):
        pts += [(x - 25, y - 25), (x + 25, y + 25)]
    x0 = math.floor(min(p[0] for p in pts)) - margin
    y0 = math.floor(min(p[1] for p in pts)) - margin
    x1 = math.ceil(max(p[0] for p in pts)) + margin
    y1 = math.ceil(max(p[1] for p in pts)) + margin
    w, h = x1 - x0, y1 - y0
    return x0, y0, w + w % 2, h + h % 2


def arrow():
    """The campaign arrow: crimson shaft with gold fletching at Tyrian's end, its head in Yutana."""
    x0, y0, w, h = arrow_box()
    feathers, shaft, headpoly = _arrow_parts()
    doc = Doc(w, h)
    doc.raw(f'<g transform="translate({-x0} {-y0})">')
    for f in feathers:
        doc.cel(poly(f), "#f2c14e", "#c9953a", k=3, sw=4)
    d = curve_d(shaft, closed=False)
    doc.path(d, stroke=OUTLINE, sw=50)
    doc.path(d, stroke="#b8263c", sw=36)
    doc.path(d, stroke="#e2566a", sw=8, extra=' opacity="0.9"')
    doc.cel(poly(headpoly), "#b8263c", "#8a1a2e", k=6, sw=5)
    doc.raw("</g>")
    return doc.svg()


def scene_pos(x0, y0, w, h):
    """Where the scene puts a box of the map: its centre, from the map's centre, y up."""
    return (x0 + w / 2 - SIZE / 2, SIZE / 2 - (y0 + h / 2))


# Things the scene places on the map that this generator does not draw, by the point they stand for.
PLACES = {
    "Negotiation": (300, 400),                       # the table in the middle of the plain
    "KaiserIcon": (TYRIAN_FORT[0] + 30, TYRIAN_FORT[1] - 126),   # above his fortress, at the arrow's tail
    "ZacIcon": (216, 280),                           # at the arrow's head, on Yutana's border
}


def pictures():
    out = {"Map_Continent": continent(), "Map_Arrow": arrow()}
    for name in REALMS:
        out[f"Map_{name}"] = realm(name)
    return out


def placements():
    out = {}
    for name in REALMS:
        out[name] = scene_pos(*realm_box(name))
    out["Arrow"] = scene_pos(*arrow_box())
    for name, (x, y) in PLACES.items():
        out[name] = (x - SIZE / 2, SIZE / 2 - y)
    return out


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    ap.add_argument("--out", type=pathlib.Path, default=OUT, help="folder (default: assets/Img_Story)")
    args = ap.parse_args(argv)
    bad = 0
    for name, svg in pictures().items():
        bad += write_or_check("make_map", args.out / f"{name}.svg", svg, args.check, MAX_BYTES - 1)
    if not args.check:
        for name, (x, y) in placements().items():
            print(f"make_map: {name} at ({num(x)}, {num(y)})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
