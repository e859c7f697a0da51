"""Torso, neck, arms and hands shared by the battle figures.

Sides are the viewer's: "L" is the figure's own right arm (on the left of the screen), "R" her left
arm. Arm poses are written for side L and mirrored for side R.
"""
import math

from svg import (OUTLINE, f, smooth, poly, capsule, bent_capsule, ellipse_path, pts_mirror, pts_xform, mirror_x,
                 add, sub, mul, norm, perp, angle_of, rot, lerp, Path)

WHITE = "#ffffff"
SHOULDER = {"L": (210, 330), "R": (390, 330)}
HIP_PIVOT = (300, 700)

# Arm poses for the viewer-left arm: elbow and hand positions, hand facing, hand scale.
ARMS = {
    "guard":      dict(elbow=(192, 452), hand=(242, 318)),
    "guard_low":  dict(elbow=(188, 462), hand=(232, 372)),
    "guard_back": dict(elbow=(186, 450), hand=(226, 336)),
    "windup":     dict(elbow=(100, 262), hand=(116, 122)),
    "windup_far": dict(elbow=(92, 240), hand=(150, 104)),
    "strike":     dict(elbow=(196, 392), hand=(212, 372), facing="front", scale=1.9),
    "block":      dict(elbow=(214, 478), hand=(350, 302)),
    "block_shield": dict(elbow=(212, 470), hand=(330, 352)),
    "flung_up":   dict(elbow=(146, 338), hand=(126, 262)),
    "flung_out":  dict(elbow=(150, 426), hand=(124, 486)),
    "flung_down": dict(elbow=(176, 468), hand=(132, 566)),
    "raise_high": dict(elbow=(150, 214), hand=(210, 96)),
    "fist_low":   dict(elbow=(166, 460), hand=(176, 560)),
    "forward":    dict(elbow=(180, 430), hand=(250, 420)),
    "open_out":   dict(elbow=(146, 420), hand=(112, 428)),
    "rest":       dict(elbow=(186, 470), hand=(196, 580)),
    "slash":      dict(elbow=(236, 480), hand=(352, 512)),
    "hip":        dict(elbow=(150, 430), hand=(214, 500)),
}


def arm_points(name, side, lean=0.0, ch=None):
    a = dict((ch or {}).get("arms", {}).get(name) or ARMS[name])
    sh = SHOULDER["L"]
    el, hd = a["elbow"], a["hand"]
    if side == "R":
        sh, el, hd = mirror_x(sh), mirror_x(el), mirror_x(hd)
    if lean:
        sh = rot(sh, lean, HIP_PIVOT)
    return sh, el, hd, a.get("facing", "up"), a.get("scale", 1.0)


# ---------------------------------------------------------------- torso

def torso_path(w=1.0):
    """The body from the neck down past the bottom edge; w widens the shoulders."""
    left = [(268, 282), (234, 296), (205 - (w - 1) * 60, 306), (188 - (w - 1) * 70, 334),
            (194 - (w - 1) * 50, 384), (208, 444), (224, 518), (212, 600), (200, 730)]
    right = pts_mirror(left)[::-1]
    return smooth(left + right, t=0.9)


def neck(cv, ch):
    d = poly([(279, 240), (321, 240), (324, 300), (276, 300)])
    cv.fill(d, ch["skin"], stroke=OUTLINE)
    cv.fill(smooth([(278, 238), (322, 238), (320, 266), (300, 278), (280, 266)], t=0.7), ch["skin_sh"])


# ---------------------------------------------------------------- hands

# Local shapes point up (-y is toward the knuckles); the thumb is on +x (toward the body's centre for
# the viewer-left hand). The viewer-right hand is flipped.
GLOVE = [(-33, 32), (-42, 2), (-38, -30), (-18, -49), (10, -51), (34, -39), (44, -10), (40, 22), (26, 38), (-18, 40)]
GLOVE_THUMB = [(30, 16), (48, -4), (47, -26), (34, -20), (28, 0)]
GLOVE_CUFF = [(-31, 30), (31, 30), (33, 60), (-33, 60)]
FIST = [(-30, 24), (-33, -8), (-29, -30), (-15, -37), (0, -35), (15, -38), (29, -30), (33, -6), (30, 22), (0, 29)]
FIST_THUMB = [(-28, 4), (-6, -6), (20, -4), (22, 8), (-18, 16)]
# Seen knuckles-first, for a blow that comes straight at the player.
GLOVE_FRONT = [(0, -50), (36, -38), (50, -4), (42, 30), (14, 48), (-22, 47), (-46, 24), (-50, -12), (-34, -42)]
GLOVE_FRONT_THUMB = [(6, 24), (38, 12), (54, 28), (38, 48), (8, 44)]
FIST_FRONT = [(-40, -30), (-20, -38), (0, -36), (20, -38), (40, -30), (45, 0), (38, 30), (0, 38), (-38, 30), (-45, 0)]
FIST_FRONT_THUMB = [(-38, 12), (8, 8), (32, 20), (4, 36), (-34, 30)]
GAUNT = [(-40, 34), (-46, 0), (-42, -34), (-20, -52), (12, -54), (38, -42), (48, -10), (44, 26), (30, 42), (-22, 44)]


