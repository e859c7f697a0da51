"""Weapons held by the opponents. Each is a function (cv, ch, ctx, at, direction, side, behind, facing)
called twice per hand: once before the hand is drawn (behind=True) and once after it.

A blade continues the line of the forearm past the knuckles, which reads at a glance even if a real
grip would hold it a little differently.
"""
import math

from svg import (OUTLINE, Path, f, smooth, taper_band, poly, ellipse_path, add, sub, mul, norm, perp, rot, lerp,
                 angle_of, pts_mirror, mirror_x)
import fx

STEEL = ("#d3dbe5", "#98a5b6")
HI = "#ffffff"


def _frame(at, direction, turn=0.0):
    d = norm(rot(direction, turn))
    return d, perp(d)


def _pt(at, d, n, u, v):
    """Point at u along the blade and v across it."""
    return (at[0] + d[0] * u + n[0] * v, at[1] + d[1] * u + n[1] * v)


def blade(cv, at, direction, length, width, colors=STEEL, hilt=("#e0644a", "#b24733"), turn=0.0,
          glow=None, curve=0.15, guard=True, start=30):
    d, n = _frame(at, direction, turn)
    P = lambda u, v: _pt(at, d, n, u, v)
    base_u = start
    tip = P(base_u + length, width * curve * 2)
    edge = Path(P(base_u, -width / 2)).curve([P(base_u + length * 0.55, -width * 0.55), tip])
    edge.curve([P(base_u + length * 0.6, width * 0.5), P(base_u, width / 2)]).Z()
    dd = edge.d()
    if glow:
        fx.glow_stroke(cv, dd, glow, 14)
    cv.fill(dd, colors[0])
    spine = Path(P(base_u, 0)).curve([P(base_u + length * 0.6, width * 0.05), tip])
    half = Path(P(base_u, 0)).curve([P(base_u + length * 0.6, width * 0.05), tip])
    half.curve([P(base_u + length * 0.6, width * 0.5), P(base_u, width / 2)]).Z()
    cv.fill(half.d(), colors[1])
    cv.outline(dd)
    hl = P(base_u + length * 0.25, -width * 0.18)
    cv.stroke(poly([hl, P(base_u + length * 0.5, -width * 0.22)], closed=False), HI, 4)
    if guard:
        g = poly([P(base_u - 6, -width * 0.95), P(base_u + 6, -width * 0.95), P(base_u + 6, width * 0.95),
                  P(base_u - 6, width * 0.95)])
        cv.cel(g, hilt[0], hilt[1], off=(3, 3))
    return tip


def pommel(cv, at, direction, colors, r=11, dist=44, turn=0.0):
    d, n = _frame(at, direction, turn)
    p = _pt(at, d, n, -dist, 0)
    grip = poly([_pt(at, d, n, -dist, -7), _pt(at, d, n, 0, -7), _pt(at, d, n, 0, 7), _pt(at, d, n, -dist, 7)])
    cv.cel(grip, colors[0], colors[1], off=(2, 2))
    cv.cel(ellipse_path(p[0], p[1], r, r), colors[0], colors[1], off=(3, 3))


def slash_arc(cv, side, color="#ffffff", glow=None):
    """The crescent of a blade swung at the player, from high on its side to low across the body."""
    sx = -1 if side == "L" else 1
    outer = [(300 + sx * 206, 84), (300 + sx * 228, 300), (300 + sx * 136, 500), (300 - sx * 60, 590)]
    inner = [(300 - sx * 20, 552), (300 + sx * 130, 456), (300 + sx * 188, 300), (300 + sx * 184, 130)]
    d = smooth(outer + inner, t=0.9)
    if glow:
        fx.glow_stroke(cv, d, glow, 12)
    cv.fill(d, color, opacity=0.9)
    cv.outline(d, 5)
    for k in range(3):
        t = 0.25 + k * 0.22
        a = lerp(outer[1], outer[2], t)
        b = lerp(inner[2], inner[1], t)
        cv.stroke(poly([a, lerp(a, b, 0.5)], closed=False), "#c9d6e6", 4)


