"""The shared head: face outline, ear, neck, eyes, brows, nose and mouths, drawn facing left.

Every character's head is built here, so that eyes, face size and neck sit at the same place in every
portrait; a character changes colours, the face type and the expression only.
"""
from svgkit import OUTLINE, WHITE, spline, ellipse_path, shift

# Skin tones: base, shade.
SKIN_LIGHT = ('#ffd9c2', '#f0b49a')
SKIN_TAN = ('#e8b48f', '#c98e6c')
MOUTH = '#8a2f45'
TONGUE = '#e86a7a'
BLUSH = '#ff8f8f'
TEAR = '#aee3ff'

# Where the head sits (the far eye is on the left, the near eye and the ear on the right).
EYE_Y = 268
FAR_EYE_X = 184
NEAR_EYE_X = 266


def face_points(kind='f'):
    if kind == 'm':   # a man: longer, squarer jaw
        return [(150, 170), (140, 235), (142, 292), (154, 330), (182, 360), (212, 370),
                (246, 364), (282, 342), (308, 308), (322, 262), (324, 210), (306, 160), (232, 134)]
    if kind == 'old':
        return [(150, 170), (140, 235), (142, 292), (156, 332), (184, 358), (212, 366),
                (246, 360), (280, 338), (306, 306), (320, 262), (322, 210), (306, 160), (232, 134)]
    if kind == 'child':
        return [(150, 175), (140, 240), (144, 292), (160, 326), (186, 346), (210, 352),
                (240, 348), (276, 330), (304, 300), (320, 262), (322, 214), (306, 164), (232, 138)]
    return [(150, 172), (140, 238), (144, 292), (160, 326), (186, 348), (208, 358),
            (238, 352), (274, 332), (302, 302), (318, 264), (322, 214), (306, 164), (232, 138)]


def chin(kind='f'):
    return {'m': (212, 370), 'old': (212, 366), 'child': (210, 352)}.get(kind, (208, 358))


