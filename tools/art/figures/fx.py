"""Comic effects shared by all figures: impact stars, speed lines, the wind-up arrow, auras and glows."""
import math

from svg import OUTLINE, f, poly, smooth, taper_band, star_points, ellipse_path, Path, add, sub, mul, norm, perp, lerp

STAR = "#ffe066"
STAR_SH = "#f5b83d"
WHITE = "#ffffff"
CUE = "#fbf6ee"          # the wind-up arrow is white with a dark outline: it reads without colour

# The wind-up glow for opponents whose two wind-ups look alike: red for the right guard, blue for the left.
GLOW = {"R": ("#ff3045", "#ff9aa5"), "L": ("#2f8bff", "#a6d2ff")}


def star(cv, cx, cy, r, deg=-90.0, color=STAR, shade=STAR_SH, sw=5):
    d = smooth(star_points(cx, cy, r, r * 0.48, 5, deg), t=0.25)
    cv.cel(d, color, shade, off=(r * 0.12, r * 0.12), sw=sw)
    cv.fill(ellipse_path(cx - r * 0.18, cy - r * 0.2, r * 0.12, r * 0.09), WHITE)


def burst(cv, cx, cy, r, n=12, color=WHITE, inner=0.55, deg=0.0, sw=5, opacity=None):
    """A spiky impact flash."""
    ps = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * inner
        wob = 1.0 - 0.18 * ((i * 7) % 3) / 2 if i % 2 == 0 else 1.0
        a = math.radians(deg + i * 180.0 / n)
        ps.append((cx + rr * wob * math.cos(a), cy + rr * wob * math.sin(a)))
    d = poly(ps)
    if opacity is not None:
        cv.fill(d, color, opacity=opacity)
    else:
        cv.fill(d, color, stroke=OUTLINE, sw=sw)


def impact(cv, cx, cy, r=62, deg=0.0):
    """Where a punch lands: a white flash, a big star and two small ones (never blood)."""
    burst(cv, cx, cy, r * 1.15, 11, "#fff4c2", 0.58, deg)
    star(cv, cx, cy, r * 0.62, deg - 90 + 12)
    star(cv, cx + r * 1.05, cy - r * 0.85, r * 0.26, 10)
    star(cv, cx - r * 0.75, cy - r * 1.1, r * 0.2, -20)
    for k in range(3):
        a = math.radians(deg + 200 + k * 28)
        p0 = (cx + math.cos(a) * r * 1.3, cy + math.sin(a) * r * 1.3)
        p1 = (cx + math.cos(a) * r * 1.75, cy + math.sin(a) * r * 1.75)
        cv.stroke(poly([p0, p1], closed=False), OUTLINE, 6)


def dizzy(cv, cx, cy, rx=70):
    """Little stars circling over a dazed head."""
    cv.stroke(ellipse_path(cx, cy, rx, rx * 0.26), OUTLINE, 3, opacity=0.5)
    for k, (dx, dy) in enumerate(((-rx, 0), (rx * 0.5, rx * 0.23), (rx * 0.7, -rx * 0.18))):
        star(cv, cx + dx, cy + dy, 15 - k * 2, -90 + k * 20, sw=3.5)


def _reach(cx, cy, t, box):
    """How far a ray from (cx, cy) at angle t (radians) runs before it leaves box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    dx, dy = math.cos(t), math.sin(t)
    r = math.inf
    if dx > 1e-9:
        r = min(r, (x1 - cx) / dx)
    elif dx < -1e-9:
        r = min(r, (x0 - cx) / dx)
    if dy > 1e-9:
        r = min(r, (y1 - cy) / dy)
    elif dy < -1e-9:
        r = min(r, (y0 - cy) / dy)
    return r


def speed_lines(cv, cx, cy, r0, r1, angles, sw=7, color=OUTLINE, opacity=None, box=None):
    """Lines radiating from (cx, cy) between radii r0 and r1. With a box (x0, y0, x1, y1) every line ends
    inside it, round cap included, and a line left too short to read is dropped."""
    for a in angles:
        t = math.radians(a)
        end = r1 if box is None else min(r1, _reach(cx, cy, t, box) - sw / 2)
        if end < r1 and end - r0 < 24:
            continue
        p0 = (cx + math.cos(t) * r0, cy + math.sin(t) * r0)
        p1 = (cx + math.cos(t) * end, cy + math.sin(t) * end)
        cv.stroke(poly([p0, p1], closed=False), color, sw, opacity=opacity)


def swoosh(cv, ps, w=20, color=WHITE, opacity=0.85):
    """A tapering motion trail along ps (a crescent)."""
    left, right = taper_band(ps, lambda i, n: w * (i / (n - 1)))
    d = smooth(left + right[::-1], t=0.8)
    cv.fill(d, color, opacity=opacity)
    cv.outline(d, 3.5)


def arrow_cue(cv, side, y0=250, y1=470):
    """The wind-up cue that does not rely on colour: a bold white curved arrow on the side the blow
    comes from, curving in toward the player. Its outer edge keeps 10 units from the picture's edge."""
    sx = 1 if side == "R" else -1
    cx = 300 + sx * 264
    p0 = (cx + sx * 8, y0)
    p1 = (cx - sx * 4, (y0 + y1) / 2)
    p2 = (cx - sx * 38, y1 - 20)
    shaft = Path(p0).curve([p1, p2]).d()
    cv.stroke(shaft, OUTLINE, 34)
    cv.stroke(shaft, CUE, 20)
    tip = (cx - sx * 72, y1 + 10)
    dirv = norm(sub(tip, p2))
    nv = perp(dirv)
    base = sub(tip, mul(dirv, 46))
    head = [tip, add(base, mul(nv, 34)), add(base, mul(dirv, 10)), sub(base, mul(nv, 34))]
    d = poly(head)
    cv.fill(d, CUE, stroke=OUTLINE, sw=6)