# ---------------------------------------------------------------- Lucy's short blade

def lucy_blade(cv, ch, ctx, at, direction, side, behind, facing):
    if facing == "front":
        if behind:
            return
        # the point comes straight at the player: a short wedge and a glint
        d = smooth([(at[0] - 16, at[1] - 40), (at[0] + 16, at[1] - 40), (at[0], at[1] - 112)], t=0.2)
        cv.fill(d, STEEL[0], stroke=OUTLINE, sw=5)
        fx.sparkle(cv, at[0], at[1] - 112, 26)
        return
    if behind:
        turn = ctx["pose"].get("blade_turn", 0.0) * (1 if side == "L" else -1)
        pommel(cv, at, direction, ("#e0644a", "#b24733"), r=10, dist=40, turn=turn)
        blade(cv, at, direction, ctx["pose"].get("blade_len", 118), 26, hilt=("#e0644a", "#b24733"), curve=0.25,
              glow=ctx.get("glow"), turn=turn)


# ---------------------------------------------------------------- Sophia's rapier

def rapier(cv, ch, ctx, at, direction, side, behind, facing):
    glow = ctx.get("glow")
    gold = ("#e8edf3", "#aab6c6")
    if facing == "front":
        if behind:
            return
        # a thrust at the player: the cup guard faces us, the point is a glint at its centre
        if glow:
            fx.glow_blob(cv, at[0], at[1], 130, side=glow, alpha=0.85)
        cv.cel(ellipse_path(at[0], at[1], 64, 60), gold[0], gold[1], off=(8, 7))
        cv.stroke(ellipse_path(at[0], at[1], 46, 43), gold[1], 4)
        cv.fill(ellipse_path(at[0] - 22, at[1] - 24, 10, 6), HI)
        d = smooth([(at[0] - 9, at[1] + 4), (at[0] + 9, at[1] + 4), (at[0], at[1] - 60)], t=0.1)
        cv.fill(d, STEEL[0], stroke=OUTLINE, sw=4)
        fx.sparkle(cv, at[0], at[1] - 4, 40)
        return
    d, n = _frame(at, direction, ctx["pose"].get("rapier_turn", 0.0))
    if behind:
        pommel(cv, at, d, gold, r=11, dist=42)
        blade(cv, at, d, ctx["pose"].get("rapier_len", 200), 12, hilt=gold, curve=0.0, glow=glow, guard=False, start=26)
        return
    # swept hilt in front of the fist
    P = lambda u, v: _pt(at, d, n, u, v)
    ring = Path(P(30, -14)).curve([P(14, -44), P(-22, -40), P(-36, -8)])
    cv.stroke(ring.d(), OUTLINE, 12)
    cv.stroke(ring.d(), gold[0], 6)
    cross = poly([P(24, -38), P(34, -38), P(34, 38), P(24, 38)])
    cv.cel(cross, gold[0], gold[1], off=(2, 2))


# ---------------------------------------------------------------- Julia's broad knife

def broad_knife(cv, ch, ctx, at, direction, side, behind, facing):
    glow = ctx.get("glow")
    if facing == "front":
        return
    if not behind:
        return
    turn = ctx["pose"].get("blade_turn", 0.0) * (1 if side == "L" else -1)
    d, n = _frame(at, direction, turn)
    P = lambda u, v: _pt(at, d, n, u, v)
    pommel(cv, at, d, ("#3b3f52", "#2a2d3c"), r=11, dist=44)
    sgn = -1 if side == "L" else 1
    k = ctx["pose"].get("knife_len", 1.0)
    ps = [P(30, -20 * sgn), P(30 + 148 * k, -26 * sgn), P(30 + 160 * k, -4 * sgn), P(30 + 138 * k, 34 * sgn),
          P(30 + 90 * k, 40 * sgn), P(30 + 74 * k, 30 * sgn), P(30, 26 * sgn)]
    dd = smooth(ps, t=0.35)
    if glow:
        fx.glow_stroke(cv, dd, glow, 14)
    cv.cel(dd, STEEL[0], STEEL[1], off=(0, 10))
    cv.stroke(poly([P(44, -8 * sgn), P(150, -12 * sgn)], closed=False), HI, 4)
    for u in (60, 90):
        c = P(u, 14 * sgn)
        cv.fill(ellipse_path(c[0], c[1], 5, 5), OUTLINE)
    g = poly([P(24, -30), P(34, -30), P(34, 30), P(24, 30)])
    cv.cel(g, "#3b3f52", "#2a2d3c", off=(2, 2))


