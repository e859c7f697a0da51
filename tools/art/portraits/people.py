"""The human cast besides Eva: Lisa, Charlotte, Zac, Mark, Mellisa, Kaiser, Jin, Karen, Maya, the guards
and the Tyrian soldiers."""
from svgkit import Pic, spline, ellipse_path, fringe, shift, OUTLINE, WHITE
from face import Head, SKIN_LIGHT, SKIN_TAN, express
import body
from palette import RED, GOLD, ROYAL_WHITE, STEEL, SEA, NIGHT


def top_of_head(extra_left=0):
    return [(142 - extra_left, 252), (134, 188), (160, 138), (214, 110), (276, 112), (324, 142), (346, 196)]


def bangs(locks, right=(348, 252), left=(142, 252), sweep=8, top=None):
    return (top or top_of_head()) + fringe(right + ('c',), locks, left + ('c',), sweep=sweep)[1:-1]


def hair_front(p, head, hair, pieces, k=10):
    """Front hair pieces cast their shadow on the face, then are drawn over it."""
    for pts in pieces:
        p.shadow(spline(pts), head.face_clip, head.skin_sh, dx=6, dy=12)
    for pts in pieces:
        p.form(spline(pts), *hair, k=k)


def wisps(p, colour, shade, pts_list, opacity=0.9):
    for pts in pts_list:
        p.fill(spline(pts), colour, stroke=False, opacity=opacity)


def aura(p, colour, opacity=0.55, spikes=14, cx=232, cy=420, r0=230, r1=290):
    import math
    pts = []
    for i in range(spikes * 2):
        a = math.pi * 2 * i / (spikes * 2)
        r = r1 if i % 2 == 0 else r0
        pts.append((cx + math.cos(a) * r * 0.9, cy + math.sin(a) * r * 1.25))
    p.fill(spline(pts), colour, stroke=False, opacity=opacity)
    pts2 = [(cx + (x - cx) * 0.8, cy + (y - cy) * 0.8) for x, y in pts]
    p.fill(spline(pts2), colour, stroke=False, opacity=opacity)


# --------------------------------------------------------------------------------------------------
# Lisa: brown bob, brown eyes, freckles, green dress, white apron, white headband.
LISA_HAIR = ('#8a5a3c', '#6a4029')
LISA_EYES = ('#9a6a3a', '#6e4622')
DRESS = ('#4f9d5d', '#367a45')


def lisa(expr='listen', poisoned=False):
    p = Pic()
    skin = ('#e9d3ee', '#c9a9d6') if poisoned else SKIN_LIGHT
    eyes = ('#c58af0', '#9a55d0') if poisoned else LISA_EYES
    h = Head(p, skin, 'f', eyes)
    if poisoned:
        wisps(p, '#3d1b52', None, [
            [(60, 700), (30, 560), (70, 420), (40, 300), (96, 200), (90, 330), (120, 460), (100, 600), (130, 760)],
            [(400, 760), (430, 600), (392, 470), (430, 330), (380, 180), (440, 250), (460, 420), (440, 560), (452, 740)],
            [(150, 120), (200, 60), (260, 70), (320, 40), (300, 100), (250, 100), (200, 110)],
        ], opacity=0.8)
        wisps(p, '#6b2f8a', None, [
            [(80, 640), (66, 520), (96, 420), (84, 330), (112, 420), (120, 560)],
            [(380, 660), (402, 540), (384, 420), (414, 480), (420, 600)],
        ], opacity=0.7)
    # Back of the bob.
    p.form(spline([(122, 352, 'c'), (114, 260), (128, 168), (190, 110), (270, 108), (338, 144), (362, 232),
                   (360, 330), (352, 372, 'c'), (300, 362), (232, 330), (164, 364)]), *LISA_HAIR, k=12)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    body.garment(p, 'f', *DRESS, neck='round')
    # Apron bib with straps, and the apron's skirt at the hem.
    for pts in ([(150, 426), (176, 420), (190, 480), (168, 484)], [(288, 420), (314, 426), (300, 484), (278, 480)]):
        p.form(spline([q + ('c',) for q in pts]), *ROYAL_WHITE, k=5, sw=5)
    bib = p.form(spline([(170, 476, 'c'), (298, 476, 'c'), (304, 690), (300, 800, 'c'), (166, 800, 'c'), (162, 690)]),
                 *ROYAL_WHITE, k=12)
    p.line(spline([(176, 702), (232, 712), (292, 702)], closed=False), sw=4)
    p.inside(bib, spline([(150, 470, 'c'), (320, 470, 'c'), (320, 490, 'c'), (150, 490, 'c')]), ROYAL_WHITE[1])
    # Round white collar with a small bow.
    for pts in ([(206, 408), (232, 426), (228, 452), (196, 448), (180, 420)],
                [(258, 408), (290, 420), (276, 448), (240, 452), (236, 426)]):
        p.form(spline(pts), *ROYAL_WHITE, k=5, sw=5)
    p.form(spline([(232, 428, 'c'), (214, 416), (206, 440), (232, 436, 'c'), (258, 440), (252, 416)]), *RED, k=4, sw=4)
    # What her hands do: folded while she listens, a gesture while she talks, a wave as she sees
    # Eva off, fists at the chin in fright, a hand reaching out when poisoned.
    pose = {'listen': (('folded', 'open'), ('folded', 'fist')), 'talk': (('out', 'open'), ('hang', 'fist')),
            'tears': (('wave', 'open'), ('chest', 'fist')), 'scared': (('chin', 'fist'), ('chin', 'fist'))}
    far, near = (('out', 'spread'), ('hang', 'open')) if poisoned else pose[expr]
    late = []
    for side, (name, kind) in (('near', near), ('far', far)):
        if name == 'chin':
            late.append((side, name, kind))
            continue
        body.arm_and_hand(p, 'f', side, name, (h.skin, h.skin_sh), h.skin, h.skin_sh, hand=kind)
        body.puff(p, 'f', side, *DRESS)
    h.face()
    if poisoned:
        express(h, 'eerie', '#5a3a30', eyes=dict(open_=0.78, pupil=False, look=(-4, 0),
                                                  glow=('#d7a6ff', '#a25ee0')))
    else:
        express(h, expr, '#5a3a28')
        h.freckles()
    hair_front(p, h, LISA_HAIR, [
        bangs([(336, 226, 318, 196), (300, 212, 284, 192), (264, 208, 248, 190), (230, 210, 212, 190),
               (194, 214, 178, 194), (160, 232, 0, 0)], right=(350, 256), left=(142, 256), sweep=4),
        [(148, 214), (156, 270), (164, 330), (180, 364, 'c'), (150, 370), (128, 340), (128, 270)],
        [(320, 214), (330, 270), (328, 330), (316, 366, 'c'), (344, 374), (358, 336), (354, 260)],
    ])
    # Headband with a lace edge.
    lace = [(130, 200), (138, 168), (150, 150), (168, 130), (190, 118), (214, 104), (238, 100), (262, 102),
            (288, 110), (312, 124), (332, 144), (346, 170), (352, 200)]
    p.form(spline(lace + [(336, 196), (300, 150), (232, 128), (166, 152), (140, 208)]), *ROYAL_WHITE, k=4, sw=5)
    p.form(spline([(138, 204), (154, 158), (232, 118), (312, 142), (344, 200), (330, 204), (298, 160),
                   (232, 136), (168, 166), (150, 210)]), *ROYAL_WHITE, k=5, sw=5)
    for side, name, kind in late:
        body.arm_and_hand(p, 'f', side, name, (h.skin, h.skin_sh), h.skin, h.skin_sh, hand=kind)
        body.puff(p, 'f', side, *DRESS)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Charlotte: tall royal knight, short silver hair, blue eyes, steel breastplate over a navy tunic.
