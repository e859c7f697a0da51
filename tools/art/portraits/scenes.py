"""Story illustrations drawn with the portraits' own heads, so the cast looks the same on a card as in
the dialogue: a head is drawn in the portrait frame and placed on the card by one transform, and the
bodies are built on the points that transform gives (the neck's foot, the shoulders), so a head always
sits on its neck and an arm always starts at its shoulder.

Each card is 600 x 600: a cream card with a gold inner line around the picture (docs/assets/story-stage.md).
"""
import math

from svgkit import Pic, spline, ellipse_path, OUTLINE, WHITE, num
from face import Head, SKIN_LIGHT, SKIN_TAN, express, TEAR
import body
import eva
import people
from palette import RED, GOLD, ROYAL_WHITE, STEEL

SIZE = 600
CARD = ('#fbf6ee', '#dcd2c4')


def rr_d(x0, y0, x1, y1, r):
    return (f'M{num(x0 + r)} {num(y0)}H{num(x1 - r)}A{num(r)} {num(r)} 0 0 1 {num(x1)} {num(y0 + r)}'
            f'V{num(y1 - r)}A{num(r)} {num(r)} 0 0 1 {num(x1 - r)} {num(y1)}H{num(x0 + r)}'
            f'A{num(r)} {num(r)} 0 0 1 {num(x0)} {num(y1 - r)}V{num(y0 + r)}A{num(r)} {num(r)} 0 0 1 '
            f'{num(x0 + r)} {num(y0)}Z')


class Card:
    """A card: the frame, then the picture clipped to its window, then the window's edge lines."""

    def __init__(self):
        self.p = Pic(SIZE, SIZE)
        p = self.p
        p.form(rr_d(4, 4, 596, 596, 30), *CARD, k=6, sw=5)
        self.window = p.clip_d(rr_d(18, 18, 582, 582, 18))
        p.group(f'<g clip-path="url(#{self.window})">')

    def finish(self):
        p = self.p
        p.end()
        p.line(rr_d(18, 18, 582, 582, 18), sw=5)
        p.line(rr_d(10, 10, 590, 590, 24), sw=2.5, colour=GOLD[1])
        return p.svg()


# --------------------------------------------------------------------------------------------------
# Placing a portrait head on a card.
class Place:
    """Portrait-frame point (232, 250) (the middle of the face) goes to (x, y), turned by rot degrees
    and scaled by s; mirror=True turns the head to face right (the light stays upper left)."""

    def __init__(self, x, y, rot=0.0, s=0.5, mirror=False):
        self.x, self.y, self.rot, self.s, self.mirror = x, y, rot, s, mirror

    def at(self, px, py):
        dx, dy = (px - 232) * self.s, (py - 250) * self.s
        if self.mirror:
            dx = -dx
        a = math.radians(self.rot)
        return (self.x + dx * math.cos(a) - dy * math.sin(a), self.y + dx * math.sin(a) + dy * math.cos(a))

    def open(self, p):
        mir = ' scale(-1 1)' if self.mirror else ''
        p.group(f'<g transform="translate({num(self.x)} {num(self.y)}) rotate({num(self.rot)}){mir} '
                f'scale({self.s}) translate(-232 -250)">')
        self._m = p.m
        if self.mirror:
            p.m = -p.m

    def close(self, p):
        p.m = self._m
        p.end()


def petals(p, spots, colour=('#f7c6d4', '#e59ab2'), s=1.0):
    for x, y, a in spots:
        d = spline([(x - 9 * s, y), (x, y - 6 * s), (x + 10 * s, y - 1 * s), (x + 2 * s, y + 6 * s)])
        p.group(f'<g transform="rotate({a} {num(x)} {num(y)})">')
        p.form(d, *colour, k=2, sw=2.5)
        p.end()


def tear_line(p, pts, w=5):
    """A tear running down a cheek, in card units."""
    p.line(spline(pts, closed=False), sw=w + 3)
    p.line(spline(pts, closed=False), sw=w, colour=TEAR)


# --------------------------------------------------------------------------------------------------
# Heads in the portrait frame (they face left; Place mirrors them).
def lisa_head(p, mood='peace'):
    h = Head(p, SKIN_LIGHT, 'f', people.LISA_EYES)
    p.form(spline([(122, 352, 'c'), (114, 260), (128, 168), (190, 110), (270, 108), (338, 144), (362, 232),
                   (360, 330), (352, 372, 'c'), (300, 362), (232, 330), (164, 364)]), *people.LISA_HAIR, k=12)
    h.neck(bottom=440)
    h.face()
    if mood == 'peace':
        h.eyes(closed='shut')
        h.brows(colour='#5a3a28', raise_=2, tilt=-4, arch=4)
        h.nose()
        h.mouth('soft')
        h.blush()
    else:   # frightened, crying out
        h.eyes(open_=1.1, iris=0.66, lower=1.05, look=(4, -4))
        h.brows(colour='#5a3a28', raise_=13, tilt=-12, arch=4)
        h.nose()
        h.mouth('open', w=1.1)
        h.sweat(330, 200)
        h.tear(272, 300, 0.9)
    h.freckles()
    people.hair_front(p, h, people.LISA_HAIR, [
        people.bangs([(336, 226, 318, 196), (300, 212, 284, 192), (264, 208, 248, 190), (230, 210, 212, 190),
                      (194, 214, 178, 194), (160, 232, 0, 0)], right=(350, 256), left=(142, 256), sweep=4),
        [(148, 214), (156, 270), (164, 330), (180, 364, 'c'), (150, 370), (128, 340), (128, 270)],
        [(320, 214), (330, 270), (328, 330), (316, 366, 'c'), (344, 374), (358, 336), (354, 260)],
    ])
    lace = [(130, 200), (138, 168), (150, 150), (168, 130), (190, 118), (214, 104), (238, 100), (262, 102),
            (288, 110), (312, 124), (332, 144), (346, 170), (352, 200)]
    p.form(spline(lace + [(336, 196), (300, 150), (232, 128), (166, 152), (140, 208)]), *ROYAL_WHITE, k=4, sw=5)
    p.form(spline([(138, 204), (154, 158), (232, 118), (312, 142), (344, 200), (330, 204), (298, 160),
                   (232, 136), (168, 166), (150, 210)]), *ROYAL_WHITE, k=5, sw=5)
    return h


