"""Shared upper bodies: neck base, shoulders, torso and arms in the three builds of the cast.

Coordinates are the local frame of svgkit (figure faces left). The builds share the neck and the
shoulder line so heads sit the same on every body.
"""
from svgkit import spline, ellipse_path, OUTLINE, WHITE

# Builds: torso outline, far arm, near arm, far hand point, near hand point.
BUILDS = {
    'f': {
        'torso': [(204, 398), (150, 420, 'c'), (118, 446), (114, 520), (126, 620), (132, 800, 'c'),
                  (330, 800, 'c'), (336, 620), (346, 520), (346, 446), (318, 420, 'c'), (264, 398)],
        'far_arm': [(136, 428), (96, 444), (78, 520), (70, 620), (76, 720, 'c'), (126, 720, 'c'),
                    (124, 620), (128, 530)],
        'near_arm': [(322, 428), (364, 444), (384, 520), (394, 620), (388, 720, 'c'), (340, 720, 'c'),
                     (340, 620), (336, 530)],
        'far_hand': (104, 738), 'near_hand': (366, 742),
    },
    'm': {
        'torso': [(200, 398), (140, 416, 'c'), (100, 440), (96, 520), (110, 620), (118, 800, 'c'),
                  (344, 800, 'c'), (350, 620), (364, 520), (366, 440), (326, 416, 'c'), (268, 398)],
        'far_arm': [(120, 426), (80, 442), (62, 520), (58, 620), (64, 730, 'c'), (110, 730, 'c'),
                    (110, 620), (112, 530)],
        'near_arm': [(336, 426), (380, 442), (402, 520), (408, 620), (402, 730, 'c'), (354, 730, 'c'),
                     (356, 620), (350, 530)],
        'far_hand': (86, 748), 'near_hand': (380, 752),
    },
}
# A small woman (Nicole): the same lines, narrower.
BUILDS['s'] = {
    'torso': [(206, 398), (160, 418, 'c'), (132, 444), (130, 520), (140, 620), (146, 800, 'c'),
              (318, 800, 'c'), (324, 620), (334, 520), (334, 444), (308, 418, 'c'), (262, 398)],
    'far_arm': [(146, 428), (114, 444), (100, 520), (96, 620), (102, 720, 'c'), (138, 720, 'c'),
                (138, 620), (140, 530)],
    'near_arm': [(314, 428), (348, 444), (366, 520), (372, 620), (368, 720, 'c'), (330, 720, 'c'),
                 (330, 620), (326, 530)],
    'far_hand': (120, 736), 'near_hand': (350, 740),
}


def torso(pic, build, colour, shade, k=16):
    return pic.form(spline(BUILDS[build]['torso']), colour, shade, k=k)


def arm(pic, build, side, colour, shade, k=10, pts=None):
    return pic.form(spline(pts or BUILDS[build][side + '_arm']), colour, shade, k=k)


def hand(pic, at, skin, skin_sh, r=26):
    x, y = at
    d = spline([(x - r, y - 18), (x + r, y - 18), (x + r + 2, y + 10), (x + r * 0.4, y + r + 8),
                (x - r * 0.5, y + r + 6), (x - r - 2, y + 8)])
    pic.form(d, skin, skin_sh, k=6)
    pic.line(spline([(x - r * 0.5, y + 4), (x + r * 0.5, y + 6)], closed=False), sw=3)