def _place(ps, at, deg, s, flip):
    q = [((-x if flip else x) * s, y * s) for x, y in ps]
    q = [rot(p, deg) for p in q]
    return [(p[0] + at[0], p[1] + at[1]) for p in q]


def hand(cv, look, at, direction, side, facing="up", s=1.0, glow=None):
    """Draws a fist, glove or gauntlet at `at`, knuckles pointing along `direction` (a vector)."""
    flip = side == "R"
    kind = look["kind"]
    if facing == "front":
        deg = 0.0 if side == "L" else 0.0
    else:
        deg = angle_of(direction) + 90.0
    base, shade = look["base"], look["shade"]
    if glow:
        from fx import glow_blob
        # a hand raised near the frame's edge or thrust at the player keeps its glow inside the picture
        glow_blob(cv, at[0], at[1], min(95 * s, 125, at[0] - 52, 548 - at[0], at[1] - 30), side=glow, alpha=0.7)
    if facing == "front":
        _front_hand(cv, look, at, s, flip)
        return
    if kind == "glove":
        cuff = _place(GLOVE_CUFF, at, deg, s, flip)
        if facing != "front":
            cv.cel(smooth(cuff, t=0.4), look.get("cuff", base), look.get("cuff_sh", shade), off=(4, 4))
        body = _place(GLOVE, at, deg, s, flip)
        cv.cel(smooth(body), base, shade, off=(8 * s, 7 * s))
        thumb = _place(GLOVE_THUMB, at, deg, s, flip)
        cv.cel(smooth(thumb), base, shade, off=(4, 4))
        crease = _place([(-30, 8), (0, 15), (26, 6)], at, deg, s, flip)
        cv.stroke(smooth(crease, closed=False), OUTLINE, 4)
        hl = _place([(-20, -30)], at, deg, s, flip)[0]
        cv.fill(ellipse_path(hl[0], hl[1], 8 * s, 5 * s), WHITE)
    elif kind == "gauntlet":
        body = _place(GAUNT, at, deg, s, flip)
        cv.cel(smooth(body), base, shade, off=(9 * s, 8 * s))
        for k in (-18, 2, 22):
            ln = _place([(k - 2, -50), (k, -20)], at, deg, s, flip)
            cv.stroke(poly(ln, closed=False), OUTLINE, 4)
        band = _place([(-44, 4), (0, 12), (46, 2)], at, deg, s, flip)
        cv.stroke(smooth(band, closed=False), OUTLINE, 4)
        for k in (-24, 0, 24):
            rv = _place([(k, 24)], at, deg, s, flip)[0]
            cv.fill(ellipse_path(rv[0], rv[1], 4 * s, 4 * s), look.get("rivet", "#f2c14e"), stroke=OUTLINE, sw=2.5)
        hl = _place([(-24, -32)], at, deg, s, flip)[0]
        cv.fill(ellipse_path(hl[0], hl[1], 9 * s, 5 * s), WHITE)
    elif kind in ("palm", "claw"):
        _open_hand(cv, look, at, deg, s, flip, kind == "claw")
    else:  # bare or wrapped fist
        body = _place(FIST, at, deg, s, flip)
        cv.cel(smooth(body, t=0.8), base, shade, off=(7 * s, 6 * s))
        for k in (-15, 0, 15):
            ln = _place([(k, -36), (k, -16)], at, deg, s, flip)
            cv.stroke(poly(ln, closed=False), OUTLINE, 3.5)
        thumb = _place(FIST_THUMB, at, deg, s, flip)
        cv.cel(smooth(thumb, t=0.8), base, shade, off=(3, 3))
        if look.get("wrap"):
            band = _place([(-30, 18), (0, 26), (30, 18), (28, 34), (-28, 34)], at, deg, s, flip)
            cv.fill(smooth(band, t=0.5), look["wrap"], stroke=OUTLINE, sw=4)


# An open hand pointing up: the palm, then four fingers fanned from its top and the thumb on +x.
PALM = [(-26, 22), (-30, -6), (-24, -26), (0, -30), (24, -26), (30, -4), (26, 22), (0, 30)]
FINGERS = [(-21, -24, -14), (-7, -28, -4), (8, -28, 5), (21, -23, 15)]   # base x, base y, splay in degrees