SILVER = ('#dfe3ec', '#aab3c6')
NAVY = ('#2c3f70', '#1d2b52')
GLOVE_BLUE = ('#6f93c4', '#4d6f9e')
BLOOD_HAIR = ('#dfe3ec', '#aab3c6')
BLACK_ARMOUR = ('#3a3444', '#231f2b')
CRIMSON = ('#c4203c', '#8e142a')


def charlotte(blood=False):
    p = Pic()
    eyes = ('#e23048', '#a01428') if blood else ('#4a86d6', '#2d5ea6')
    h = Head(p, SKIN_LIGHT, 'f', eyes)
    if blood:
        aura(p, '#c4203c', opacity=0.35)
        aura(p, '#8e142a', opacity=0.3, spikes=11, r0=200, r1=250)
    armour = BLACK_ARMOUR if blood else STEEL
    tunic = ('#2a1a22', '#180e14') if blood else NAVY
    trim = CRIMSON if blood else GOLD
    gloves = CRIMSON if blood else GLOVE_BLUE
    # Short nape behind the neck.
    p.form(spline([(150, 300), (140, 200), (200, 120), (290, 116), (348, 180), (352, 300), (330, 360), (300, 330)]),
           *SILVER, k=10)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    body.garment(p, 'f', *tunic, neck='high')
    for side in ('far', 'near'):
        body.posed_arm(p, 'f', side, 'guard' if blood else 'cross_under', tunic, upper_only=True)
    plate = p.form(spline([(150, 452), (200, 420, 'c'), (232, 436), (266, 420, 'c'), (318, 452), (330, 560),
                           (316, 680, 'c'), (232, 700), (148, 680, 'c'), (136, 560)]), *armour, k=16)
    p.line(spline([(232, 440), (230, 690)], closed=False), sw=3.5)
    p.inside(plate, spline([(140, 640, 'c'), (330, 640, 'c'), (330, 700, 'c'), (140, 700, 'c')]), trim[0])
    p.line(spline([(142, 640), (232, 654), (324, 640)], closed=False), sw=4)
    p.form(spline([(232, 470, 'c'), (252, 500), (232, 536, 'c'), (212, 500)]), *trim, k=4, sw=4)
    p.fill(ellipse_path(190 + 10 * (p.m - 1), 486, 14, 6), WHITE, stroke=False)
    if blood:
        for side in ('far', 'near'):
            body.posed_arm(p, 'f', side, 'guard', tunic, lower_only=True)
    else:
        # Arms folded: the teacher waits for her pupil.
        body.crossed_arms(p, 'f', tunic, hand=lambda at, ang: body.glove(p, at, *gloves, *armour, r=54))
    # Pauldrons.
    for pts in ([(200, 424), (140, 418), (92, 446), (80, 500, 'c'), (120, 490), (160, 470)],
                [(266, 424), (326, 418), (374, 446), (390, 500, 'c'), (348, 490), (306, 470)]):
        p.form(spline(pts), *armour, k=9)
    p.line(spline([(92, 470), (140, 450), (190, 448)], closed=False), sw=3)
    p.line(spline([(376, 470), (328, 450), (280, 448)], closed=False), sw=3)
    # High collar.
    p.form(spline([(196, 372, 'c'), (270, 372, 'c'), (276, 424), (232, 440), (190, 424)]), *tunic, k=6)
    if blood:
        # Fists up, ready to strike.
        for side, r in (('near', 58), ('far', 54)):
            at, ang = body.pose_points('f', side, 'guard')[3:]
            body.glove(p, at, *gloves, *armour, r=r, raised=True)
    h.face()
    if blood:
        express(h, 'menace', '#5a5f70', eyes=dict(open_=0.84, tilt=7, glow=('#ff4058', '#b01830'), pupil=False))
    else:
        express(h, 'earnest', '#6d7590')
    hair = SILVER
    pieces = [
        bangs([(338, 240, 322, 196), (304, 224, 286, 186), (262, 214, 244, 180), (216, 222, 196, 188),
               (166, 262, 0, 0)], right=(350, 262), left=(140, 270), sweep=14),
        [(150, 210), (158, 270), (150, 326, 'c'), (132, 290), (132, 230)],
    ]
    hair_front(p, h, hair, pieces)
    if blood:
        for pts in ([(236, 116), (262, 124), (246, 210, 'c'), (232, 150)], [(298, 128), (316, 140), (322, 220, 'c'), (300, 160)],
                    [(176, 140), (196, 130), (176, 240, 'c'), (170, 180)]):
            p.form(spline(pts), '#9a1a30', '#6e0f20', k=4, sw=4)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Shared pieces for the men.
def male_hair_cap(p, hair, k=12, nape=360):
    p.form(spline([(140, 300), (128, 210), (150, 140), (210, 104), (284, 106), (338, 146), (354, 220),
                   (350, 300), (336, nape), (310, nape - 10), (300, 300)]), *hair, k=k)