def eva_head(p, mood='weep', ponytail=True):
    h = Head(p, SKIN_LIGHT, 'f', eva.EYES, eva.BROW)
    if ponytail:
        eva.ponytail(p)
    eva.hair_back(p)
    h.neck(bottom=440)
    h.face()
    if mood == 'weep':          # eyes shut, brows drawn up, tears
        h.eyes(closed='shut')
        h.brows(colour=eva.BROW, raise_=6, tilt=-13, arch=3)
        h.nose()
        h.mouth('wobble')
        h.blush(strong=False)
        h.tear(196, 286, 0.8, stream=14)
        h.tear(272, 288, 0.9, stream=22)
    elif mood == 'stricken':    # eyes wide with tears, looking down at the one she holds
        h.eyes(open_=0.9, iris=0.8, look=(-6, 10), lower=0.95)
        h.brows(colour=eva.BROW, raise_=10, tilt=-13, arch=3)
        h.nose()
        h.mouth('sad_open')
        h.tear(190, 300, 0.8, stream=16)
        h.tear(272, 302, 0.9, stream=24)
    eva.hair_front(p, h)
    eva.tiara(p)
    return h


def mellisa_head(p):
    hair = people.MEL_HAIR
    h = Head(p, SKIN_LIGHT, 'f', ('#b07ad8', '#7e4eaa'))
    h.neck(bottom=440)
    h.face()
    h.eyes(closed='shut')
    h.brows(colour=hair[1], raise_=3, tilt=-6, arch=4)
    h.nose()
    h.mouth('soft')
    h.tear(272, 288, 0.7, stream=10)
    p.form(ellipse_path(328, 312, 6, 9), *GOLD, k=2, sw=3)
    people.hair_front(p, h, hair, [
        [(142, 252), (134, 188), (160, 138), (214, 110), (276, 112), (324, 142), (346, 196), (352, 256, 'c'),
         (334, 214), (300, 176), (250, 160, 'c'), (220, 190), (170, 222), (150, 270, 'c')],
        [(150, 200), (162, 260), (160, 340), (146, 380, 'c'), (128, 330), (126, 260)],
    ])
    p.line(spline([(144, 214), (180, 168), (232, 152), (290, 158), (340, 196)], closed=False), sw=8)
    p.line(spline([(144, 214), (180, 168), (232, 152), (290, 158), (340, 196)], closed=False), sw=4, colour=GOLD[0])
    p.form(spline([(232, 140, 'c'), (244, 156), (232, 172, 'c'), (220, 156)]), '#b07ad8', '#7e4eaa', k=3, sw=3)
    return h


def redhat_head(p):
    h = Head(p, SKIN_LIGHT, 'm', ('#5a6a3a', '#3e4a26'), lashes=False)
    p.form(spline([(140, 300), (128, 210), (150, 140), (210, 104), (284, 106), (338, 146), (354, 220),
                   (350, 300), (330, 330), (300, 300)]), '#5a3420', '#3e2214', k=10)
    h.neck(bottom=440, width=1.1)
    h.face()
    h.eyes(closed='shut')
    h.brows(colour='#4a2a1a', raise_=2, tilt=-3, arch=3)
    h.nose()
    h.mouth('flat')
    people.hair_front(p, h, ('#5a3420', '#3e2214'), [
        people.bangs([(330, 230, 312, 190), (292, 218, 272, 180), (250, 214, 232, 178), (208, 222, 190, 182),
                      (166, 240, 0, 0)], right=(350, 258), left=(140, 258), sweep=8),
        [(140, 220), (150, 290), (144, 320, 'c'), (130, 262)],
        [(318, 216), (336, 280), (344, 326, 'c'), (356, 250)],
    ])
    return h


# --------------------------------------------------------------------------------------------------
def _v(a, b):
    return (b[0] - a[0], b[1] - a[1])


def _add(a, v, k=1.0):
    return (a[0] + v[0] * k, a[1] + v[1] * k)


def _unit(v):
    L = math.hypot(*v) or 1.0
    return (v[0] / L, v[1] / L)


def _perp(v):
    return (-v[1], v[0])


def puff(p, at, side, colour=None):
    """A short puffed sleeve round the shoulder point 'at'; side -1 for the picture's left shoulder."""
    x, y = at
    d = spline([(x - 30 * side, y - 14), (x + 6 * side, y - 20), (x + 26 * side, y - 2), (x + 28 * side, y + 26),
                (x + 8 * side, y + 44, 'c'), (x - 20 * side, y + 34, 'c')])
    p.form(d, *(colour or people.DRESS), k=6, sw=5)


def ang_of(d):
    """The hand angle (0 = fingers down) that points the fingers along d."""
    return math.degrees(math.atan2(-d[0], d[1]))


def arm_d(s, e, w, ws, we, ww):
    """One smooth outline for a whole arm: shoulder s, elbow e, wrist w with their widths; the upper arm
    and the forearm swell a little, so it reads as an arm and not a pipe."""
    L1, L2 = math.hypot(*_v(s, e)) or 1, math.hypot(*_v(e, w)) or 1
    u1, u2 = _unit(_v(s, e)), _unit(_v(e, w))
    n1, n2 = _perp(u1), _perp(u2)
    na = _unit((n1[0] + n2[0], n1[1] + n2[1]))
    P = lambda c, n, k: (c[0] + n[0] * k, c[1] + n[1] * k)
    b1 = _add(s, u1, 0.42 * L1)
    b2 = _add(e, u2, 0.3 * L2)
    pts = [P(s, n1, ws / 2), P(b1, n1, ws / 2 * 1.02), P(e, na, we / 2), P(b2, n2, we / 2 * 1.06), P(w, n2, ww / 2),
           _add(P(w, n2, ww * 0.3), u2, ww * 0.3), _add(w, u2, ww * 0.42), _add(P(w, n2, -ww * 0.3), u2, ww * 0.3),
           P(w, n2, -ww / 2), P(b2, n2, -we / 2 * 1.02), P(e, na, -we / 2), P(b1, n1, -ws / 2 * 1.04),
           P(s, n1, -ws / 2), _add(P(s, n1, -ws * 0.3), u1, -ws * 0.32), _add(s, u1, -ws * 0.42),
           _add(P(s, n1, ws * 0.3), u1, -ws * 0.32)]
    return spline(pts)