def glove(pic, at, base, shade, cuff, cuff_sh, r=58, raised=False):
    """A boxing glove seen from the front: cuff on top for a hanging arm, below for a raised fist."""
    x, y0 = at
    v = -1 if raised else 1
    Y = lambda f: y0 + v * r * f
    cd = spline([(x - r * 0.62, Y(-1.18)), (x + r * 0.62, Y(-1.18)), (x + r * 0.7, Y(-0.62), 'c'),
                 (x - r * 0.7, Y(-0.62), 'c')])
    gd = spline([(x - r * 0.7, Y(-0.8)), (x, Y(-1.0)), (x + r * 0.75, Y(-0.78)), (x + r, Y(-0.1)),
                 (x + r * 0.86, Y(0.62)), (x + r * 0.1, Y(0.98)), (x - r * 0.7, Y(0.78)), (x - r * 1.02, Y(0.05))])
    pic.form(gd, base, shade, k=r * 0.26)
    td = spline([(x - r * 0.98, Y(-0.2)), (x - r * 0.62, Y(-0.35)), (x - r * 0.36, Y(0.15)),
                 (x - r * 0.6, Y(0.42)), (x - r * 0.98, Y(0.3))])
    pic.form(td, base, shade, k=r * 0.12, sw=5)
    pic.line(spline([(x - r * 0.25, Y(-0.55)), (x + r * 0.15, Y(-0.62)), (x + r * 0.55, Y(-0.5))],
                    closed=False), sw=3.5)
    pic.form(cd, cuff, cuff_sh, k=r * 0.14, sw=5)
    # The highlight, always towards the light.
    hy = y0 - r * (0.55 if not raised else 0.35)
    pic.fill(ellipse_path(x - r * 0.42 * pic.m, hy, r * 0.14, r * 0.09), WHITE, stroke=False)


NECKLINES = {
    'round': [(258, 414), (234, 424), (210, 414)],
    'v': [(252, 430), (234, 474, 'c'), (216, 430)],
    'deep_v': [(256, 440), (234, 500, 'c'), (212, 440)],
    'square': [(262, 436, 'c'), (206, 436, 'c')],
    'high': [(270, 372, 'c'), (198, 372, 'c')],
    'none': [],
}


def garment(pic, build, base, shade, neck='round', k=16, pts=None):
    """The torso dressed: the build's outline with a neckline; returns the clip id for trims."""
    t = list(pts or BUILDS[build]['torso'])
    return pic.form(spline(t + NECKLINES[neck]), base, shade, k=k)


def sleeve(pic, build, side, base, shade, k=10):
    """A long sleeve: the arm's outline in cloth."""
    return pic.form(spline(BUILDS[build][side + '_arm']), base, shade, k=k)


def puff(pic, build, side, base, shade, k=8):
    """A short puffed sleeve over the shoulder."""
    if side == 'far':
        x0, x1 = BUILDS[build]['far_arm'][1][0], BUILDS[build]['far_arm'][0][0]
        d = spline([(x1 + 6, 424), (x0 - 10, 440), (x0 - 14, 490), (x0 + 4, 520, 'c'), (x1 + 2, 512, 'c'), (x1 + 10, 470)])
    else:
        x0, x1 = BUILDS[build]['near_arm'][1][0], BUILDS[build]['near_arm'][0][0]
        d = spline([(x1 - 6, 424), (x0 + 10, 440), (x0 + 14, 490), (x0 - 4, 520, 'c'), (x1 - 2, 512, 'c'), (x1 - 10, 470)])
    return pic.form(d, base, shade, k=k)


# --------------------------------------------------------------------------------------------------
# Posed arms. An arm is two tapered limbs (shoulder to elbow, elbow to wrist) drawn as separate
# cel-shaded shapes: the forearm's outline crossing the upper arm reads as the elbow. Poses are written
# for the far arm of the woman's build and mirrored about the body's centre line for the near arm;
# the wider and narrower builds stretch them sideways, so one table serves the whole cast.
import math

CENTRE_X = 232
SHOULDER = {'f': 104, 'm': 88, 's': 122}   # far shoulder joint x; the near one mirrors it
SHOULDER_Y = 470
ARM_W = {'f': (50, 44, 36), 'm': (56, 50, 42), 's': (44, 38, 32)}

# pose -> (elbow, wrist, hand point, hand angle in degrees: 0 = fingers down, 180 = fingers up)
POSES = {
    'hang':    ((92, 596), (100, 706), (104, 738), 0),
    'hip':     ((42, 590), (112, 650), (128, 650), -70),
    'chest':   ((110, 650), (186, 574), (210, 552), -130),
    'folded':  ((98, 630), (176, 684), (212, 684), -100),
    'cross_under': ((92, 600), (336, 572), (346, 572), -95),
    'cross_over':  ((92, 626), (300, 598), (318, 590), -100),
    'guard':   ((70, 646), (150, 566), (174, 526), 180),
    'pipe':    ((76, 640), (112, 530), (120, 506), 170),
    'shoulder': ((58, 610), (98, 526), (108, 492), 170),
    'shield':  ((80, 620), (134, 688), (150, 690), -80),
    'salute':  ((58, 640), (128, 632), (138, 626), -120),
    'hug':     ((98, 640), (138, 670), (148, 660), -100),
    'clutch':  ((130, 610), (256, 520), (314, 468), -125),
    'hilt':    ((60, 600), (120, 618), (134, 610), -60),
    'up':      ((54, 580), (78, 486), (82, 452), 170),
    'wave':    ((56, 560), (70, 430), (74, 394), 165),
    'out':     ((84, 612), (56, 548), (46, 520), 150),
    'chin':    ((128, 610), (184, 452), (196, 404), 175),
    'mouth':   ((120, 600), (170, 440), (192, 372), 160),
    'fist_up': ((58, 580), (86, 470), (88, 444), 180),
    'hold_up': ((66, 620), (96, 560), (100, 548), 180),
}