def glow_stroke(cv, d, side, w=16):
    """Coloured halo along a weapon's edge for the wind-ups that look alike (red right, blue left)."""
    strong, soft = GLOW[side]
    cv.stroke(d, soft, w * 2.2, opacity=0.45)
    cv.stroke(d, strong, w, opacity=0.9)


def glow_blob(cv, cx, cy, r, side=None, color=None, alpha=0.8):
    c = color or GLOW[side][0]
    g = cv.radial([(0, c, alpha), (0.55, c, alpha * 0.55), (1, c, 0)])
    cv.fill(ellipse_path(cx, cy, r, r), g)


def aura(cv, color, shade, cx=300, cy=380, rx=290, ry=330, spikes=14, opacity=0.55, seed=0):
    """A charged aura behind the figure: a soft glow and a ring of flame tongues licking upward."""
    g = cv.radial([(0, color, opacity), (0.6, color, opacity * 0.6), (1, color, 0)])
    cv.fill(ellipse_path(cx, cy, rx, ry), g)
    for layer, (k_out, k_in, alpha) in enumerate(((1.0, 0.8, 0.32), (0.84, 0.66, 0.45))):
        ps = []
        for i in range(spikes):
            a = math.radians(-90 + (i + 0.5 * layer) * 360.0 / spikes)
            wob = 0.9 + 0.1 * (((i + seed + layer) * 7) % 3)
            up = -0.12 * ry * (1 + math.sin(a)) * 0.5   # flames lean upward, more so at the sides
            va = math.radians(-90 + (i + 0.5 * layer + 0.5) * 360.0 / spikes)
            tip = (cx + math.cos(a) * rx * k_out * wob + math.cos(a) * 6, cy + math.sin(a) * ry * k_out * wob + up - 10)
            valley = (cx + math.cos(va) * rx * k_in, cy + math.sin(va) * ry * k_in)
            ps += [(tip[0], tip[1], 0), valley]
        from face import sharp
        d = sharp(ps)
        cv.fill(d, color if layer else shade, opacity=alpha)
        cv.outline(d, 4 - layer, color=shade)


def wisp(cv, x, y, h, sway, color, opacity=0.75, w=22):
    """A rising, curling wisp of smoke (Lisa's poison, dark auras)."""
    left, right = [], []
    for i in range(7):
        t = i / 6
        off = sway * math.sin(t * math.pi * 1.4)
        half = w / 2 * (1 - t) ** 0.8 + 1.5
        left.append((x + off - half, y - h * t))
        right.append((x + off + half, y - h * t))
    tip = left[-1]
    curl = (tip[0] - sway * 0.35, tip[1] + h * 0.06)
    d = smooth(left + [curl] + right[::-1], t=0.9)
    cv.fill(d, color, opacity=opacity)


def sparkle(cv, cx, cy, r, color=WHITE):
    d = poly([(cx, cy - r), (cx + r * 0.22, cy - r * 0.22), (cx + r, cy), (cx + r * 0.22, cy + r * 0.22),
              (cx, cy + r), (cx - r * 0.22, cy + r * 0.22), (cx - r, cy), (cx - r * 0.22, cy - r * 0.22)])
    cv.fill(d, color, stroke=OUTLINE, sw=3)