def arm(p, s, e, w, widths, colour, wrap=None, k=7):
    """A bare arm; wrap=(base, shade) winds a boxing wrap round the forearm's lower half."""
    ws, we, ww = widths
    p.form(arm_d(s, e, w, ws, we, ww), *colour, k=k, sw=5)
    if wrap:
        a = _add(e, _v(e, w), 0.5)
        p.form(body.limb_d(a, w, we * 0.96 + 2, ww + 3), *wrap, k=3, sw=4.5)
        u = _unit(_v(e, w))
        n = _perp(u)
        for t in (0.66, 0.84):
            m = _add(e, _v(e, w), t)
            half = (we + (ww - we) * t) / 2
            p.line(spline([_add(m, n, half), _add(_add(m, n, -half), u, -6)], closed=False), sw=2.5)


def _local(at, ang, pts, flip=1):
    a = math.radians(ang)
    ca, sa = math.cos(a), math.sin(a)
    return [(at[0] + x * flip * ca - y * sa, at[1] + x * flip * sa + y * ca) + tuple(q[2:])
            for q in pts for x, y in [(q[0], q[1])]]


def hand(p, at, ang, r, skin, flip=1, curl=0.0):
    """A hand seen from the back, the wrist at 'at' and the fingers along ang (0 = down), the thumb on
    the +x side (flip=-1 for the other hand). curl (0 open .. 1 gripping) shortens the fingers as they
    fold round what the hand holds."""
    sk, sh = skin
    f = 1.0 - 0.55 * curl
    L = lambda pts: _local(at, ang, pts, flip)
    # The thumb, behind the hand's edge, pointing down and out.
    t0, t1 = L([(0.52 * r, 0.42 * r), (0.98 * r, (0.9 + 0.2 * f) * r)])
    p.form(body.limb_d(t0, t1, 0.5 * r, 0.42 * r), sk, sh, k=3, sw=4.5)
    # Four fingers, the middle one longest, touching side by side.
    for x, ln, w in ((-0.6, 0.78, 0.4), (-0.2, 0.98, 0.44), (0.2, 1.02, 0.44), (0.56, 0.9, 0.42)):
        a, b = L([(x * r, 0.7 * r), ((x * 1.06) * r, (0.7 + ln * f) * r)])
        p.form(body.limb_d(a, b, w * r, w * r * 0.92), sk, sh, k=2.5, sw=4.5)
    # The back of the hand over the fingers' roots.
    palm = [(-0.42 * r, -0.12 * r), (0.42 * r, -0.12 * r), (0.72 * r, 0.3 * r), (0.78 * r, 0.7 * r),
            (0.4 * r, 0.86 * r), (0, 0.9 * r), (-0.4 * r, 0.86 * r), (-0.8 * r, 0.72 * r), (-0.72 * r, 0.3 * r)]
    p.form(spline(L(palm)), sk, sh, k=4, sw=4.5)
    a, b, c2 = L([(-0.36 * r, 0.58 * r), (0.04 * r, 0.66 * r), (0.44 * r, 0.58 * r)])
    p.line(spline([a, b, c2], closed=False), sw=2, colour=sh)