def _stretch(pt, build, side):
    """A point of the pose table moved to the build and to the side."""
    k = (CENTRE_X - SHOULDER[build]) / (CENTRE_X - SHOULDER['f'])
    x = CENTRE_X + (pt[0] - CENTRE_X) * k
    if side == 'near':
        x = 2 * CENTRE_X - x
    return (x, pt[1])


def pose_points(build, side, pose):
    e, w, hnd, ang = POSES[pose]
    sh = (SHOULDER[build], SHOULDER_Y)
    return (_stretch(sh, build, side), _stretch(e, build, side), _stretch(w, build, side),
            _stretch(hnd, build, side), ang if side == 'far' else -ang)


def limb_d(a, b, wa, wb):
    """Outline of a tapered limb from a to b with round ends."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1.0
    ux, uy = dx / L, dy / L
    nx, ny = -uy, ux
    ra, rb = wa / 2, wb / 2
    m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    rm = (ra + rb) / 2

    def P(c, r_n, r_u):
        return (c[0] + nx * r_n + ux * r_u, c[1] + ny * r_n + uy * r_u)
    return spline([P(a, ra, 0), P(m, rm * 1.04, 0), P(b, rb, 0), P(b, rb * 0.7, rb * 0.7), P(b, 0, rb),
                   P(b, -rb * 0.7, rb * 0.7), P(b, -rb, 0), P(m, -rm * 1.04, 0), P(a, -ra, 0),
                   P(a, -ra * 0.7, -ra * 0.7), P(a, 0, -ra), P(a, ra * 0.7, -ra * 0.7)])


def limb(pic, a, b, wa, wb, colour, shade, k=8):
    return pic.form(limb_d(a, b, wa, wb), colour, shade, k=k)


def posed_arm(pic, build, side, pose, upper, lower=None, widths=None, upper_only=False, lower_only=False):
    """Draws the arm of a pose (upper arm in the colours upper, forearm in lower) and returns
    (hand point, hand angle) so the caller can put a hand, a glove or a prop there."""
    s, e, w, hnd, ang = pose_points(build, side, pose)
    w0, w1, w2 = widths or ARM_W[build]
    if not lower_only:
        limb(pic, s, e, w0, w1, *upper, k=9)
    if not upper_only:
        limb(pic, e, w, w1, w2, *(lower or upper), k=7)
    return hnd, ang


def _rot(pts, at, ang, flip):
    """Hand-local points (fingers along +y, thumb on +x) turned by ang degrees and placed at 'at'."""
    a = math.radians(ang)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for p in pts:
        x, y = p[0] * flip, p[1]
        out.append((at[0] + x * ca - y * sa, at[1] + x * sa + y * ca) + tuple(p[2:]))
    return out


def open_hand(pic, at, ang, skin, skin_sh, r=24, flip=1, spread=1.0):
    """An open hand, palm towards the viewer: four fingers, a thumb. ang turns the fingers (0 points them
    down, 180 up); flip=-1 puts the thumb on the other side."""
    fingers = []
    for i, (fx, ln) in enumerate(((-0.62, 1.0), (-0.2, 1.16), (0.22, 1.1), (0.6, 0.9))):
        fx *= 1.0 + 0.25 * (spread - 1.0)
        tilt = (fx * 0.35) * spread
        base = (fx * r, r * 0.5)
        tip = (fx * r + tilt * r * ln, r * 0.5 + r * ln)
        fingers.append((base, tip))
    for base, tip in fingers:
        d = limb_d(_rot([base], at, ang, flip)[0], _rot([tip], at, ang, flip)[0], r * 0.42, r * 0.38)
        pic.form(d, skin, skin_sh, k=3, sw=5)
    palm = [(-r * 0.86, -r * 0.7), (r * 0.82, -r * 0.72), (r * 0.92, r * 0.1), (r * 0.8, r * 0.72),
            (0, r * 0.86), (-r * 0.84, r * 0.7), (-r * 0.96, 0)]
    pic.form(spline(_rot(palm, at, ang, flip)), skin, skin_sh, k=5, sw=5)
    t0, t1 = _rot([(r * 0.7, -r * 0.2)], at, ang, flip)[0], _rot([(r * 1.45, r * 0.45)], at, ang, flip)[0]
    pic.form(limb_d(t0, t1, r * 0.5, r * 0.4), skin, skin_sh, k=3, sw=5)
    pic.line(spline(_rot([(-r * 0.3, r * 0.05), (r * 0.1, r * 0.3), (r * 0.36, r * 0.12)], at, ang, flip),
                    closed=False), sw=2.5)


def fist(pic, at, ang, skin, skin_sh, r=24, flip=1):
    """A closed hand seen from the back: a rounded block, knuckle lines and the tucked thumb."""
    body_pts = [(-r * 0.9, -r * 0.7), (r * 0.86, -r * 0.74), (r * 1.0, r * 0.2), (r * 0.8, r * 0.84),
                (-r * 0.1, r * 1.0), (-r * 0.86, r * 0.8), (-r * 1.04, r * 0.05)]
    pic.form(spline(_rot(body_pts, at, ang, flip)), skin, skin_sh, k=5, sw=5.5)
    for fx in (-0.45, 0.02, 0.46):
        a, b = _rot([(fx * r, r * 0.5), (fx * r, r * 0.95)], at, ang, flip)
        pic.line(spline([a, b], closed=False), sw=2.5)
    pic.line(spline(_rot([(r * 0.9, -r * 0.2), (r * 0.35, r * 0.2), (-r * 0.2, r * 0.3)], at, ang, flip),
                    closed=False), sw=3)


def thumb_in(side, ang):
    """The flip that puts the thumb of a hand towards the body's centre (palm or back to the viewer)."""
    c = math.cos(math.radians(ang))
    s = 1 if c >= -1e-6 else -1
    return s if side == 'far' else -s