def _open_hand(cv, look, at, deg, s, flip, claw):
    """Fingers spread: a palm pushing out (Lisa's poisoned touch) or a claw with bent, pointed tips."""
    base, shade = look["base"], look["shade"]
    fl = 28 if not claw else 22
    for k, (bx, by, splay) in enumerate(FINGERS):
        length = fl * (0.86 if k in (0, 3) else 1.0)
        b = (bx, by)
        tip = (bx + math.sin(math.radians(splay)) * length, by - math.cos(math.radians(splay)) * length)
        if claw:
            # the last joint bends in toward the palm and ends in a point
            hook = (tip[0] + (tip[0] - bx) * 0.2, tip[1] + 9)
            q = _place([b, tip, hook], at, deg, s, flip)
            cv.stroke(smooth(q, closed=False, t=0.5), OUTLINE, 17 * s)
            cv.stroke(smooth(q, closed=False, t=0.5), base, 9 * s)
        else:
            d = capsule(*_place([b, tip], at, deg, s, flip), 7.5 * s, 6.5 * s)
            cv.cel(d, base, shade, off=(3, 3), sw=4)
    thumb = [(22, 14), (42, -4), (46, -16), (36, -18), (22, -4)]
    cv.cel(smooth(_place(thumb, at, deg, s, flip), t=0.7), base, shade, off=(3, 3), sw=4)
    cv.cel(smooth(_place(PALM, at, deg, s, flip), t=0.8), base, shade, off=(6 * s, 5 * s))
    crease = _place([(-16, 4), (0, 10), (14, 2)], at, deg, s, flip)
    cv.stroke(smooth(crease, closed=False), shade, 3)


def _front_palm(cv, look, at, s, flip, claw=False):
    """An open palm pushed straight at the player, fingers spread; as a claw the fingers hook toward
    the player and show their pointed nails."""
    base, shade = look["base"], look["shade"]
    s *= 0.8   # an open hand spreads wider than a fist; keep it the size of one
    for k, (bx, by, splay) in enumerate(((-26, -26, -26), (-10, -34, -9), (8, -34, 9), (24, -26, 26))):
        length = (46 if k in (1, 2) else 38) * (0.8 if claw else 1.0)
        tip = (bx + math.sin(math.radians(splay)) * length, by - math.cos(math.radians(splay)) * length)
        d = capsule(*_place([(bx, by), tip], at, 0, s, flip), 10 * s, 9 * s)
        cv.cel(d, base, shade, off=(3, 3), sw=4.5)
        if claw:
            # the bent last joint seen end-on, and a nail curving out of it
            u = norm(sub(tip, (bx, by)))
            nail = [add(tip, mul(perp(u), 8)), add(tip, mul(u, 22)), sub(tip, mul(perp(u), 8))]
            cv.fill(smooth(_place(nail, at, 0, s, flip), t=0.3), look.get("nail", OUTLINE), stroke=OUTLINE, sw=3)
            cv.stroke(smooth(_place([add(tip, mul(perp(u), -7)), add(tip, mul(u, -10)), add(tip, mul(perp(u), 7))],
                                    at, 0, s, flip), closed=False), shade, 3)
    thumb = [(30, 8), (58, -10), (66, -2), (46, 26), (28, 28)]
    cv.cel(smooth(_place(thumb, at, 0, s, flip), t=0.7), base, shade, off=(3, 3), sw=4.5)
    palm = [(-36, 30), (-40, -4), (-32, -30), (0, -38), (32, -30), (38, 0), (32, 32), (0, 42)]
    cv.cel(smooth(_place(palm, at, 0, s, flip), t=0.8), base, shade, off=(7 * s, 6 * s))
    for line in ([(-24, 0), (0, 8), (22, -2)], [(-18, 18), (6, 22)]):
        cv.stroke(smooth(_place(line, at, 0, s, flip), closed=False), shade, 3.5)


