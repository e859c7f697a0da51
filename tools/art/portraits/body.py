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