def arm_and_hand(pic, build, side, pose, upper, skin, skin_sh, lower=None, hand='fist', r=24, widths=None,
                 palm_out=True):
    """A posed arm ending in a hand: 'fist', 'open' (palm to the viewer), 'spread' or None (the caller
    draws it). Returns the hand point and angle."""
    at, ang = posed_arm(pic, build, side, pose, upper, lower, widths)
    draw_hand(pic, side, at, ang, hand, skin, skin_sh, r, palm_out)
    return at, ang


def draw_hand(pic, side, at, ang, hand, skin, skin_sh, r=24, palm_out=True):
    flip = thumb_in(side, ang) * (1 if palm_out else -1)
    if hand == 'fist':
        fist(pic, at, ang, skin, skin_sh, r, flip)
    elif hand == 'open':
        open_hand(pic, at, ang, skin, skin_sh, r, flip)
    elif hand == 'spread':
        open_hand(pic, at, ang, skin, skin_sh, r, flip, spread=1.6)


def crossed_arms(pic, build, upper, lower=None, hand=None, skin=None, widths=None):
    """Arms folded across the chest, the far forearm on top. The near hand is tucked under the far
    arm; hand(at, ang) draws the far one (a glove, say), else a fist in skin is drawn."""
    posed_arm(pic, build, 'near', 'cross_under', upper, lower, widths)
    s, e, w, hnd, ang = pose_points(build, 'far', 'cross_over')
    w0, w1, w2 = widths or ARM_W[build]
    limb(pic, s, e, w0, w1, *upper, k=9)
    limb(pic, e, w, w1, w2, *(lower or upper), k=7)
    if hand:
        hand(hnd, ang)
    else:
        fist(pic, hnd, ang, skin[0], skin[1], 24, thumb_in('far', ang))