# ---------------------------------------------------------------- Karen's throwing knives

def knife_fan(cv, ch, ctx, at, direction, side, behind, facing):
    if facing == "front":
        if behind:
            return
        # knives flying at the player, points first
        for k, (dx, dy) in enumerate(((-70, -60), (0, -92), (70, -60))):
            c = (at[0] + dx, at[1] + dy)
            w = smooth([(c[0] - 12, c[1] + 22), (c[0] + 12, c[1] + 22), (c[0], c[1] - 22)], t=0.1)
            cv.fill(w, STEEL[0], stroke=OUTLINE, sw=4)
            fx.sparkle(cv, c[0], c[1] - 20, 16)
        return
    if not behind:
        return
    # a pose may turn each fan its own way (in screen degrees), where one mirrored turn cannot keep both
    # hands' knives inside the frame
    base = ctx["pose"].get("fan_turn", {}).get(side, ctx["pose"].get("blade_turn", 0.0) * (1 if side == "L" else -1))
    for k, turn in enumerate((-28, 0, 28)):
        blade(cv, at, direction, 66, 16, hilt=("#2b5e3f", "#1d4430"), turn=base + turn, curve=0.0, start=26)


# ---------------------------------------------------------------- Marsha's scallop shield

SHELL = ("#f6c9d8", "#d99bb3")


def shell_path(cx, cy, r, deg=0.0, open_=0.0):
    """A scallop seen from the front: a fan of ribs over a hinge with two ears."""
    ps = []
    lobes = 7
    for i in range(lobes * 2 + 1):
        a = math.radians(180 + i * 180.0 / (lobes * 2))
        rr = r * (1.0 if i % 2 == 0 else 0.93)
        ps.append((cx + rr * math.cos(a) * 1.08, cy - r * 0.15 + rr * math.sin(a) * 1.0))
    hinge = [(cx + r * 0.42, cy + r * 0.55), (cx + r * 0.3, cy + r * 0.78), (cx - r * 0.3, cy + r * 0.78),
             (cx - r * 0.42, cy + r * 0.55)]
    pts = [(p[0], p[1]) for p in ps] + hinge
    pts = [rot(p, deg, (cx, cy)) for p in pts]
    return smooth(pts, t=0.5), pts


def shell(cv, cx, cy, r, deg=0.0, glow=None, pearl=False):
    d, pts = shell_path(cx, cy, r, deg)
    if glow:
        fx.glow_stroke(cv, d, glow, 16)
    cv.cel(d, SHELL[0], SHELL[1], off=(r * 0.1, r * 0.08))
    hinge_c = rot((cx, cy + r * 0.62), deg, (cx, cy))
    for i in range(1, 7):
        a = math.radians(180 + i * 180.0 / 7)
        tip = rot((cx + r * 0.92 * math.cos(a) * 1.08, cy - r * 0.15 + r * 0.92 * math.sin(a)), deg, (cx, cy))
        cv.stroke(poly([lerp(hinge_c, tip, 0.12), tip], closed=False), SHELL[1], 6)
        cv.stroke(poly([lerp(hinge_c, tip, 0.12), tip], closed=False), OUTLINE, 2.5)
    cv.fill(ellipse_path(cx - r * 0.45, cy - r * 0.5, r * 0.12, r * 0.07), HI)
    ear = [rot(p, deg, (cx, cy)) for p in ((cx - r * 0.62, cy + r * 0.5), (cx - r * 0.3, cy + r * 0.52),
                                           (cx - r * 0.3, cy + r * 0.8), (cx - r * 0.62, cy + r * 0.72))]
    cv.cel(poly(ear), SHELL[0], SHELL[1], off=(3, 3))
    ear2 = [rot(p, deg, (cx, cy)) for p in ((cx + r * 0.62, cy + r * 0.5), (cx + r * 0.3, cy + r * 0.52),
                                            (cx + r * 0.3, cy + r * 0.8), (cx + r * 0.62, cy + r * 0.72))]
    cv.cel(poly(ear2), SHELL[0], SHELL[1], off=(3, 3))
    if pearl:
        c = rot((cx, cy + r * 0.2), deg, (cx, cy))
        fx.glow_blob(cv, c[0], c[1], r * 0.6, color="#fff6d8", alpha=0.9)
        cv.cel(ellipse_path(c[0], c[1], r * 0.2, r * 0.2), "#fffaf0", "#e6dccb", off=(4, 4))
        cv.fill(ellipse_path(c[0] - r * 0.06, c[1] - r * 0.07, r * 0.05, r * 0.04), HI)