def helmet(p, metal=STEEL, brim_y=214, plume=None, crest=None):
    if plume:
        p.form(spline([(240, 100), (250, 40), (300, 10), (372, 24), (404, 70), (380, 90), (330, 60), (286, 70),
                       (262, 108)]), *plume, k=10)
        for pts in ([(270, 60), (310, 36), (360, 40)], [(286, 80), (330, 56), (380, 70)]):
            p.line(spline(pts, closed=False), sw=3)
    d = spline([(128, brim_y + 20), (132, 160), (176, 108), (232, 94), (292, 104), (338, 148), (348, brim_y + 22)])
    p.form(d, *metal, k=12)
    p.form(spline([(122, brim_y + 26, 'c'), (126, brim_y - 2), (232, brim_y - 22), (346, brim_y - 4),
                   (354, brim_y + 26, 'c'), (232, brim_y + 6)]), *metal, k=6)
    p.line(spline([(232, 98), (232, brim_y - 20)], closed=False), sw=4)
    p.fill(ellipse_path(186 + 8 * (p.m - 1) * 0, 140, 12, 7), WHITE, stroke=False)
    if crest:
        p.form(ellipse_path(232, brim_y - 40, 14, 14), *crest, k=4, sw=4)


def beard(p, colour, shade, length=0, moustache=True, chin_only=False):
    """A short beard along the jaw (length adds a longer chin beard)."""
    if not chin_only:
        d = spline([(146, 282), (158, 322), (186, 356), (212, 368 + length * 0.4), (246, 362), (282, 340),
                    (310, 304), (320, 262), (330, 280), (322, 330), (290, 380 + length * 0.6),
                    (214, 400 + length), (166, 376 + length * 0.5), (138, 322)])
        p.form(d, colour, shade, k=8)
    if moustache:
        p.form(spline([(212, 316, 'c'), (236, 312), (258, 326), (240, 332), (212, 326, 'c'), (188, 334), (170, 328),
                       (188, 314)]), colour, shade, k=4, sw=4)


def moustache(p, colour, shade):
    p.form(spline([(210, 318, 'c'), (240, 310), (272, 326), (284, 344, 'c'), (250, 334), (212, 328, 'c'),
                   (176, 338), (148, 346, 'c'), (166, 322), (186, 312)]), colour, shade, k=4, sw=4)


def coat(p, build, cloth, trim=None, neck='high', buttons=None, poses=None):
    clip = body.garment(p, build, *cloth, neck=neck)
    for side in ('far', 'near'):
        if poses:
            body.posed_arm(p, build, side, poses[side == 'near'], cloth)
        else:
            body.sleeve(p, build, side, *cloth)
    if trim:
        p.line(spline([(232, 400), (236, 800)], closed=False), sw=4)
    if buttons:
        for y in (470, 530, 590, 650, 710):
            p.form(ellipse_path(218, y, 8, 8), *buttons, k=3, sw=3)
            p.form(ellipse_path(258, y, 8, 8), *buttons, k=3, sw=3)
    return clip


def collar(p, cloth, top=368):
    p.form(spline([(194, top, 'c'), (272, top, 'c'), (280, 426), (232, 444), (186, 426)]), *cloth, k=6)


def epaulettes(p, colour, build='m'):
    fx = body.BUILDS[build]['far_arm'][1][0]
    nx = body.BUILDS[build]['near_arm'][1][0]
    for pts in ([(fx - 10, 446), (fx + 30, 420), (fx + 74, 426), (fx + 60, 452)],
                [(nx + 10, 446), (nx - 30, 420), (nx - 74, 426), (nx - 60, 452)]):
        p.form(spline(pts), *colour, k=5, sw=5)
    for x0, dx in ((fx, 1), (nx, -1)):
        for i in range(4):
            p.line(spline([(x0 + dx * (4 + i * 14), 448), (x0 + dx * (2 + i * 14), 470)], closed=False), sw=3.5,
                   colour=colour[1])


def posed_hand(p, h, build, side, pose, kind='fist', r=26):
    at, ang = body.pose_points(build, side, pose)[3:]
    body.draw_hand(p, side, at, ang, kind, h.skin, h.skin_sh, r)
    return at, ang


def cuff(p, build, side, pose, colour, w=46):
    """A band round the wrist of a posed arm (bracers, sleeve cuffs)."""
    s, e, wr, hnd, ang = body.pose_points(build, side, pose)
    a = (e[0] + (wr[0] - e[0]) * 0.8, e[1] + (wr[1] - e[1]) * 0.8)
    body.limb(p, a, wr, w, w, *colour, k=3)


def hands(p, h, build):
    body.hand(p, body.BUILDS[build]['far_hand'], h.skin, h.skin_sh)
    body.hand(p, body.BUILDS[build]['near_hand'], h.skin, h.skin_sh)


# --------------------------------------------------------------------------------------------------
# Zac: young commander of Yutana, black hair, navy officer's coat with gold buttons, sword at the hip.
ZAC_HAIR = ('#34364a', '#1f2030')


def zac():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'm', ('#4a7cc8', '#2e5596'), lashes=False)
    male_hair_cap(p, ZAC_HAIR)
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.1)
    coat(p, 'm', NAVY, trim=True, buttons=GOLD, poses=('hip', 'hilt'))
    p.line(spline([(150, 730), (320, 730)], closed=False), sw=0.1)
    # Sword belt and hilt at the near hip.
    p.form(spline([(118, 700, 'c'), (344, 690, 'c'), (346, 722, 'c'), (118, 732, 'c')]), '#5a3a2a', '#3e271b', k=4)
    p.form(spline([(226, 696, 'c'), (246, 696, 'c'), (246, 728, 'c'), (226, 728, 'c')]), *GOLD, k=3, sw=4)
    p.form(spline([(318, 640, 'c'), (332, 632, 'c'), (360, 760, 'c'), (346, 766, 'c')]), '#4a3428', '#33231a', k=3, sw=4)
    p.form(spline([(296, 660, 'c'), (352, 640, 'c'), (356, 652, 'c'), (300, 672, 'c')]), *GOLD, k=3, sw=4)
    p.form(ellipse_path(318, 626, 9, 9), *GOLD, k=3, sw=4)
    epaulettes(p, GOLD)
    collar(p, NAVY)
    p.line(spline([(196, 380), (270, 380)], closed=False), sw=3, colour=GOLD[0])
    # A fist on the hip, the other hand on the sword: the commander at ease.
    posed_hand(p, h, 'm', 'far', 'hip')
    posed_hand(p, h, 'm', 'near', 'hilt')
    h.face()
    express(h, 'confident', '#1f2030')
    hair_front(p, h, ZAC_HAIR, [
        bangs([(340, 238, 326, 190), (310, 222, 290, 176), (270, 214, 252, 170), (228, 222, 210, 172),
               (184, 232, 166, 186), (150, 252, 0, 0)], right=(352, 262), left=(140, 262), sweep=10),
        [(140, 220), (150, 262), (146, 300, 'c'), (132, 262)],
    ])
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Mark: captain of the royal guard, middle-aged, short brown beard, helmet under the arm.
MARK_HAIR = ('#7a5236', '#583a25')
TABARD = SEA