def _front_hand(cv, look, at, s, flip):
    base, shade = look["base"], look["shade"]
    kind = look["kind"]
    if kind in ("palm", "claw"):
        _front_palm(cv, look, at, s, flip, kind == "claw")
        return
    if kind == "glove":
        cuff = _place([(-34, 30), (34, 30), (38, 64), (-38, 64)], at, 0, s, flip)
        cv.cel(smooth(cuff, t=0.4), look.get("cuff", base), look.get("cuff_sh", shade), off=(4, 4))
        cv.cel(smooth(_place(GLOVE_FRONT, at, 0, s, flip)), base, shade, off=(9 * s, 8 * s))
        cv.cel(smooth(_place(GLOVE_FRONT_THUMB, at, 0, s, flip)), base, shade, off=(4, 4))
        cv.stroke(smooth(_place([(-42, 8), (-8, 22), (12, 20)], at, 0, s, flip), closed=False), OUTLINE, 4)
        hl = _place([(-22, -26)], at, 0, s, flip)[0]
        cv.fill(ellipse_path(hl[0], hl[1], 10 * s, 6 * s), WHITE)
        return
    metal = kind == "gauntlet"
    body = _place(FIST_FRONT, at, 0, s * (1.12 if metal else 1.0), flip)
    cv.cel(smooth(body, t=0.8), base, shade, off=(8 * s, 7 * s))
    for k in (-20, 0, 20):
        ln = _place([(k, -36), (k, 4)], at, 0, s, flip)
        cv.stroke(poly(ln, closed=False), OUTLINE, 4)
    if not metal:
        thumb = _place(FIST_FRONT_THUMB, at, 0, s, flip)
        cv.cel(smooth(thumb, t=0.8), base, shade, off=(3, 3))
    else:
        band = _place([(-46, 16), (0, 24), (46, 16)], at, 0, s * 1.12, flip)
        cv.stroke(smooth(band, closed=False), OUTLINE, 4)
    if metal:
        for k in (-30, -10, 10, 30):
            rv = _place([(k, -20)], at, 0, s, flip)[0]
            cv.fill(ellipse_path(rv[0], rv[1], 4 * s, 4 * s), look.get("rivet", "#f2c14e"), stroke=OUTLINE, sw=2.5)
        hl = _place([(-26, -24)], at, 0, s, flip)[0]
        cv.fill(ellipse_path(hl[0], hl[1], 9 * s, 5 * s), WHITE)
    if look.get("wrap"):
        band = _place([(-38, 30), (38, 30), (36, 46), (-36, 46)], at, 0, s, flip)
        cv.fill(smooth(band, t=0.4), look["wrap"], stroke=OUTLINE, sw=4)


# ---------------------------------------------------------------- arms

def limb(cv, p0, p1, r0, r1, colors, off=(6, 5), bend=0.0):
    d = bent_capsule(p0, p1, r0, r1, bend) if bend else capsule(p0, p1, r0, r1)
    cv.cel(d, colors[0], colors[1], off=off)


def arm(cv, ch, side, pose, lean=0.0, glow=None, weapon=None):
    """One arm in the named pose; `weapon(cv, hand_at, direction, side, behind)` draws what it holds."""
    sh, el, hd, facing, s = arm_points(pose, side, lean, ch)
    hlook = ch.get("hand_" + side, ch["hand"])
    up = ch["upper"]
    fo = ch["fore"]
    r_up = ch.get("arm_r", 25)
    if facing == "front":
        # Foreshortened punch at the player: the arm hides behind a big fist.
        limb(cv, sh, lerp(sh, hd, 0.7), r_up + 2, r_up + 8, up)
        if ch.get("shoulder_cap"):
            ch["shoulder_cap"](cv, ch, side, lean)
        if weapon:
            weapon(cv, hd, (0, -1), side, True, facing)
        if ch.get("cuff_shape"):
            ch["cuff_shape"](cv, ch, hd, (0, -1), side, facing, s)
        if ch.get("hand_aura"):
            from fx import glow_blob
            glow_blob(cv, hd[0], hd[1], 110, color=ch["hand_aura"], alpha=0.8)
        hand(cv, hlook, hd, (0, -1), side, "front", s * ch.get("hand_s", 1.0), glow)
        if weapon:
            weapon(cv, hd, (0, -1), side, False, facing)
        return hd
    # a boneless arm bows one way above the elbow and the other way below it, mirrored with the side
    wave = ch.get("arm_wave", 0.0) * (1 if side == "L" else -1)
    limb(cv, sh, el, r_up, r_up - 3, up, bend=wave)
    if ch.get("shoulder_cap"):
        ch["shoulder_cap"](cv, ch, side, lean)
    direction = sub(hd, el)
    wrist = sub(hd, mul(norm(direction), 30))
    limb(cv, el, wrist, r_up - 3, r_up - 6, fo, bend=-wave)
    if ch.get("cuff"):
        limb(cv, lerp(el, wrist, 0.72), wrist, r_up - 2, r_up - 3, ch["cuff"], off=(3, 3))
    if ch.get("cuff_shape"):
        ch["cuff_shape"](cv, ch, wrist, direction, side, facing, s)
    if weapon:
        weapon(cv, hd, direction, side, True, facing)
    if ch.get("hand_aura"):
        from fx import glow_blob
        glow_blob(cv, hd[0], hd[1], 70, color=ch["hand_aura"], alpha=0.75)
    hand(cv, hlook, hd, direction, side, "up", s * ch.get("hand_s", 1.0), glow)
    if weapon:
        weapon(cv, hd, direction, side, False, facing)
    return hd