def eva_lisa():
    """Ch. 14, line 546: Eva holds Lisa close until the candle burns down. Indoors, in the last of the
    candlelight: Lisa, at peace, eyes closed, sits slumped against Eva, her head fallen to Eva's
    shoulder; Eva holds her from behind, her cheek bowed to Lisa's hair, weeping, one arm over Lisa's
    shoulder and one round her waist, Lisa's hand in hers."""
    c = Card()
    p = c.p
    # The room: a dark wall, the window's first grey of morning, the candle burned down on the sill.
    p.fill('M0 0H600V600H0Z', '#2e2846', stroke=False)
    p.fill(ellipse_path(110, 250, 200, 170), '#43385a', stroke=False, opacity=0.9)
    p.fill(ellipse_path(110, 250, 110, 90), '#5a4660', stroke=False, opacity=0.8)
    p.form(rr_d(34, 40, 190, 226, 70), '#5a6284', '#444a6a', k=0, sw=5)
    p.fill(rr_d(46, 52, 178, 214, 60), '#8a94b4', stroke=False)
    p.fill('M46 160H178V214H46Z', '#a8b0c8', stroke=False, opacity=0.8)
    p.line('M112 52V214M46 134H178', sw=6, colour='#444a6a')
    p.form('M24 222H204V240H24Z', '#6a4a3a', '#4a3228', k=3, sw=4)
    p.form(ellipse_path(96, 222, 30, 8), *GOLD, k=2, sw=3.5)
    p.form('M86 220V204C86 198 106 198 106 204V220Z', '#f3e6cf', '#d8c4a4', k=3, sw=3.5)
    p.fill(ellipse_path(96, 180, 24, 30), '#ffd27a', stroke=False, opacity=0.35)
    p.form('M96 164C103 174 104 184 96 192C88 184 89 174 96 164Z', '#ffd36b', '#f29a3a', k=2, sw=3)
    p.line('M96 192V200', sw=2.5)

    L = Place(258, 292, rot=22, s=0.62)
    E = Place(332, 166, rot=-25, s=0.62)
    skin, skin_sh = SKIN_LIGHT
    # Eva behind: her torso, leaning in from the right.
    neck_e = E.at(232, 425)
    e_far, e_near = (330, 312), (488, 300)
    top = spline([(neck_e[0] - 34, neck_e[1] - 6), e_far, (300, 420), (300, 610, 'c'), (610, 610, 'c'),
                  (600, 420), (548, 330), e_near, (neck_e[0] + 30, neck_e[1] - 10)])
    tclip = p.form(top, *RED, k=12, sw=5)
    # The gold crest on the chest.
    p.form(spline([(404, 344, 'c'), (418, 360), (404, 378, 'c'), (390, 360)]), *GOLD, k=3, sw=4)
    p.inside(tclip, spline([(neck_e[0] - 40, neck_e[1] - 10), (neck_e[0] + 36, neck_e[1] - 14),
                            (neck_e[0] + 30, neck_e[1] + 10), (neck_e[0] + 4, neck_e[1] + 66, 'c'),
                            (neck_e[0] - 30, neck_e[1] + 14)]), ROYAL_WHITE[0])
    p.line(spline([(neck_e[0] - 38, neck_e[1] + 12), (neck_e[0] + 4, neck_e[1] + 66), (neck_e[0] + 40, neck_e[1] + 4)],
                  closed=False), sw=4)
    # Eva's near arm hangs from the shoulder; its forearm comes round Lisa's waist (drawn in front later).
    e_elbow = (486, 466)

    # Lisa in front: her slumped torso in the green dress and white apron.
    neck_l = L.at(232, 430)
    l_far, l_near = (128, 430), (300, 420)
    # Eva's far arm goes behind Lisa's neck (its upper arm hidden by her) and over her far shoulder.
    e_far_elbow, e_far_wrist = (226, 384), (150, 444)
    dress = spline([(neck_l[0] - 30, neck_l[1] - 4), (150, 418), l_far, (118, 470), (132, 540), (120, 610, 'c'),
                    (340, 610, 'c'), (318, 540), (322, 470), l_near, (272, 412), (neck_l[0] + 34, neck_l[1] - 8)])
    dclip = p.form(dress, *people.DRESS, k=12, sw=5)
    p.inside(dclip, spline([(158, 476, 'c'), (292, 468, 'c'), (300, 540), (312, 610, 'c'), (146, 610, 'c'),
                            (156, 540)]), ROYAL_WHITE[0])
    p.line(spline([(158, 476), (156, 540), (146, 610)], closed=False), sw=4)
    p.line(spline([(292, 468), (300, 540), (312, 610)], closed=False), sw=4)
    # The apron's tie at the waist and a soft fold.
    p.inside(dclip, spline([(120, 528, 'c'), (330, 520, 'c'), (330, 536, 'c'), (120, 544, 'c')]), ROYAL_WHITE[1])
    p.line(spline([(156, 544), (300, 536)], closed=False), sw=3.5)
    p.line(spline([(220, 560), (214, 610)], closed=False), sw=3, colour=ROYAL_WHITE[1])
    for a, b in (((172, 428), (172, 476)), ((272, 420), (282, 470))):
        body.limb(p, a, b, 16, 16, *ROYAL_WHITE, k=2)
    # The round white collar with its small red bow.
    for pts in ([(neck_l[0] - 2, neck_l[1] + 4), (neck_l[0] - 40, neck_l[1] + 8), (neck_l[0] - 46, neck_l[1] - 14),
                 (neck_l[0] - 26, neck_l[1] - 10)],
                [(neck_l[0] + 2, neck_l[1] + 4), (neck_l[0] + 40, neck_l[1] + 2), (neck_l[0] + 42, neck_l[1] - 22),
                 (neck_l[0] + 24, neck_l[1] - 14)]):
        p.form(spline(pts), *ROYAL_WHITE, k=3, sw=4)
    p.form(spline([(neck_l[0], neck_l[1] + 4, 'c'), (neck_l[0] - 12, neck_l[1] - 6), (neck_l[0] - 14, neck_l[1] + 12),
                   (neck_l[0], neck_l[1] + 8, 'c'), (neck_l[0] + 14, neck_l[1] + 12), (neck_l[0] + 12, neck_l[1] - 6)]),
           *RED, k=2, sw=3.5)
    # Lisa's arms: the far one hangs limp at her side, the near one lies in her lap.
    arm(p, l_far, (104, 540), (110, 640), (42, 36, 30), SKIN_LIGHT)
    puff(p, l_far, -1)
    l_near_elbow, l_near_wrist = (346, 528), (272, 566)
    arm(p, l_near, l_near_elbow, l_near_wrist, (40, 34, 27), SKIN_LIGHT)
    puff(p, l_near, 1)
    hand(p, l_near_wrist, ang_of(_v(l_near_elbow, l_near_wrist)) + 10, 24, SKIN_LIGHT, flip=-1, curl=0.5)
    # Eva's far forearm over Lisa's far shoulder, her hand resting on Lisa's arm.
    p.form(body.limb_d(e_far_elbow, e_far_wrist, 36, 30), skin, skin_sh, k=5, sw=5)
    p.form(body.limb_d(_add(e_far_elbow, _v(e_far_elbow, e_far_wrist), 0.5), e_far_wrist, 37, 33), *ROYAL_WHITE, k=3,
           sw=4.5)
    hand(p, e_far_wrist, ang_of(_v(e_far_elbow, e_far_wrist)) - 30, 24, SKIN_LIGHT, flip=1, curl=0.25)
    # Lisa's head, fallen to Eva's shoulder.
    L.open(p)
    lisa_head(p, 'peace')
    L.close(p)
    # Eva's head bowed onto Lisa's hair.
    E.open(p)
    eva_head(p, 'weep')
    E.close(p)
    # Eva's near arm: down from the shoulder and round Lisa's waist, her hand over Lisa's.
    e_near_wrist = (370, 526)
    arm(p, e_near, e_elbow, e_near_wrist, (48, 40, 31), SKIN_LIGHT, wrap=ROYAL_WHITE)
    hand(p, e_near_wrist, ang_of(_v(e_near_wrist, (304, 566))), 25, SKIN_LIGHT, flip=-1, curl=0.55)
    petals(p, [(70, 330, 20), (210, 110, -30), (420, 90, 40), (520, 230, 10), (560, 420, -20), (60, 520, 35),
               (400, 40, -10)])
    return c.finish()