def mark(expr='stern'):
    p = Pic()
    h = Head(p, SKIN_TAN, 'm', ('#6a8a5a', '#4a6a3e'), lashes=False)
    male_hair_cap(p, MARK_HAIR, nape=340)
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.25)
    body.garment(p, 'm', *STEEL, neck='round')
    # Stern: the free arm folded across the chest; kind: a hand raised in greeting.
    mark_pose = 'wave' if expr == 'kind' else 'cross_over'
    body.posed_arm(p, 'm', 'far', mark_pose, STEEL, upper_only=True)
    tab = p.form(spline([(160, 440, 'c'), (304, 440, 'c'), (316, 800, 'c'), (150, 800, 'c')]), *TABARD, k=14)
    p.form(spline([(232, 520, 'c'), (262, 556), (232, 592, 'c'), (202, 556)]), *GOLD, k=4, sw=4)
    for pts in ([(200, 424), (130, 414), (78, 444), (62, 506, 'c'), (110, 492), (160, 468)],
                [(266, 424), (336, 414), (388, 444), (404, 506, 'c'), (356, 492), (306, 468)]):
        p.form(spline(pts), *STEEL, k=9)
    # Near arm bent, holding the helmet against the hip.
    p.form(spline([(342, 430), (392, 448), (410, 540), (404, 630), (350, 670), (334, 610), (352, 560), (346, 520)]),
           *STEEL, k=9)
    # The helmet: a plume, the dome, the brim and a nose guard, seen from the side; held in towards
    # the body so that it stays on screen when Mark stands at the side.
    p.group('<g transform="translate(-34 0)">')
    p.form(spline([(320, 630), (350, 590), (410, 580), (448, 610), (446, 640), (410, 616), (360, 622)]), *SEA, k=6)
    dome = p.form(spline([(276, 752, 'c'), (280, 680), (330, 636), (380, 630), (430, 660), (446, 720),
                          (446, 752, 'c')]), *STEEL, k=14)
    p.form(spline([(266, 748, 'c'), (452, 748, 'c'), (452, 772, 'c'), (266, 772, 'c')]), *STEEL, k=5, sw=5)
    p.form(spline([(266, 700, 'c'), (290, 700, 'c'), (294, 790, 'c'), (270, 790, 'c')]), *STEEL, k=4, sw=5)
    p.line(spline([(300, 700), (360, 690), (440, 704)], closed=False), sw=3.5)
    p.fill(ellipse_path(330 - 10 * p.m, 668, 16, 8), WHITE, stroke=False)
    body.hand(p, (352, 690), h.skin, h.skin_sh, r=22)
    p.end()
    body.posed_arm(p, 'm', 'far', mark_pose, STEEL, lower_only=True)
    posed_hand(p, h, 'm', 'far', mark_pose, 'open' if expr == 'kind' else 'fist', r=28)
    h.face()
    beard(p, *MARK_HAIR)
    if expr == 'kind':
        express(h, 'kind', MARK_HAIR[1], eyes=dict(closed='happy'), mouth='open', mouth_at=dict(y=336),
                brow=dict(raise_=8, tilt=-5, arch=7, thick=9))
    else:
        express(h, 'stern', MARK_HAIR[1], mouth='frown', mouth_at=dict(y=342),
                brow=dict(raise_=-8, tilt=10, arch=1, thick=10))
    h.wrinkles()
    hair_front(p, h, MARK_HAIR, [
        bangs([(336, 214, 316, 186), (290, 196, 262, 178), (226, 196, 200, 180), (160, 228, 0, 0)],
              right=(352, 250), left=(140, 250), sweep=6),
    ])
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Mellisa: Kaiser's sister, long dark hair, violet gown with gold jewellery.
MEL_HAIR = ('#3d2b4e', '#281c36')
GOWN = ('#8e55b8', '#6b3a92')


def mellisa(expr='composed'):
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'f', ('#b07ad8', '#7e4eaa'))
    p.form(spline([(120, 700, 'c'), (100, 520), (112, 300), (128, 170), (190, 110), (276, 108), (340, 150),
                   (364, 300), (372, 520), (352, 720, 'c'), (300, 640), (232, 600), (160, 640)]), *MEL_HAIR, k=14)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    g = body.garment(p, 'f', *GOWN, neck='none',
                     pts=[(118, 470, 'c'), (180, 486), (232, 470), (286, 486), (346, 470, 'c'), (346, 520),
                          (336, 620), (330, 800, 'c'), (132, 800, 'c'), (126, 620), (114, 520)])
    p.inside(g, spline([(110, 700, 'c'), (350, 700, 'c'), (350, 716, 'c'), (110, 716, 'c')]), GOLD[0])
    p.line(spline([(120, 700), (340, 700)], closed=False), sw=3.5)
    p.line(spline([(120, 716), (340, 716)], closed=False), sw=3.5)
    # Composed: hands folded before her; grieving: a hand to her mouth, the other at her heart.
    mel = {'far': 'folded', 'near': 'folded'} if expr == 'composed' else {'far': 'mouth', 'near': 'chest'}

    def mel_arm(side):
        body.posed_arm(p, 'f', side, mel[side], (h.skin, h.skin_sh), GOWN, widths=(48, 46, 64))
        posed_hand(p, h, 'f', side, mel[side], 'open' if mel[side] == 'mouth' else 'fist', r=24)
    for side in ('near', 'far'):
        if mel[side] != 'mouth':
            mel_arm(side)
    # Necklace with a violet stone.
    p.line(spline([(198, 404), (208, 440), (232, 452), (258, 440), (268, 404)], closed=False), sw=6, colour=GOLD[1])
    p.line(spline([(198, 404), (208, 440), (232, 452), (258, 440), (268, 404)], closed=False), sw=3, colour=GOLD[0])
    p.form(spline([(232, 448, 'c'), (244, 464), (232, 482, 'c'), (220, 464)]), *GOWN, k=3, sw=4)
    h.face()
    express(h, expr, MEL_HAIR[1])
    p.form(ellipse_path(328, 312, 6, 9), *GOLD, k=2, sw=3)
    hair_front(p, h, MEL_HAIR, [
        [(142, 252), (134, 188), (160, 138), (214, 110), (276, 112), (324, 142), (346, 196), (352, 256, 'c'),
         (334, 214), (300, 176), (250, 160, 'c'), (220, 190), (170, 222), (150, 270, 'c')],
        [(150, 200), (162, 260), (160, 340), (150, 420), (138, 520, 'c'), (122, 420), (126, 300)],
        [(318, 200), (332, 260), (336, 350), (346, 440, 'c'), (360, 360), (352, 250)],
    ])
    # A thin gold circlet.
    p.line(spline([(144, 214), (180, 168), (232, 152), (290, 158), (340, 196)], closed=False), sw=8)
    p.line(spline([(144, 214), (180, 168), (232, 152), (290, 158), (340, 196)], closed=False), sw=4, colour=GOLD[0])
    p.form(spline([(232, 140, 'c'), (244, 156), (232, 172, 'c'), (220, 156)]), '#b07ad8', '#7e4eaa', k=3, sw=3)
    if mel['far'] == 'mouth':
        mel_arm('far')
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Kaiser: emperor of Tyrian, white hair, gold crown, crimson cloak, gold armour. Faces right.
KAISER_HAIR = ('#f1f0f4', '#c4c5d4')
CLOAK = ('#b3243b', '#84162b')