class Head:
    """Draws one head into a Pic. Call neck() before the body's collar is drawn if the collar covers
    the neck, else after; then face(), features, and the front hair cast shadows onto self.face_clip."""

    def __init__(self, pic, skin=SKIN_LIGHT, kind='f', eye=('#3f9e5a', '#2b7040'), brow='#8a4a30',
                 lashes=True, skin_outline=OUTLINE):
        self.p = pic
        self.skin, self.skin_sh = skin
        self.kind = kind
        self.eye, self.eye_sh = eye
        self.brow = brow
        self.lashes = lashes
        self.face_d = spline(face_points(kind))
        self.face_clip = None
        self.neck_clip = None

    # --- construction -------------------------------------------------------------------------
    def neck(self, bottom=430, width=1.0):
        l, r = 232 - 30 * width, 232 + 34 * width
        d = spline([(l + 4, 320, 'c'), (l, 380), (l - 6, bottom, 'c'), (r + 8, bottom, 'c'),
                    (r, 380), (r - 2, 320, 'c')])
        self.neck_clip = self.p.flat(d, self.skin)
        # The head casts a hard shadow down the neck.
        self.p.shadow(self.face_d, self.neck_clip, self.skin_sh, dx=8, dy=22)

    def ear(self):
        d = spline([(312, 250), (332, 240), (342, 262), (334, 292), (314, 304)])
        self.p.form(d, self.skin, self.skin_sh, k=5)
        self.p.line(spline([(326, 256), (332, 270), (324, 286)], closed=False), sw=3)

    def face(self, ear=True):
        if ear:
            self.ear()
        self.face_clip = self.p.form(self.face_d, self.skin, self.skin_sh, k=9)

    # --- features --------------------------------------------------------------------------------
    def eye1(self, cx, cy, w, h, s, open_=1.0, tilt=0.0, look=(-5, 0), iris=1.0, glow=None,
             lower=1.0, pupil=True):
        p = self.p
        O = (cx + s * w * 0.52, cy - h * 0.08)
        T = (cx - s * w * 0.02, cy - h * 0.52 * open_)
        I = (cx - s * w * 0.5, cy - h * 0.06)
        B = (cx - s * w * 0.02, cy + h * 0.5 * lower)

        def tilt_y(q, amount):
            return (q[0], q[1] + amount * ((cx - q[0]) * s) / (w / 2))
        O, T, I = tilt_y(O, tilt), tilt_y(T, tilt * 0.6), tilt_y(I, tilt)
        if open_ < 0.75:
            T = (T[0], max(T[1], min(O[1], I[1]) - 2))
        sclera = spline([I, T, O, (cx + s * w * 0.42, cy + h * 0.28 * lower), B,
                         (cx - s * w * 0.38, cy + h * 0.3 * lower)])
        sc = p.flat(sclera, WHITE, stroke=False)
        icx, icy = cx + look[0], cy + h * 0.04 + look[1]
        rx, ry = w * 0.37 * iris, h * 0.45 * iris
        iris_d = ellipse_path(icx, icy, rx, ry)
        base, shade = (glow if glow else (self.eye, self.eye_sh))
        p.inside(sc, iris_d, shade)
        p.inside(sc, ellipse_path(icx, icy + ry * 0.5, rx * 0.92, ry * 0.8), base)
        if pupil:
            p.inside(sc, ellipse_path(icx, icy + ry * 0.08, rx * 0.46, ry * 0.52), OUTLINE)
        # Lid shadow across the top of the eye.
        mv = lambda q, dy: (q[0], q[1] + dy)
        p.inside(sc, spline([mv(I, -30), mv(O, -30), mv(O, 6), (T[0], T[1] + 10), mv(I, 6)]), shade, opacity=0.55)
        lx = -rx * 0.38 * p.m
        p.inside(sc, ellipse_path(icx + lx, icy - ry * 0.32, rx * 0.36, ry * 0.3), WHITE)
        p.inside(sc, ellipse_path(icx - lx * 0.9, icy + ry * 0.42, rx * 0.14, ry * 0.12), WHITE)
        # Upper lash line, heavier at the outer corner.
        # The lid line thickens from the inner corner to the outer one.
        q = lambda a, b, t: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        I2 = q(I, T, 0.35)
        I2 = (I2[0], I2[1] - h * 0.06 * open_)
        p.line(spline([I, I2, T], closed=False), sw=4)
        p.line(spline([I2, T, O], closed=False), sw=8 if self.lashes else 6)
        if self.lashes:
            F = (O[0] + s * w * 0.1, O[1] - h * 0.07)
            p.fill(spline([(O[0] - s * w * 0.16, O[1] - h * 0.02, 'c'), F + ('c',), (O[0] + s * 2, O[1] + h * 0.08, 'c')]),
                   OUTLINE, sw=2)
        # Lower lid, a short stroke under the outer half.
        p.line(spline([(cx + s * w * 0.08, cy + h * 0.5 * lower + 1), (cx + s * w * 0.36, cy + h * 0.34 * lower)],
                      closed=False), sw=3)

    def closed_eye(self, cx, cy, w, s, happy=True):
        if happy:   # an upward arc: smiling, laughing
            d = spline([(cx - s * w * 0.48, cy + 8), (cx, cy - 10), (cx + s * w * 0.48, cy + 6)], closed=False)
        else:       # a downward arc: eyes shut, at peace or in pain
            d = spline([(cx - s * w * 0.48, cy + 2), (cx, cy + 14), (cx + s * w * 0.5, cy + 2)], closed=False)
        self.p.line(d, sw=6)
        if self.lashes and not happy:
            self.p.line(spline([(cx + s * w * 0.45, cy + 4), (cx + s * w * 0.62, cy - 2)], closed=False), sw=4)

    def wince(self, cx=FAR_EYE_X, cy=EYE_Y, w=44, s=-1):
        """An eye squeezed shut in pain: a chevron pointing at the nose, with a crease below."""
        self.p.line(spline([(cx + s * w * 0.5, cy - 14), (cx - s * w * 0.4, cy + 2, 'c'), (cx + s * w * 0.5, cy + 12)],
                           closed=False), sw=6)
        self.p.line(spline([(cx - s * w * 0.1, cy + 22), (cx + s * w * 0.35, cy + 26)], closed=False), sw=2.5)

    def eyes(self, open_=1.0, tilt=0.0, look=(-5, 0), iris=1.0, glow=None, lower=1.0, closed=None,
             size=1.0, pupil=True, y=EYE_Y):
        wf, hf = 44 * size, 58 * size
        wn, hn = 52 * size, 62 * size
        if self.kind in ('m', 'old'):
            hf, hn = hf * 0.78, hn * 0.78
        if closed:
            self.closed_eye(FAR_EYE_X, y, wf, -1, happy=(closed == 'happy'))
            self.closed_eye(NEAR_EYE_X, y, wn, +1, happy=(closed == 'happy'))
            return
        self.eye1(FAR_EYE_X, y, wf, hf, -1, open_, tilt, look, iris, glow, lower, pupil)
        self.eye1(NEAR_EYE_X, y, wn, hn, +1, open_, tilt, look, iris, glow, lower, pupil)

    def brows(self, raise_=0.0, tilt=0.0, arch=5.0, thick=6.5, colour=None, y=EYE_Y - 42, size=1.0):
        """tilt > 0 lowers the inner ends (anger), tilt < 0 raises them (worry, sorrow)."""
        col = colour or OUTLINE
        for cx, w, s in ((FAR_EYE_X - 2, 44 * size, -1), (NEAR_EYE_X + 2, 52 * size, +1)):
            yy = y - raise_
            inner = (cx - s * w * 0.42, yy + 2 + tilt)
            peak = (cx - s * w * 0.02, yy - arch - 2 - tilt * 0.25)
            outer = (cx + s * w * 0.55, yy + 8 - tilt * 0.4)
            self.p.line(spline([inner, peak, outer], closed=False), sw=thick, colour=col)

    def nose(self, x=206, y=304):
        self.p.fill(spline([(x + 2, y - 12), (x - 6, y + 2, 'c'), (x + 6, y + 3, 'c')]), self.skin_sh, stroke=False)
        self.p.line(spline([(x - 5, y + 1), (x + 4, y + 3)], closed=False), sw=3)

    def mouth(self, kind='smile', x=212, y=330, w=1.0):
        p = self.p
        L = lambda pts, sw=4: p.line(spline(pts, closed=False), sw=sw)
        if kind == 'smile':
            L([(x - 17 * w, y - 4), (x - 2, y + 5), (x + 15 * w, y - 5)])
        elif kind == 'soft':
            L([(x - 10 * w, y - 1), (x, y + 3), (x + 10 * w, y - 2)])
        elif kind == 'flat':
            L([(x - 12 * w, y + 1), (x + 12 * w, y - 1)])
        elif kind == 'frown':
            L([(x - 13 * w, y + 5), (x, y - 2), (x + 13 * w, y + 4)])
        elif kind == 'smirk':
            L([(x - 14 * w, y + 2), (x, y + 3), (x + 16 * w, y - 7)])
        elif kind == 'wobble':
            L([(x - 16 * w, y + 4), (x - 8 * w, y - 1), (x, y + 3), (x + 8 * w, y - 1), (x + 16 * w, y + 4)], sw=3.5)
        elif kind in ('open', 'talk', 'laugh'):
            deep = {'open': 16, 'talk': 12, 'laugh': 22}[kind]
            d = spline([(x - 18 * w, y - 4, 'c'), (x, y - 1), (x + 17 * w, y - 5, 'c'),
                        (x + 6 * w, y + deep - 2), (x - 4 * w, y + deep)])
            clip = p.flat(d, MOUTH, sw=4)
            p.inside(clip, ellipse_path(x - 2, y + deep + 2, 14 * w, 9), TONGUE)
            if kind == 'laugh':
                p.inside(clip, spline([(x - 18 * w, y - 8), (x + 18 * w, y - 8), (x + 16 * w, y + 2), (x - 16 * w, y + 2)]), WHITE)
                p.line(d, sw=4)
        elif kind == 'o':
            d = ellipse_path(x, y + 4, 7 * w, 9)
            clip = p.flat(d, MOUTH, sw=4)
        elif kind == 'gasp':
            d = spline([(x - 10 * w, y - 2), (x, y - 5), (x + 10 * w, y - 2), (x + 8 * w, y + 14), (x - 8 * w, y + 14)])
            clip = p.flat(d, MOUTH, sw=4)
            p.inside(clip, ellipse_path(x, y + 16, 10 * w, 6), TONGUE)
        elif kind == 'grit':
            d = spline([(x - 20 * w, y - 3, 'c'), (x + 18 * w, y - 5, 'c'), (x + 16 * w, y + 10, 'c'), (x - 18 * w, y + 11, 'c')])
            clip = p.flat(d, WHITE, sw=4)
            p.line(spline([(x - 19 * w, y + 4), (x + 17 * w, y + 2)], closed=False), sw=3)
            for tx in (-8, 4):
                p.line(spline([(x + tx * w, y - 3), (x + tx * w, y + 10)], closed=False), sw=2.5)
        elif kind == 'grin':     # a wide toothy grin
            d = spline([(x - 30 * w, y - 10, 'c'), (x, y - 2), (x + 28 * w, y - 12, 'c'), (x + 8 * w, y + 16), (x - 10 * w, y + 16)])
            clip = p.flat(d, MOUTH, sw=4)
            p.inside(clip, spline([(x - 32 * w, y - 14), (x + 30 * w, y - 16), (x + 24 * w, y + 1), (x - 26 * w, y + 2)]), WHITE)
            p.inside(clip, ellipse_path(x - 2, y + 18, 14 * w, 7), TONGUE)
            p.line(d, sw=4)
        elif kind == 'shout':
            d = spline([(x - 22 * w, y - 6, 'c'), (x + 20 * w, y - 8, 'c'), (x + 12 * w, y + 22), (x - 14 * w, y + 22)])
            clip = p.flat(d, MOUTH, sw=4)
            p.inside(clip, spline([(x - 24 * w, y - 10), (x + 22 * w, y - 12), (x + 20 * w, y - 1), (x - 22 * w, y)]), WHITE)
            p.inside(clip, ellipse_path(x, y + 24, 14 * w, 8), TONGUE)
            p.line(d, sw=4)
        elif kind == 'snarl':    # shouting through clenched teeth
            d = spline([(x - 24 * w, y + 2, 'c'), (x, y - 10), (x + 22 * w, y, 'c'), (x + 18 * w, y + 16, 'c'),
                        (x, y + 22), (x - 20 * w, y + 18, 'c')])
            clip = p.flat(d, MOUTH, sw=4)
            p.inside(clip, spline([(x - 30 * w, y - 14), (x + 28 * w, y - 16), (x + 26 * w, y + 1), (x - 28 * w, y + 2)]), WHITE)
            p.inside(clip, spline([(x - 30 * w, y + 14), (x + 28 * w, y + 13), (x + 26 * w, y + 28), (x - 28 * w, y + 28)]), WHITE)
            for tx in (-12, 0, 12):
                p.line(spline([(x + tx * w, y - 8), (x + tx * w, y + 1)], closed=False), sw=2.5)
            p.line(d, sw=4)
        elif kind == 'grimace':  # teeth clenched in pain, the corners pulled down, one side higher
            d = spline([(x - 22 * w, y + 8, 'c'), (x - 8 * w, y - 1), (x + 10 * w, y - 3), (x + 22 * w, y + 4, 'c'),
                        (x + 16 * w, y + 15), (x - 2, y + 13), (x - 18 * w, y + 17)])
            clip = p.flat(d, WHITE, sw=4)
            p.line(spline([(x - 20 * w, y + 9), (x - 4, y + 6), (x + 20 * w, y + 6)], closed=False), sw=3)
            for tx in (-9, 1, 11):
                p.line(spline([(x + tx * w, y), (x + tx * w, y + 14)], closed=False), sw=2.5)
            # Creases at the corners, where the grimace pulls.
            p.line(spline([(x - 27 * w, y + 4), (x - 25 * w, y + 14)], closed=False), sw=3)
            p.line(spline([(x + 27 * w, y), (x + 26 * w, y + 10)], closed=False), sw=3)
        elif kind == 'sad_open':
            d = spline([(x - 14 * w, y + 4, 'c'), (x, y - 4), (x + 14 * w, y + 3, 'c'), (x + 6, y + 12), (x - 6, y + 12)])
            clip = p.flat(d, MOUTH, sw=4)
            p.inside(clip, ellipse_path(x, y + 13, 9 * w, 5), TONGUE)

    # --- extras ----------------------------------------------------------------------------------
    def blush(self, strong=False):
        op = 0.55 if strong else 0.38
        for cx, rx in ((172, 20), (276, 26)):
            self.p.inside(self.face_clip, ellipse_path(cx, 310, rx, 9), BLUSH, opacity=op)
            if strong:
                for i in (-1, 0, 1):
                    self.p.line(spline([(cx + i * 9 + 4, 303), (cx + i * 9 - 3, 316)], closed=False), sw=2.5,
                                colour='#e05a6a')

    def freckles(self):
        for x, y in ((166, 300), (176, 306), (158, 308), (270, 302), (282, 308), (262, 309), (290, 300)):
            self.p.fill(ellipse_path(x, y, 2.6, 2.2), '#c07a5a', stroke=False)

    def tear(self, x, y, size=1.0, stream=0):
        p = self.p
        if stream:
            p.fill(spline([(x - 5, y, 'c'), (x + 5, y, 'c'), (x + 7, y + stream), (x, y + stream + 8), (x - 6, y + stream)]),
                   TEAR, sw=3)
        s = size
        p.fill(spline([(x, y + stream - 4 * s, 'c'), (x + 8 * s, y + stream + 12 * s), (x, y + stream + 20 * s),
                       (x - 8 * s, y + stream + 12 * s)]), TEAR, sw=3)

    def sweat(self, x=322, y=214, size=1.0):
        s = size
        self.p.fill(spline([(x, y, 'c'), (x + 10 * s, y + 18 * s), (x, y + 28 * s), (x - 10 * s, y + 18 * s)]), TEAR, sw=3)

    def anger_mark(self, x=318, y=180, colour='#e23b4e'):
        for dx, dy, a in ((-1, -1, 0), (1, -1, 1), (1, 1, 2), (-1, 1, 3)):
            cx, cy = x + dx * 9, y + dy * 9
            d = spline([(cx - dx * 2, cy + dy * 10), (cx + dx * 2, cy + dy * 2), (cx + dx * 10, cy - dy * 2)], closed=False)
            self.p.line(d, sw=4, colour=colour)

    def wrinkles(self):
        p = self.p
        p.line(spline([(236, 330), (242, 344)], closed=False), sw=3)
        p.line(spline([(300, 262), (306, 270)], closed=False), sw=2.5)
        p.line(spline([(298, 274), (305, 280)], closed=False), sw=2.5)
        p.line(spline([(158, 276), (153, 282)], closed=False), sw=2.5)