def mellisa_died():
    """Ch. 16, line 731: Eva catches Mellisa as she falls. Night at the Tyrian camp, a close view: Mellisa
    lies back in the crook of Eva's arm, her face turned up, her eyes closed with a last soft smile, her
    long hair falling away; Eva bends over her, eyes wide with tears; violet petals fall."""
    c = Card()
    p = c.p
    # Night sky, stars, the tops of the camp's red tents.
    p.fill('M0 0H600V600H0Z', '#1d2240', stroke=False)
    for x, y in ((60, 60), (150, 40), (420, 40), (520, 50), (560, 130), (470, 96), (90, 140), (360, 120)):
        p.fill(ellipse_path(x, y, 3, 3), '#f6f2ff', stroke=False, opacity=0.9)
    for x0, x1, top in ((-60, 170, 150), (380, 660, 110)):
        mid = (x0 + x1) / 2
        p.form(f'M{x0} 620L{mid} {top}L{x1} 620Z', *people.TYR_RED, k=10, sw=5)
        p.line(f'M{mid} {top}L{mid - 12} 620', sw=3.5)
        p.line(f'M{mid} {top}V{top - 34}', sw=4)
        p.form(f'M{mid} {top - 34}L{mid + 28} {top - 25}L{mid} {top - 16}Z', *GOLD, k=2, sw=3)
    p.fill(ellipse_path(300, 640, 420, 220), '#6a3a4a', stroke=False, opacity=0.45)

    E = Place(196, 138, rot=14, s=0.58, mirror=True)
    M = Place(300, 352, rot=-38, s=0.66, mirror=True)
    neck_e = E.at(232, 425)
    e_near, e_far = (86, 290), (250, 282)
    # Eva bends over her: torso, then head.
    top = spline([(neck_e[0] - 32, neck_e[1] - 8), e_near, (56, 420), (66, 610, 'c'), (300, 610, 'c'), (290, 420),
                  e_far, (neck_e[0] + 34, neck_e[1] - 6)])
    tclip = p.form(top, *RED, k=12, sw=5)
    p.inside(tclip, spline([(neck_e[0] - 40, neck_e[1] - 10), (neck_e[0] + 40, neck_e[1] - 10),
                            (neck_e[0] + 32, neck_e[1] + 12), (neck_e[0] + 2, neck_e[1] + 66, 'c'),
                            (neck_e[0] - 32, neck_e[1] + 14)]), ROYAL_WHITE[0])
    p.line(spline([(neck_e[0] - 38, neck_e[1] + 12), (neck_e[0] + 2, neck_e[1] + 66), (neck_e[0] + 40, neck_e[1] + 8)],
                  closed=False), sw=4)
    cr = (neck_e[0] + 8, neck_e[1] + 116)
    p.form(spline([(cr[0], cr[1] - 16, 'c'), (cr[0] + 14, cr[1]), (cr[0], cr[1] + 18, 'c'), (cr[0] - 14, cr[1])]), *GOLD,
           k=3, sw=4)
    E.open(p)
    eva_head(p, 'stricken')
    E.close(p)
    hair = people.MEL_HAIR
    # Mellisa's long hair falls from the back of her head past Eva's arm.
    p.form(spline([M.at(150, 150), M.at(120, 300), M.at(160, 420), (196, 472), (172, 520), (190, 566), (176, 612, 'c'),
                   (316, 612, 'c'), (300, 566), (318, 520), (306, 486), M.at(330, 380)]), *hair, k=12, sw=5)
    for pts in ([(214, 496), (200, 548), (216, 608)], [(262, 494), (274, 550), (258, 608)]):
        p.line(spline(pts, closed=False), sw=3, colour=hair[1])
    # Her shoulders and the bodice of her gown, leaning back to the lower right.
    neck_m = M.at(232, 430)
    axis = _unit(_v(M.at(232, 250), neck_m))
    n = _perp(axis)
    m_far = _add(_add(neck_m, n, -74), axis, 18)
    m_near = _add(_add(neck_m, n, 70), axis, 22)
    chest = spline([_add(neck_m, n, -26), m_far, _add(_add(m_far, axis, 90), n, -6), (620, 620, 'c'),
                    (330, 620, 'c'), _add(m_near, axis, 60), m_near, _add(neck_m, n, 28)])
    p.form(chest, *SKIN_LIGHT, k=8, sw=5)
    neckline = _add(neck_m, axis, 84)
    bodice = spline([_add(_add(m_far, axis, 54), n, 4), (630, 500, 'c'), (630, 630, 'c'), (320, 630, 'c'),
                     _add(_add(m_near, axis, 64), n, -6), _add(neckline, n, 24), neckline, _add(neckline, n, -24)])
    bclip = p.form(bodice, *people.GOWN, k=10, sw=5)
    p.line(spline([_add(_add(m_far, axis, 54), n, 4), _add(neckline, n, -24), neckline, _add(neckline, n, 24),
                   _add(_add(m_near, axis, 64), n, -6)], closed=False), sw=7, colour=GOLD[1])
    p.line(spline([_add(_add(m_far, axis, 54), n, 4), _add(neckline, n, -24), neckline, _add(neckline, n, 24),
                   _add(_add(m_near, axis, 64), n, -6)], closed=False), sw=3.5, colour=GOLD[0])
    # Necklace and its violet stone.
    a, b, c2 = _add(neck_m, n, -36), _add(neck_m, axis, 46), _add(neck_m, n, 36)
    for w, col in ((6, GOLD[1]), (3, GOLD[0])):
        p.line(spline([a, b, c2], closed=False), sw=w, colour=col)
    st = _add(neck_m, axis, 52)
    p.form(spline([(st[0] - 12, st[1], 'c'), (st[0], st[1] - 9), (st[0] + 14, st[1], 'c'), (st[0], st[1] + 9)]),
           *people.GOWN, k=2, sw=3.5)
    M.open(p)
    mellisa_head(p)
    M.close(p)
    # Eva's arm under Mellisa's shoulders, her glove at Mellisa's far shoulder.
    e_el, e_wr = (110, 456), (246, 478)
    arm(p, e_near, e_el, e_wr, (48, 42, 34), SKIN_LIGHT, wrap=ROYAL_WHITE)
    body.glove(p, (280, 474), *RED, *GOLD, r=34)
    petals(p, [(430, 210, 20), (520, 260, -30), (560, 430, 40), (90, 380, 10), (470, 160, -20), (60, 250, 35),
               (540, 80, -10), (120, 520, 25), (420, 560, -15)], colour=('#c9a3ef', '#9a6ad0'))
    return c.finish()


def leaf(p, x, y, a, s=1.0):
    p.group(f'<g transform="translate({num(x)} {num(y)}) rotate({a}) scale({s})">')
    p.form(spline([(-16, 0, 'c'), (-4, -9), (16, 0, 'c'), (-4, 9)]), '#d9a04a', '#b07a30', k=2, sw=3)
    p.line('M-14 0H14', sw=2)
    p.end()