def crown(p):
    p.form(spline([(150, 178, 'c'), (156, 120, 'c'), (184, 150), (204, 96, 'c'), (228, 140), (240, 80, 'c'),
                   (256, 138), (282, 94, 'c'), (296, 146), (326, 112, 'c'), (326, 176, 'c'), (240, 160)]), *GOLD, k=6)
    p.form(spline([(148, 176, 'c'), (240, 156), (330, 174, 'c'), (332, 198, 'c'), (240, 180), (146, 200, 'c')]),
           *GOLD, k=4, sw=5)
    for x, y in ((192, 180), (240, 168), (290, 178)):
        p.form(ellipse_path(x, y, 8, 7), *CLOAK, k=2, sw=3)
    p.fill(ellipse_path(214 - 10 * p.m, 128, 4, 10), WHITE, stroke=False)


def kaiser(enraged=False):
    p = Pic(faces_right=True)
    h = Head(p, SKIN_LIGHT, 'm', ('#b8323e', '#80202a'), lashes=False)
    if enraged:
        aura(p, '#3a1842', opacity=0.55, spikes=12)
        aura(p, '#1e0c26', opacity=0.5, spikes=9, r0=190, r1=240)
    # The cloak hangs behind the whole figure.
    p.form(spline([(100, 430), (40, 560), (20, 800, 'c'), (440, 800, 'c'), (424, 560), (366, 430), (232, 410)]),
           *CLOAK, k=18)
    if enraged:
        # Wild locks thrown back, drawn first so the hair mass covers their roots.
        for pts in ([(300, 150), (400, 120), (350, 200)], [(330, 210), (420, 214), (352, 262)],
                    [(340, 280), (414, 318), (350, 330)], [(330, 350), (392, 410), (330, 400)],
                    [(250, 110), (300, 56), (300, 120)]):
            p.form(spline([pts[0], pts[1] + ('c',), pts[2]]), *KAISER_HAIR, k=6)
    # Back hair to the nape.
    p.form(spline([(136, 300), (124, 200), (160, 128), (232, 100), (306, 120), (352, 190), (360, 300), (366, 420),
                   (330, 440), (316, 360), (300, 300)]), *KAISER_HAIR, k=12)
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.15)
    body.garment(p, 'm', '#3a2a30', '#261b20', neck='high')
    # Arrogant: a fist on the hip, the other hand held out as if to receive a crown; enraged: both
    # fists raised.
    kz = {'far': 'fist_up', 'near': 'fist_up'} if enraged else {'far': 'out', 'near': 'hip'}
    for side in ('far', 'near'):
        body.posed_arm(p, 'm', side, kz[side], ('#3a2a30', '#261b20'), upper_only=True)
    plate = p.form(spline([(140, 450), (200, 420, 'c'), (232, 432), (266, 420, 'c'), (326, 450), (338, 560),
                           (324, 700, 'c'), (232, 720), (140, 700, 'c'), (126, 560)]), *GOLD, k=16)
    p.line(spline([(232, 440), (232, 710)], closed=False), sw=3.5)
    p.form(spline([(232, 500, 'c'), (268, 540), (232, 590, 'c'), (196, 540)]), *CLOAK, k=5, sw=4)
    p.fill(ellipse_path(180 - 10 * p.m, 480, 16, 7), WHITE, stroke=False)
    # Gold pauldrons and the cloak's clasp chain.
    for pts in ([(200, 420), (120, 410), (62, 446), (48, 520, 'c'), (100, 500), (160, 468)],
                [(266, 420), (346, 410), (402, 446), (416, 520, 'c'), (364, 500), (306, 468)]):
        p.form(spline(pts), *GOLD, k=9)
    p.line(spline([(130, 450), (232, 470), (336, 450)], closed=False), sw=7)
    p.line(spline([(130, 450), (232, 470), (336, 450)], closed=False), sw=3.5, colour=GOLD[0])
    collar(p, ('#3a2a30', '#261b20'))
    for side in ('near', 'far'):
        body.posed_arm(p, 'm', side, kz[side], ('#3a2a30', '#261b20'), lower_only=True)
        cuff(p, 'm', side, kz[side], GOLD, w=54)
        posed_hand(p, h, 'm', side, kz[side], 'open' if kz[side] == 'out' else 'fist', r=28)
    h.face()
    if enraged:
        express(h, 'enraged', '#8a8c9e', mouth='snarl', mouth_at=dict(w=1.25))
    else:
        express(h, 'arrogant', '#9a9cae')
    pieces = [
        [(142, 252), (134, 188), (160, 138), (214, 110), (276, 112), (324, 142), (346, 196), (352, 252, 'c'),
         (330, 206), (290, 180), (240, 168, 'c'), (212, 200), (176, 214), (150, 264, 'c')],
        [(150, 200), (162, 250), (156, 300, 'c'), (138, 262)],
    ]
    if enraged:
        pieces.append([(222, 176), (200, 240), (204, 276, 'c'), (216, 232), (240, 186)])
    hair_front(p, h, KAISER_HAIR, pieces)
    if not enraged:
        crown(p)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Jin: an old information broker of Malneri, grey beard, round glasses, teal robe, a pipe.