def open_clam(cv, hinge, r, spread):
    """Two scallop valves hinged at the bottom and opened like a clam, a glowing pearl between them."""
    def centre(deg):
        return add(hinge, rot((0, -r * 0.72), deg))
    c = (hinge[0], hinge[1] - r * 0.62)
    # the soft inside of the clam, seen between the valves as they part
    inside = [hinge, add(hinge, rot((0, -r * 1.75), -spread * 0.55)), add(hinge, rot((0, -r * 1.9), 0)),
              add(hinge, rot((0, -r * 1.75), spread * 0.55))]
    cv.cel(smooth(inside, t=0.6), "#e58aa8", "#c76a8c", off=(6, 5))
    fx.glow_blob(cv, c[0], c[1], r * 1.1, color="#fff6d8", alpha=0.95)
    for deg in (-spread, spread):
        cx, cy = centre(deg)
        shell(cv, cx, cy, r, deg)
    cv.cel(ellipse_path(c[0], c[1], r * 0.24, r * 0.24), "#fffaf0", "#e6dccb", off=(4, 4))
    cv.fill(ellipse_path(c[0] - r * 0.07, c[1] - r * 0.08, r * 0.06, r * 0.05), HI)
    for a in range(0, 360, 45):
        t = math.radians(a)
        p0 = (c[0] + math.cos(t) * r * 0.34, c[1] + math.sin(t) * r * 0.34)
        p1 = (c[0] + math.cos(t) * r * 0.5, c[1] + math.sin(t) * r * 0.5)
        cv.stroke(poly([p0, p1], closed=False), "#fff6d8", 5)


def marsha_shield(cv, ch, ctx, at, direction, side, behind, facing):
    if behind:
        return
    pose = ctx["pose"]
    if pose.get("clam"):
        return   # both hands hold the opened clam instead, drawn over them
    r = pose.get("shield_r", 108)
    if facing == "front":
        shell(cv, at[0], at[1] - 10, 128, 0, glow=ctx.get("glow"))
        return
    deg = pose.get("shield_deg", 0.0)
    if pose.get("shield_follow"):
        deg = angle_of(direction) + 90
    shell(cv, at[0], at[1] - r * 0.2, r, deg, pearl=pose.get("pearl", False))


# ---------------------------------------------------------------- tentacles

def tentacle(cv, ps, w0, w1, colors, sucker="#f2d2ff", suckers=True, curl=True):
    """A tapering tentacle along the points ps, with a row of suckers on its lower side."""
    n = len(ps)
    left, right = taper_band(ps, lambda i, n: w0 + (w1 - w0) * i / (n - 1))
    d = smooth(left + right[::-1], t=0.85)
    cv.cel(d, colors[0], colors[1], off=(6, 5))
    if suckers:
        for i in range(1, n - 1):
            w = w0 + (w1 - w0) * i / (n - 1)
            c = lerp(ps[i], right[i], 0.5)
            cv.fill(ellipse_path(c[0], c[1], w * 0.16, w * 0.16), sucker, stroke=OUTLINE, sw=2.5)