def redhat_died():
    """Ch. 16, line 739: Kaiser cuts the young redhat down without a glance. He lies still on the stones
    of the mountain pass, on his back, eyes closed, one hand let go; his lowered sword beside him, his
    tall red hat rolled away; leaves blow past. No wound is shown."""
    c = Card()
    p = c.p
    # Sky, the mountains of the pass, the stony ground.
    p.fill('M0 0H600V600H0Z', '#a3b8d4', stroke=False)
    p.form('M-10 190L110 90L200 160L320 60L450 170L540 110L610 150V230H-10Z', '#8e8cae', '#74729a', k=8, sw=5)
    p.fill('M300 76L320 60L344 82L330 78L316 90Z', '#eef0f6', stroke=False)
    p.fill('M-10 200H610V610H-10Z', '#b7b1c4', stroke=False)
    p.fill('M-10 200C120 190 420 190 610 206V240C420 226 160 228 -10 236Z', '#a39cb4', stroke=False)
    for x, y, rx, ry in ((60, 520, 46, 18), (520, 250, 40, 14), (90, 300, 30, 11), (560, 540, 52, 20),
                         (300, 570, 40, 14), (400, 260, 26, 10)):
        p.form(ellipse_path(x, y, rx, ry), '#9a93ac', '#827b96', k=4, sw=4)
    for pts in ([(430, 150), (520, 150)], [(440, 120), (560, 120)], [(40, 140), (120, 140)]):
        p.line(spline(pts, closed=False), sw=4, colour=WHITE, opacity=0.7)
    skin = SKIN_LIGHT
    R = Place(150, 292, rot=-75, s=0.5, mirror=True)
    neck = R.at(232, 430)
    axis = _unit(_v(R.at(232, 250), neck))
    n = _perp(axis)
    X = lambda t, k: _add(_add(neck, axis, t), n, k)    # t along the body, k across it (+ toward the viewer)
    # His shadow on the stones.
    p.fill(spline([X(-40, -70), X(200, -70), X(420, -40), X(430, 80), X(200, 90), X(-40, 80)]), '#8f88a2',
           stroke=False, opacity=0.55)
    # Legs in dark trousers and black boots, the far one a little bent.
    tro = people.TYR_DARK
    arm(p, X(200, -26), X(290, -40), X(370, -22), (50, 42, 36), tro)
    arm(p, X(200, 30), X(285, 44), X(372, 56), (52, 44, 38), tro)
    for t, k in ((390, -22), (394, 58)):
        p.form(body.limb_d(X(t - 26, k), X(t + 14, k + 2), 40, 38), '#2b2430', '#1a151e', k=3, sw=5)
    # Far arm flung out on the stones, the hand let go.
    f_sh, f_el, f_wr = X(18, -58), X(70, -118), X(136, -128)
    arm(p, f_sh, f_el, f_wr, (42, 38, 32), people.TYR_RED)
    hand(p, f_wr, ang_of(_v(f_el, f_wr)) + 10, 22, skin, flip=-1, curl=0.15)
    # The coat: crimson, black collar, gold buttons and cords, a dark belt.
    coat = spline([X(-8, -40), X(12, -64), X(120, -58), X(206, -50), X(214, 52), X(120, 60), X(12, 64),
                   X(-8, 40)])
    cclip = p.form(coat, *people.TYR_RED, k=10, sw=5)
    p.inside(cclip, spline([X(176, -70), X(196, -70), X(196, 70), X(176, 70)]), tro[0])
    p.line(spline([X(10, 0), X(200, 0)], closed=False), sw=4)
    for t in (40, 80, 120, 160):
        p.form(ellipse_path(*X(t, 8), 6, 6), *GOLD, k=2, sw=3)
    p.line(spline([X(16, -56), X(60, -24), X(40, 0)], closed=False), sw=7, colour=GOLD[1])
    p.line(spline([X(16, -56), X(60, -24), X(40, 0)], closed=False), sw=3.5, colour=GOLD[0])
    # Near arm at his side.
    n_sh, n_el, n_wr = X(18, 58), X(100, 84), X(170, 104)
    arm(p, n_sh, n_el, n_wr, (42, 38, 32), people.TYR_RED)
    hand(p, n_wr, ang_of(_v(n_el, n_wr)) - 10, 22, skin, flip=1, curl=0.4)
    # The lowered sword beside him.
    blade = spline([X(190, 132, ), X(390, 150), X(392, 160), X(190, 144)])
    p.form(blade, *STEEL, k=2, sw=4)
    p.form(body.limb_d(X(160, 136), X(186, 138), 14, 14), '#5a3a2a', '#3e271b', k=2, sw=3.5)
    p.form(body.limb_d(X(186, 122), X(190, 156), 12, 12), *GOLD, k=2, sw=3.5)
    # The collar, then his head.
    p.form(spline([X(-16, -40), X(12, -46), X(14, 46), X(-16, 40)]), *tro, k=4, sw=5)
    R.open(p)
    redhat_head(p)
    R.close(p)
    # The tall hat, rolled away on its side.
    p.group('<g transform="translate(496 250) rotate(104) scale(0.42) translate(-232 -130)">')
    p.form(spline([(140, 214, 'c'), (154, 40, 'c'), (318, 30, 'c'), (334, 212, 'c'), (232, 196)]), *people.TYR_RED, k=14)
    p.form(spline([(132, 226, 'c'), (136, 188), (232, 176), (338, 186), (342, 226, 'c'), (232, 210)]), *tro, k=5)
    p.form(spline([(232, 90, 'c'), (256, 120), (232, 156, 'c'), (208, 120)]), *GOLD, k=4, sw=4)
    p.line(spline([(160, 60), (312, 52)], closed=False), sw=4, colour=GOLD[0])
    p.end()
    for x, y, a in ((380, 110, 20), (470, 320, -40), (250, 150, 60), (540, 420, 10), (120, 460, -20), (330, 470, 35)):
        leaf(p, x, y, a)
    return c.finish()