# Expressions shared by the whole cast: brows, eyes, mouth and small extras.
EXPR = {
    'calm': dict(brow=dict(), eyes=dict(), mouth='smile', extras=('blush',)),
    'neutral': dict(brow=dict(), eyes=dict(open_=0.92), mouth='soft', extras=()),
    'surprised': dict(brow=dict(raise_=14, tilt=-3, arch=8), eyes=dict(open_=1.12, iris=0.74, lower=1.05),
                      mouth='gasp', extras=('sweat',)),
    'angry': dict(brow=dict(raise_=-6, tilt=13, arch=2, thick=8), eyes=dict(open_=0.8, tilt=8, look=(-7, 1)),
                  mouth='grit', extras=()),
    'sad': dict(brow=dict(raise_=4, tilt=-11, arch=2), eyes=dict(open_=0.68, look=(-3, 7), lower=0.95),
                mouth='frown', extras=('tear',)),
    'talk': dict(brow=dict(raise_=3), eyes=dict(), mouth='talk', extras=('blush',)),
    'listen': dict(brow=dict(), eyes=dict(open_=0.94), mouth='smile', extras=('blush',)),
    'tears': dict(brow=dict(raise_=6, tilt=-13, arch=3), eyes=dict(open_=0.8, look=(-3, 4), lower=0.92),
                  mouth='wobble', extras=('blush_strong', 'tears')),
    'scared': dict(brow=dict(raise_=13, tilt=-12, arch=4), eyes=dict(open_=1.1, iris=0.66, lower=1.05),
                   mouth='sad_open', extras=('sweat',)),
    'stern': dict(brow=dict(raise_=-4, tilt=7, arch=2, thick=9), eyes=dict(open_=0.82, tilt=3), mouth='flat',
                  extras=()),
    'kind': dict(brow=dict(raise_=4, tilt=-4, arch=6, thick=9), eyes=dict(open_=0.8, look=(-4, 2)),
                 mouth='smile', extras=()),
    'composed': dict(brow=dict(raise_=2, arch=6), eyes=dict(open_=0.78, look=(-6, 2)), mouth='soft', extras=()),
    'grieving': dict(brow=dict(raise_=6, tilt=-13, arch=3), eyes=dict(closed='shut'), mouth='frown',
                     extras=('tears_closed',)),
    'sly': dict(brow=dict(raise_=0, tilt=5, arch=5), eyes=dict(open_=0.78, tilt=3, look=(-7, 0)), mouth='smirk',
                extras=()),
    'cheeky': dict(brow=dict(raise_=6, tilt=-2, arch=8), eyes=dict(open_=0.86, look=(-7, 0)), mouth='smirk',
                   extras=('blush',)),
    'earnest': dict(brow=dict(raise_=0, tilt=5, arch=3, thick=7.5), eyes=dict(open_=0.96, look=(-6, 0)),
                    mouth='flat', extras=()),
    'proud': dict(brow=dict(raise_=-2, tilt=6, arch=4, thick=7.5), eyes=dict(open_=0.8, tilt=4, look=(-7, 0)),
                  mouth='smirk', extras=()),
    'hurt': dict(brow=dict(raise_=4, tilt=-10, arch=2, thick=7.5), eyes=dict(open_=0.62, tilt=-2, look=(-2, 8)),
                 mouth='grit', extras=('sweat',)),
    'cheerful': dict(brow=dict(raise_=8, arch=8), eyes=dict(closed='happy'), mouth='laugh',
                     extras=('blush_strong',)),
    'grin': dict(brow=dict(raise_=4, tilt=6, arch=10), eyes=dict(open_=0.9, iris=0.6, tilt=2, look=(-6, 0)),
                 mouth='grin', extras=()),
    'enraged': dict(brow=dict(raise_=-8, tilt=17, arch=0, thick=10), eyes=dict(open_=0.9, iris=0.55, tilt=10),
                    mouth='shout', extras=('anger',)),
    'arrogant': dict(brow=dict(raise_=2, tilt=5, arch=6, thick=9), eyes=dict(open_=0.74, tilt=3, look=(-7, 1)),
                     mouth='smirk', extras=()),
    'eerie': dict(brow=dict(raise_=2, tilt=-3, arch=4), eyes=dict(open_=0.8, pupil=False, look=(-4, 0)),
                  mouth='soft', extras=()),
    'menace': dict(brow=dict(raise_=-2, tilt=10, arch=4, thick=8), eyes=dict(open_=0.82, pupil=False, tilt=6),
                   mouth='grin', extras=()),
    'confident': dict(brow=dict(raise_=2, tilt=2, arch=6, thick=8), eyes=dict(open_=0.9, look=(-6, 0)),
                      mouth='smile', extras=()),
    'sneer': dict(brow=dict(raise_=-2, tilt=9, arch=2, thick=8), eyes=dict(open_=0.72, tilt=5, look=(-8, 1)),
                  mouth='smirk', extras=()),
}


def express(head, name, brow_colour=None, **over):
    """Draws brows, eyes, nose and mouth of an expression; over replaces parts (eyes=, mouth=, ...)."""
    e = dict(EXPR[name])
    e.update(over)
    head.eyes(**e['eyes'])
    head.brows(colour=brow_colour, **e['brow'])
    head.nose()
    head.mouth(e['mouth'], **e.get('mouth_at', {}))
    ex = e['extras']
    if 'blush' in ex:
        head.blush()
    if 'blush_strong' in ex:
        head.blush(strong=True)
    if 'tear' in ex:
        head.tear(272, 300, 0.8)
    if 'tears' in ex:
        head.tear(190, 296, 0.8, stream=18)
        head.tear(270, 300, 0.9, stream=26)
    if 'tears_closed' in ex:
        head.tear(196, 286, 0.8, stream=14)
        head.tear(272, 288, 0.9, stream=22)
    if 'sweat' in ex:
        head.sweat(330, 200)
    if 'anger' in ex:
        head.anger_mark(300, 186)