GREY = ('#c9c9cf', '#9d9daa')
TEAL = ('#2a9a8e', '#1d7168')


def jin():
    p = Pic()
    h = Head(p, SKIN_TAN, 'old', ('#5a4a3a', '#3a2e22'), lashes=False)
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.1)
    body.garment(p, 'm', *TEAL, neck='deep_v')
    # A white under-robe in the V.
    p.form(spline([(212, 440, 'c'), (256, 440, 'c'), (234, 500, 'c')]), *ROYAL_WHITE, k=3, sw=4)
    p.line(spline([(180, 420), (234, 520), (290, 420)], closed=False), sw=14, colour=TEAL[1])
    p.line(spline([(180, 420), (234, 520), (290, 420)], closed=False), sw=4)
    p.form(spline([(120, 640, 'c'), (346, 630, 'c'), (348, 672, 'c'), (118, 680, 'c')]), '#e0b84a', '#b8903a', k=4)
    # Wide sleeves: the near hand rests in front, the far one holds the pipe up, between two puffs.
    body.posed_arm(p, 'm', 'near', 'folded', TEAL, widths=(58, 56, 74))
    posed_hand(p, h, 'm', 'near', 'folded')
    body.posed_arm(p, 'm', 'far', 'pipe', TEAL, widths=(58, 56, 74))
    pipe_at, pipe_ang = body.pose_points('m', 'far', 'pipe')[3:]
    h.face()
    # Grey hair on the sides only; the crown of the head is bald.
    p.form(spline([(140, 290), (130, 220), (146, 180), (164, 220), (166, 280)]), *GREY, k=6)
    p.form(spline([(310, 290), (318, 200), (338, 170), (356, 230), (352, 300)]), *GREY, k=6)
    express(h, 'kind', '#8a8a96', eyes=dict(open_=0.7, look=(-5, 1)), size=None) if False else None
    h.eyes(open_=0.7, look=(-5, 1), size=0.85)
    h.brows(raise_=6, tilt=-3, arch=5, thick=10, colour='#d8d8de')
    h.nose()
    h.wrinkles()
    beard(p, *GREY, length=60, moustache=False)
    p.form(spline([(196, 320, 'c'), (232, 312), (262, 330), (240, 340), (200, 334, 'c'), (172, 344), (156, 340),
                   (176, 320)]), *GREY, k=4, sw=4)
    p.line(spline([(204, 346), (218, 350), (232, 346)], closed=False), sw=3.5)
    # Round glasses.
    for cx, r in ((184, 30), (266, 33)):
        p.line(ellipse_path(cx, 270, r, r * 0.9), sw=5)
    p.line(spline([(214, 266), (222, 260), (233, 266)], closed=False), sw=4)
    p.line(spline([(299, 266), (328, 258)], closed=False), sw=4)
    # The pipe, taken from his lips while he talks: stem towards the mouth, bowl up, smoke rising.
    hx, hy = pipe_at
    p.form(spline([(hx - 16, hy - 2, 'c'), (hx + 64, hy - 40, 'c'), (hx + 68, hy - 30, 'c'), (hx - 12, hy + 10, 'c')]),
           '#6a4428', '#4a2e1a', k=2, sw=4)
    bx, by = hx - 30, hy - 46
    p.form(spline([(bx - 17, by, 'c'), (bx + 17, by, 'c'), (bx + 15, by + 46), (bx, by + 56), (bx - 15, by + 46)]),
           '#7a5030', '#553620', k=5, sw=5)
    p.fill(ellipse_path(bx, by + 2, 15, 4), OUTLINE, stroke=False)
    for pts in ([(bx - 2, by - 16), (bx - 16, by - 40), (bx + 2, by - 64), (bx - 12, by - 90)],
                [(bx + 12, by - 24), (bx + 22, by - 48), (bx + 12, by - 72)]):
        p.line(spline(pts, closed=False), sw=5, colour='#ffffff', opacity=0.8)
    body.draw_hand(p, 'far', pipe_at, pipe_ang, 'fist', h.skin, h.skin_sh, 26)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Karen, "the laughing woman": green hair in two long braids, wide grin, dark green coat, knives.
KAREN_HAIR = ('#5bb86e', '#3d8e51')
KAREN_COAT = ('#2f4d3b', '#1f3428')


def braid(p, hair, x0, y0, x1, y1, n=8, w=22):
    for i in range(n):
        t = i / (n - 1)
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        ww = w * (1 - 0.35 * t)
        p.form(spline([(x - ww, y), (x, y - ww * 1.1), (x + ww, y), (x, y + ww * 1.2)]), *hair, k=5, sw=5)
    p.form(spline([(x1 - 10, y1 + 18, 'c'), (x1 + 10, y1 + 18, 'c'), (x1 + 8, y1 + 34, 'c'), (x1 - 8, y1 + 34, 'c')]),
           '#d8364a', '#a8243a', k=2, sw=4)
    p.form(spline([(x1 - 6, y1 + 34, 'c'), (x1 + 6, y1 + 34, 'c'), (x1 + 14, y1 + 70), (x1, y1 + 60), (x1 - 14, y1 + 70)]),
           *hair, k=4, sw=4)