def zac_salute():
    """Ch. 4, line 281, a memory in sepia: "I'll guard Yutana with my sword." Zac, a young commander, on
    the battlements at dusk, holds his sword up in salute, its blade leaning clear of his face, his
    other fist on his hip; petals drift by."""
    c = Card()
    p = c.p
    # Dusk: warm bands of sky, a low sun, the castle wall's battlements.
    for y, col in ((0, '#f7b06a'), (120, '#f8c47e'), (220, '#ffd9a0')):
        p.fill(f'M0 {y}H600V600H0Z', col, stroke=False)
    p.fill(ellipse_path(120, 250, 70, 70), '#fff0b0', stroke=False, opacity=0.9)
    p.form('M-10 330H610V610H-10Z', '#e9d8b6', '#d4bf96', k=0, sw=5)
    for x in range(-10, 620, 90):
        p.form(f'M{x} 290H{x + 54}V334H{x}Z', '#e9d8b6', '#d4bf96', k=6, sw=5)
    for y in (390, 450, 510, 570):
        p.line(f'M-10 {y}H610', sw=2.5, colour='#d4bf96')
    # Zac, from the waist up, drawn in the portrait frame.
    p.group('<g transform="translate(120 -10) scale(0.78)">')
    h = Head(p, SKIN_LIGHT, 'm', ('#4a7cc8', '#2e5596'), lashes=False)
    people.male_hair_cap(p, people.ZAC_HAIR)
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.1)
    people.coat(p, 'm', people.NAVY, trim=True, buttons=GOLD, poses=('hip', 'salute'))
    people.epaulettes(p, GOLD)
    people.collar(p, people.NAVY)
    p.line(spline([(196, 380), (270, 380)], closed=False), sw=3, colour=GOLD[0])
    people.posed_hand(p, h, 'm', 'far', 'hip')
    at, ang = body.pose_points('m', 'near', 'salute')[3:]
    # The sword: blade, cross guard and grip, leaning outward from the fist.
    x, y = at
    p.group(f'<g transform="rotate(12 {num(x)} {num(y)})">')
    p.form(spline([(x - 9, y - 40, 'c'), (x - 5, y - 560, 'c'), (x, y - 590, 'c'), (x + 5, y - 560, 'c'),
                   (x + 9, y - 40, 'c')]), *STEEL, k=2, sw=4)
    p.fill(ellipse_path(x - 3, y - 300, 1.8, 220), WHITE, stroke=False)
    p.form(spline([(x - 46, y - 46, 'c'), (x + 46, y - 46, 'c'), (x + 46, y - 30, 'c'), (x - 46, y - 30, 'c')]), *GOLD,
           k=3, sw=4)
    p.form(spline([(x - 10, y - 32, 'c'), (x + 10, y - 32, 'c'), (x + 10, y + 34, 'c'), (x - 10, y + 34, 'c')]),
           '#5a3a2a', '#3e271b', k=2, sw=4)
    p.form(ellipse_path(x, y + 40, 11, 11), *GOLD, k=3, sw=4)
    p.end()
    body.draw_hand(p, 'near', at, ang, 'fist', h.skin, h.skin_sh, 26)
    h.face()
    express(h, 'confident', '#1f2030')
    people.hair_front(p, h, people.ZAC_HAIR, [
        people.bangs([(340, 238, 326, 190), (310, 222, 290, 176), (270, 214, 252, 170), (228, 222, 210, 172),
                      (184, 232, 166, 186), (150, 252, 0, 0)], right=(352, 262), left=(140, 262), sweep=10),
        [(140, 220), (150, 262), (146, 300, 'c'), (132, 262)],
    ])
    p.end()
    petals(p, [(470, 110, 20), (520, 380, -30), (80, 420, 40), (420, 60, 10), (60, 120, -20), (540, 220, 35),
               (130, 540, -10)])
    # The memory's sepia wash and vignette.
    p.fill('M0 0H600V600H0Z', '#f3d9a8', stroke=False, opacity=0.32)
    p.defs.append('<radialGradient id="sepia" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="#c8945a" '
                  'stop-opacity="0"/><stop offset="1" stop-color="#a0703a" stop-opacity="0.55"/></radialGradient>')
    p.raw('<path d="M0 0H600V600H0Z" fill="url(#sepia)"/>')
    return c.finish()


def hood_head(p, at, s=1.0, facing=-1):
    """A red hood in profile, the face lost in its shadow but for one glinting eye; facing -1 = left."""
    x, y = at
    f = facing
    pts = [(x + 40 * f * s, y - 6 * s), (x + 30 * f * s, y - 44 * s), (x, y - 62 * s), (x - 40 * f * s, y - 46 * s),
           (x - 58 * f * s, y - 4 * s), (x - 66 * f * s, y + 44 * s, 'c'), (x + 10 * f * s, y + 56 * s),
           (x + 44 * f * s, y + 40 * s, 'c')]
    p.form(spline(pts), *people.TYR_RED, k=8 * s, sw=5)
    p.fill(spline([(x + 36 * f * s, y - 4 * s), (x + 22 * f * s, y - 36 * s), (x - 6 * f * s, y - 30 * s),
                   (x - 12 * f * s, y + 10 * s), (x + 8 * f * s, y + 40 * s), (x + 34 * f * s, y + 30 * s)]),
           '#2a1c2a', sw=4)
    p.fill(spline([(x + 24 * f * s, y - 4 * s, 'c'), (x + 6 * f * s, y - 10 * s), (x + 8 * f * s, y, 'c')]), '#f2c14e',
           stroke=False)