def karen():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'f', ('#e2c23a', '#b09020'))
    p.form(spline([(130, 330), (122, 230), (150, 140), (220, 104), (290, 108), (344, 150), (358, 240), (350, 330),
                   (300, 340), (232, 300), (170, 340)]), *KAREN_HAIR, k=12)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    g = body.garment(p, 'f', *KAREN_COAT, neck='deep_v')
    p.inside(g, spline([(200, 420, 'c'), (268, 420, 'c'), (234, 500, 'c')]), '#1a2a20')
    # Belts with knife sheaths across the chest.
    p.form(spline([(130, 470, 'c'), (150, 452, 'c'), (346, 640, 'c'), (334, 664, 'c')]), '#5a3a2a', '#3e271b', k=3, sw=4)
    for t in (0.3, 0.5, 0.7):
        x, y = 130 + 210 * t, 466 + 186 * t
        p.form(spline([(x - 8, y - 20, 'c'), (x + 8, y - 14, 'c'), (x + 6, y + 16, 'c'), (x - 8, y + 12, 'c')]), *STEEL,
               k=2, sw=3)
    # A fist on the hip; the far hand raised, three knives fanned between the fingers.
    body.posed_arm(p, 'f', 'near', 'hip', KAREN_COAT)
    posed_hand(p, h, 'f', 'near', 'hip', r=24)
    body.posed_arm(p, 'f', 'far', 'hold_up', KAREN_COAT)
    kx, ky = body.pose_points('f', 'far', 'hold_up')[3]
    import math
    for ang in (-28, 0, 28):
        a = math.radians(ang)
        bx, by = kx + math.sin(a) * 10, ky - 20
        tip = (bx + math.sin(a) * 120, by - math.cos(a) * 120)
        left = (bx + math.cos(a) * 10, by + math.sin(a) * 10)
        right = (bx - math.cos(a) * 10, by - math.sin(a) * 10)
        p.form(spline([left + ('c',), tip + ('c',), right + ('c',)]), *STEEL, k=3, sw=4)
        p.fill(ellipse_path(bx + math.sin(a) * 60 - 3 * p.m, by - math.cos(a) * 60, 2.5, 14), WHITE, stroke=False)
    posed_hand(p, h, 'f', 'far', 'hold_up', r=24)
    h.face()
    express(h, 'grin', '#2f6a3e')
    hair_front(p, h, KAREN_HAIR, [
        bangs([(334, 236, 312, 190), (290, 218, 262, 170), (236, 190, 222, 150), (200, 214, 182, 180),
               (160, 244, 0, 0)], right=(350, 256), left=(142, 256), sweep=6),
    ])
    braid(p, KAREN_HAIR, 146, 330, 128, 660)
    braid(p, KAREN_HAIR, 324, 330, 290, 660)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Maya, the iron mask: dark cloak and hood, a full steel mask with a narrow visor, big gauntlets.
MAYA_CLOAK = ('#3e3953', '#28243a')


def maya():
    p = Pic()
    h = Head(p, STEEL, 'f')
    # Hood behind the head, the cloak over the body.
    p.form(spline([(104, 420), (100, 260), (130, 140), (200, 84), (270, 82), (340, 120), (374, 240), (372, 420),
                   (232, 440)]), *MAYA_CLOAK, k=16)
    body.garment(p, 'f', '#4a4458', '#322e40', neck='high')
    p.form(spline([(90, 440), (232, 400), (376, 440), (420, 600), (430, 800, 'c'), (40, 800, 'c'), (44, 600)]),
           *MAYA_CLOAK, k=18)
    p.line(spline([(150, 470), (130, 640), (120, 800)], closed=False), sw=3.5)
    p.line(spline([(320, 470), (340, 640), (356, 800)], closed=False), sw=3.5)
    p.form(ellipse_path(232, 436, 20, 20), *STEEL, k=5, sw=5)
    # The mask is the face itself, in steel: a ridge, a narrow visor and rivets.
    h.face(ear=False)
    p.line(spline([(210, 130), (212, 240), (206, 350)], closed=False), sw=3.5)
    visor = spline([(140, 258, 'c'), (322, 256, 'c'), (318, 282, 'c'), (144, 284, 'c')])
    p.fill(visor, '#1a1722', sw=5)
    p.fill(spline([(160, 266, 'c'), (180, 266, 'c'), (178, 274, 'c'), (160, 274, 'c')]), '#e34a5a', stroke=False, opacity=0.9)
    p.fill(spline([(262, 266, 'c'), (290, 266, 'c'), (288, 274, 'c'), (262, 274, 'c')]), '#e34a5a', stroke=False, opacity=0.9)
    for y in (320, 336):
        for x in (186, 206, 226):
            p.line(spline([(x, y), (x + 8, y)], closed=False), sw=3)
    for x, y in ((160, 220), (290, 220), (170, 320), (280, 316)):
        p.form(ellipse_path(x, y, 5, 5), *STEEL, k=2, sw=3)
    p.fill(ellipse_path(180 - 8 * p.m, 190, 16, 9), WHITE, stroke=False)
    # The hood's rim around the mask.
    p.form(spline([(106, 380, 'c'), (112, 230), (150, 130), (232, 96), (318, 128), (360, 230), (368, 380, 'c'),
                   (340, 330), (336, 220), (300, 150), (232, 130), (166, 154), (136, 230), (134, 340)]), *MAYA_CLOAK, k=8)
    # Two-handed fighting gauntlets raised in a guard.
    for (gx, gy, r) in ((140, 620, 66), (330, 580, 72)):
        body.glove(p, (gx, gy), *STEEL, '#4a4458', '#322e40', r=r, raised=True)
        for i in (-0.45, -0.1, 0.25):
            p.line(spline([(gx - r * 0.55, gy + r * i), (gx + r * 0.1, gy + r * (i - 0.08)), (gx + r * 0.85, gy + r * i)],
                          closed=False), sw=3.5)
        for t in (-0.4, 0.1, 0.6):
            p.form(spline([(gx + r * t - 7, gy - r * 0.8, 'c'), (gx + r * t, gy - r * 1.06, 'c'), (gx + r * t + 7, gy - r * 0.8, 'c')]),
                   *STEEL, k=2, sw=3.5)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Yutana's guards: blue tabards with a gold sun, steel helmets; the chief has a plume and a moustache.
def sun(p, x, y, r=26):
    import math
    pts = []
    for i in range(24):
        a = math.pi * 2 * i / 24
        rr = r if i % 2 == 0 else r * 0.7
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr, 'c'))
    p.form(spline(pts), *GOLD, k=4, sw=4)
    p.form(ellipse_path(x, y, r * 0.45, r * 0.45), *GOLD, k=3, sw=3)