def kidnap():
    """Ch. 10, lines 240-241: a scream from the corridor; Lisa is carried off by red cloaks. A castle
    corridor at night: a hooded man in a red cloak runs for the window his fellow has broken, Lisa
    tucked under his arm, kicking; she twists round and reaches back, crying out."""
    c = Card()
    p = c.p
    # The corridor wall by night, a torch, the red runner, the broken window full of moonlight.
    p.fill('M0 0H600V600H0Z', '#2f3556', stroke=False)
    for y in range(40, 480, 60):
        off = 0 if (y // 60) % 2 else 45
        for x in range(-90 + off, 620, 90):
            p.line(f'M{x} {y}h86v56h-86Z', sw=2.5, colour='#262b48')
    p.fill('M0 470H600V600H0Z', '#3a3250', stroke=False)
    p.form('M-10 500H610V560H-10Z', *RED, k=4, sw=4)
    p.line('M-10 512H610M-10 548H610', sw=2.5, colour=GOLD[1])
    p.fill('M40 470L150 470L250 600H-10V520Z', '#cfd8f0', stroke=False, opacity=0.25)
    p.form(rr_d(30, 90, 170, 330, 70), '#5a6284', '#444a6a', k=0, sw=6)
    p.fill(rr_d(42, 102, 158, 318, 58), '#b6c4e6', stroke=False)
    p.fill(ellipse_path(118, 160, 22, 22), '#f6f4e6', stroke=False)
    p.line('M100 102L90 190L120 240L96 318M42 210L90 190L158 170', sw=3.5, colour='#444a6a')
    for x, y, a in ((200, 150, 20), (230, 210, -30), (186, 260, 50), (250, 120, 70), (214, 300, -10)):
        p.group(f'<g transform="rotate({a} {x} {y})">')
        p.form(f'M{x - 10} {y}L{x + 2} {y - 12}L{x + 12} {y + 4}Z', '#dfe8fa', '#a9b8d8', k=2, sw=3)
        p.end()
    # His fellow crouches on the sill, beckoning.
    p.form(spline([(48, 330), (56, 250), (96, 214), (140, 232), (150, 290), (160, 330, 'c')]), *people.TYR_RED,
           k=6, sw=5)
    hood_head(p, (104, 212), 0.55, facing=1)
    p.form(spline([(512, 176, 'c'), (548, 176, 'c'), (540, 190, 'c'), (520, 190, 'c')]), '#6a4a3a', '#4a3228', k=2, sw=4)
    p.form(spline([(520, 140), (540, 140), (536, 178), (524, 178)]), '#6a4a3a', '#4a3228', k=2, sw=4)
    p.fill(ellipse_path(530, 122, 16, 22), '#ffd27a', stroke=False, opacity=0.5)
    p.form('M530 100C538 112 540 124 530 134C520 124 522 112 530 100Z', '#ffd36b', '#f29a3a', k=2, sw=3)

    skin = SKIN_LIGHT
    tro = people.TYR_DARK
    # The runner: cloak streaming back, then the far leg.
    p.form(spline([(300, 190), (360, 200), (470, 240), (580, 250), (560, 320), (600, 380), (520, 400),
                   (440, 420), (372, 380, 'c'), (330, 300)]), *people.TYR_RED, k=12, sw=5)
    p.line(spline([(380, 230), (470, 300), (540, 370)], closed=False), sw=3.5, colour=people.TYR_RED[1])
    hip = (320, 352)
    arm(p, hip, (392, 418), (452, 458), (52, 44, 36), tro)
    p.form(body.limb_d((446, 452), (482, 474), 40, 36), '#2b2430', '#1a151e', k=3, sw=5)
    # His body, leaning into the run.
    p.form(spline([(262, 214), (312, 204), (344, 250), (350, 330), (330, 372), (290, 368), (272, 300)]),
           *people.TYR_RED, k=10, sw=5)
    p.form(body.limb_d((300, 350), (350, 352), 26, 26), *tro, k=3, sw=4)
    arm(p, hip, (248, 420), (226, 494), (54, 46, 38), tro)
    p.form(body.limb_d((212, 490), (186, 500), 42, 38), '#2b2430', '#1a151e', k=3, sw=5)
    # Lisa, tucked under his arm: hips at his side, legs kicking forward, body twisting back.
    L = Place(470, 262, rot=64, s=0.48)
    neck = L.at(232, 430)
    waist = (330, 318)
    # Her legs, kicking, below the knee; white stockings and brown shoes.
    for kn, ft in (((236, 350), (170, 372)), ((240, 314), (178, 288))):
        p.form(body.limb_d(kn, ft, 24, 20), *ROYAL_WHITE, k=3, sw=4.5)
        p.form(body.limb_d(ft, _add(ft, _unit(_v(kn, ft)), 22), 24, 22), '#6a3a2a', '#4a2a1a', k=2, sw=4)
    skirt = spline([(356, 296), (300, 288), (226, 296), (212, 330), (222, 368), (300, 366), (352, 350)])
    p.form(skirt, *people.DRESS, k=6, sw=5)
    p.line(spline([(262, 300), (252, 332), (262, 364)], closed=False), sw=3, colour=people.DRESS[1])
    p.form(spline([(350, 306), (296, 300), (270, 330), (296, 352), (348, 340)]), *ROYAL_WHITE, k=4, sw=4)
    n_axis = _unit(_v(waist, neck))
    nn = _perp(n_axis)
    torso = spline([_add(waist, nn, -34), _add(_add(neck, nn, -40), n_axis, -6), _add(neck, nn, -14),
                    _add(neck, nn, 16), _add(_add(neck, nn, 42), n_axis, -8), _add(waist, nn, 36)])
    p.form(torso, *people.DRESS, k=8, sw=5)
    # Her far arm flails behind her, then her head, crying out.
    l_sh = _add(_add(neck, nn, -34), n_axis, -10)
    arm(p, l_sh, (430, 196), (392, 150), (30, 26, 22), skin)
    hand(p, (392, 150), ang_of(_v((430, 196), (392, 150))), 17, skin, flip=-1, curl=0.1)
    L.open(p)
    lisa_head(p, 'cry')
    L.close(p)
    # Her near arm reaches back for help.
    n_sh = _add(_add(neck, nn, 36), n_axis, -12)
    n_el, n_wr = (500, 360), (548, 322)
    arm(p, n_sh, n_el, n_wr, (32, 28, 22), skin)
    hand(p, n_wr, ang_of(_v(n_el, n_wr)), 19, skin, flip=1, curl=0.0)
    # His arm round her waist, his hood.
    arm(p, (290, 230), (262, 300), (318, 330), (44, 38, 32), people.TYR_RED)
    hand(p, (318, 330), ang_of(_v((262, 300), (318, 330))) - 20, 19, skin, flip=-1, curl=0.6)
    hood_head(p, (272, 176), 0.9, facing=-1)
    return c.finish()