def guard(chief=False):
    p = Pic()
    h = Head(p, SKIN_LIGHT if not chief else SKIN_TAN, 'm' if not chief else 'old',
             ('#6a5a3a', '#4a3e26') if not chief else ('#4a6aa0', '#2e4a7a'), lashes=False)
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.2)
    body.garment(p, 'm', *STEEL, neck='round')
    # The guard holds his spear on the side towards the screen's middle, a fist on the hip; the chief
    # stands with both fists on his hips.
    gp = {'far': 'hip' if chief else 'hold_up', 'near': 'hip'}
    for side in ('far', 'near'):
        body.posed_arm(p, 'm', side, gp[side], STEEL)
        # Mail rings along the upper arm.
        s0, e0 = body.pose_points('m', side, gp[side])[:2]
        for t in (0.35, 0.6, 0.85):
            c = (s0[0] + (e0[0] - s0[0]) * t, s0[1] + (e0[1] - s0[1]) * t)
            p.line(spline([(c[0] - 16, c[1] - 3), (c[0], c[1] + 4), (c[0] + 16, c[1] - 3)], closed=False), sw=2.5,
                   colour=STEEL[1])
    tab = p.form(spline([(150, 430, 'c'), (316, 430, 'c'), (326, 800, 'c'), (140, 800, 'c')]), *SEA, k=14)
    p.inside(tab, spline([(140, 430, 'c'), (330, 430, 'c'), (330, 446, 'c'), (140, 446, 'c')]), GOLD[0])
    sun(p, 232, 560, 36)
    p.form(spline([(120, 690, 'c'), (344, 690, 'c'), (344, 716, 'c'), (120, 716, 'c')]), '#5a3a2a', '#3e271b', k=3)
    p.form(spline([(220, 686, 'c'), (246, 686, 'c'), (246, 720, 'c'), (220, 720, 'c')]), *GOLD, k=2, sw=4)
    for side in ('far', 'near'):
        if gp[side] == 'hip':
            posed_hand(p, h, 'm', side, 'hip', r=28)
    h.face()
    if chief:
        express(h, 'stern', '#5a4a3a', mouth='flat', mouth_at=dict(y=346))
        moustache(p, '#6a5236', '#4a3822')
        h.wrinkles()
    else:
        express(h, 'neutral', '#4a3e26', mouth='flat')
    for pts in ([(140, 230), (150, 280), (144, 300, 'c'), (132, 262)], [(320, 226), (336, 270), (340, 300, 'c'), (350, 250)]):
        p.form(spline(pts), '#6a5236' if chief else '#5a4030', '#3e2c1c', k=5)
    helmet(p, brim_y=214, plume=('#f4f4f8', '#c8ccd8') if chief else None, crest=SEA if chief else None)
    if not chief:
        # The spear held upright in the far hand.
        sx = body.pose_points('m', 'far', 'hold_up')[3][0]
        p.form(spline([(sx - 8, 800, 'c'), (sx - 8, 150, 'c'), (sx + 8, 150, 'c'), (sx + 8, 800, 'c')]), '#8a5a34', '#664020',
               k=3, sw=4)
        p.form(spline([(sx, 50, 'c'), (sx + 20, 120), (sx + 12, 160, 'c'), (sx - 12, 160, 'c'), (sx - 20, 120)]), *STEEL,
               k=5, sw=5)
        posed_hand(p, h, 'm', 'far', 'hold_up', r=28)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Tyrian's soldiers: crimson uniforms; the captain has a red-plumed helmet, the redhat a tall red hat.
TYR_RED = ('#b3243b', '#84162b')
TYR_DARK = ('#3a2a30', '#261b20')


def tyrian_uniform(p, h, poses=None):
    """poses (far, near) of body.POSES, or None for folded arms."""
    body.torso(p, 'm', h.skin, h.skin_sh)
    h.neck(width=1.15)
    coat(p, 'm', TYR_RED, trim=True, neck='high', poses=poses or ('cross_under', 'cross_under'))
    p.form(spline([(120, 690, 'c'), (344, 690, 'c'), (344, 716, 'c'), (120, 716, 'c')]), *TYR_DARK, k=3)
    for y in (470, 530, 590, 650):
        p.form(ellipse_path(246, y, 7, 7), *GOLD, k=2, sw=3)
    # Black shoulder cords and collar.
    p.line(spline([(120, 440), (180, 500), (232, 470)], closed=False), sw=8, colour=GOLD[1])
    p.line(spline([(120, 440), (180, 500), (232, 470)], closed=False), sw=4, colour=GOLD[0])
    collar(p, TYR_DARK)
    if poses:
        for side, pose in zip(('far', 'near'), poses):
            posed_hand(p, h, 'm', side, pose, r=28)
    else:
        body.crossed_arms(p, 'm', TYR_RED, skin=(h.skin, h.skin_sh))


def red_captain():
    p = Pic(faces_right=True)
    h = Head(p, SKIN_TAN, 'm', ('#7a3a2a', '#562618'), lashes=False)
    # A clenched fist before the chest, the other on the hip.
    tyrian_uniform(p, h, ('guard', 'hip'))
    h.face()
    express(h, 'stern', '#3a2418', mouth='grit', brow=dict(raise_=-6, tilt=11, arch=1, thick=10))
    p.line(spline([(290, 300), (300, 336)], closed=False), sw=3)
    for pts in ([(140, 230), (150, 290), (144, 320, 'c'), (130, 262)], [(320, 226), (336, 280), (340, 320, 'c'), (352, 250)]):
        p.form(spline(pts), '#3a2418', '#24160e', k=5)
    helmet(p, brim_y=214, plume=('#d8364a', '#a8243a'), crest=TYR_RED)
    return p.svg()


def redhat():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'm', ('#5a6a3a', '#3e4a26'), lashes=False)
    tyrian_uniform(p, h)
    h.face()
    express(h, 'sneer', '#4a2a1a')
    for pts in ([(140, 220), (150, 290), (144, 320, 'c'), (130, 262)], [(318, 216), (336, 280), (344, 326, 'c'), (356, 250)]):
        p.form(spline(pts), '#5a3420', '#3e2214', k=5)
    # The tall hat.
    p.form(spline([(140, 214, 'c'), (154, 40, 'c'), (318, 30, 'c'), (334, 212, 'c'), (232, 196)]), *TYR_RED, k=14)
    p.form(spline([(132, 226, 'c'), (136, 188), (232, 176), (338, 186), (342, 226, 'c'), (232, 210)]), *TYR_DARK, k=5)
    p.form(spline([(232, 90, 'c'), (256, 120), (232, 156, 'c'), (208, 120)]), *GOLD, k=4, sw=4)
    p.line(spline([(160, 60), (312, 52)], closed=False), sw=4, colour=GOLD[0])
    return p.svg()
