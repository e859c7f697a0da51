"""The six women of the Assorted Raw Fish, each a sea creature at a glance, and Eva's white mare."""
import math
from svgkit import Pic, spline, ellipse_path, OUTLINE, WHITE
import face
from face import Head, SKIN_LIGHT, SKIN_TAN, express
import body
from palette import RED, GOLD, ROYAL_WHITE, STEEL, SEA
from people import bangs, hair_front, aura, wisps


def segments(p, pts, widths, colour, shade, k=6):
    """A row of overlapping rounded bands along a path (shrimp tail, tentacles, braids)."""
    for (x, y), w in zip(pts, widths):
        p.form(ellipse_path(x, y, w, w * 0.8), colour, shade, k=k, sw=5)


def arc_points(cx, cy, r, a0, a1, n):
    return [(cx + math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))) * r,
             cy + math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1))) * r) for i in range(n)]


# --------------------------------------------------------------------------------------------------
# Lucy, the shrimp: coral-orange hair curled like a shrimp tail, two antenna hairpins, a short blade.
SHRIMP_HAIR = ('#ff8a62', '#e0603e')
SHRIMP_TOP = ('#f9e2cf', '#dcbda6')


def shrimp():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'f', ('#2a9a9a', '#1a6e6e'))
    # Antennae: two long thin hairpins sweeping back from the crown.
    for pts in ([(250, 120), (300, 40), (390, 10), (450, 30)], [(226, 118), (250, 30), (330, -20), (420, -10)]):
        p.line(spline(pts, closed=False), sw=9)
        p.line(spline(pts, closed=False), sw=4, colour=SHRIMP_HAIR[0])
    # The curled ponytail: segments curling up behind the head, ending in a fan.
    curl = arc_points(326, 176, 58, -170, 140, 8)
    p.form(spline([(290, 120), (330, 100), (380, 140), (390, 220), (350, 250), (310, 230)]), *SHRIMP_HAIR, k=10)
    segments(p, curl[1:], [46, 44, 42, 40, 36, 32, 28], *SHRIMP_HAIR)
    ex, ey = curl[-1]
    for ang in (-40, 0, 40):
        a = math.radians(200 + ang)
        tip = (ex + math.cos(a) * 60, ey + math.sin(a) * 60)
        p.form(spline([(ex, ey - 8, 'c'), (tip[0] + 12, tip[1] - 6), (tip[0], tip[1], 'c'), (tip[0] - 6, tip[1] + 12),
                       (ex, ey + 8, 'c')]), *SHRIMP_HAIR, k=4, sw=5)
    p.form(spline([(136, 300), (124, 210), (150, 140), (220, 106), (292, 110), (342, 150), (356, 240), (344, 300),
                   (300, 280), (232, 240)]), *SHRIMP_HAIR, k=12)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    g = body.garment(p, 'f', *SHRIMP_HAIR, neck='high')
    # Shell segments across the body, each overlapping the one below like a shrimp's.
    for y in (480, 550, 620, 690):
        p.inside(g, spline([(100, y - 34), (232, y - 48), (370, y - 34), (370, y - 16), (232, y - 30), (100, y - 16)]),
                 SHRIMP_TOP[0])
        p.line(spline([(122, y - 16), (232, y - 30), (340, y - 16)], closed=False), sw=4)
        p.line(spline([(122, y - 34), (232, y - 48), (340, y - 34)], closed=False), sw=3)
    # A fist on the hip, the blade raised by her cheek on the side towards the screen's middle.
    sleeves = ('#3d3447', '#282232')
    body.posed_arm(p, 'f', 'near', 'hip', sleeves)
    body.posed_arm(p, 'f', 'far', 'hold_up', sleeves)
    # A coral scarf around the neck.
    p.form(spline([(188, 372, 'c'), (276, 372, 'c'), (290, 418), (232, 440), (176, 418)]), *SHRIMP_HAIR, k=6)
    p.form(spline([(270, 410), (300, 420), (316, 500, 'c'), (288, 480), (262, 440)]), *SHRIMP_HAIR, k=5)
    # The short blade, point up, tilted away from her face.
    bx, by = body.pose_points('f', 'far', 'hold_up')[3]
    p.form(spline([(bx - 11, by - 28, 'c'), (bx + 11, by - 28, 'c'), (bx - 2, by - 120), (bx - 34, by - 178, 'c'),
                   (bx - 18, by - 110)]), *STEEL, k=3, sw=4)
    p.form(spline([(bx - 26, by - 34, 'c'), (bx + 24, by - 26, 'c'), (bx + 22, by - 14, 'c'), (bx - 28, by - 22, 'c')]),
           *GOLD, k=2, sw=4)
    p.fill(ellipse_path(bx - 10 - 2 * p.m, by - 90, 3, 16), WHITE, stroke=False)
    body.draw_hand(p, 'far', (bx, by), 180, 'fist', h.skin, h.skin_sh, 24)
    at, ang = body.pose_points('f', 'near', 'hip')[3:]
    body.draw_hand(p, 'near', at, ang, 'fist', h.skin, h.skin_sh, 24)
    h.face()
    express(h, 'sly', '#a84430')
    hair_front(p, h, SHRIMP_HAIR, [
        bangs([(336, 232, 314, 188), (292, 216, 272, 176), (250, 212, 230, 174), (206, 220, 188, 184),
               (162, 246, 0, 0)], right=(350, 256), left=(142, 260), sweep=12),
        [(150, 210), (160, 270), (154, 330, 'c'), (134, 280), (134, 230)],
    ])
    p.form(ellipse_path(238, 122, 9, 9), *GOLD, k=3, sw=4)
    p.form(ellipse_path(262, 124, 9, 9), *GOLD, k=3, sw=4)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Marsha, the clam: lavender hair in a shell-shaped bun, a big scallop-shell shield.
CLAM_HAIR = ('#b9a3e2', '#927bc6')
SHELL = ('#f7d6cf', '#dca7a2')


def scallop(p, cx, cy, r, ribs=9, colour=SHELL, up=True):
    """A scallop shell: a fan of ribs over a hinge; up=True opens upwards."""
    sgn = -1 if up else 1
    pts = []
    for i in range(ribs * 2 + 1):
        a = math.radians(200 + 140 * i / (ribs * 2)) if up else math.radians(20 + 140 * i / (ribs * 2))
        rr = r if i % 2 == 0 else r * 0.92
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.95))
    pts += [(cx + r * 0.25, cy - sgn * r * 0.1, 'c'), (cx + r * 0.2, cy + sgn * 0 - sgn * r * -0.12),
            (cx - r * 0.2, cy - sgn * r * -0.12), (cx - r * 0.25, cy - sgn * r * 0.1, 'c')]
    p.form(spline(pts), *colour, k=r * 0.12)
    for i in range(1, ribs):
        a = math.radians(200 + 140 * i / ribs) if up else math.radians(20 + 140 * i / ribs)
        p.line(spline([(cx + math.cos(a) * r * 0.18, cy + math.sin(a) * r * 0.18),
                       (cx + math.cos(a) * r * 0.86, cy + math.sin(a) * r * 0.82)], closed=False), sw=3.5)


def clam():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'f', ('#4f8fd6', '#2f66a8'))
    # Shell bun on the back of the head.
    p.form(spline([(136, 320), (124, 220), (150, 140), (220, 106), (292, 110), (342, 150), (356, 240), (348, 320),
                   (300, 300), (232, 250)]), *CLAM_HAIR, k=12)
    scallop(p, 330, 150, 74, ribs=7, colour=CLAM_HAIR)
    p.form(ellipse_path(330, 150, 12, 12), '#fbf6ee', '#dcd2c4', k=3, sw=4)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    g = body.garment(p, 'f', '#ece4f6', '#c8bcdc', neck='square')
    p.inside(g, spline([(100, 560, 'c'), (360, 560, 'c'), (360, 800, 'c'), (100, 800, 'c')]), '#9a82c8')
    p.line(spline([(120, 560), (344, 560)], closed=False), sw=4)
    body.posed_arm(p, 'f', 'far', 'shield', ('#ece4f6', '#c8bcdc'))
    # A string of pearls.
    for i in range(9):
        t = i / 8
        x = 200 + 64 * t
        y = 420 + math.sin(t * math.pi) * 26
        p.form(ellipse_path(x, y, 6, 6), '#fbf6ee', '#dcd2c4', k=2, sw=3)
    # The big scallop shield, held up by the far hand.
    scallop(p, 190, 800, 170, ribs=9)
    body.draw_hand(p, 'far', (150, 690), -80, 'fist', h.skin, h.skin_sh, 22)
    h.face()
    express(h, 'composed', '#7560a8', mouth='smirk')
    hair_front(p, h, CLAM_HAIR, [
        bangs([(338, 240, 318, 196), (296, 224, 278, 186), (256, 222, 238, 184), (214, 226, 198, 190),
               (166, 246, 0, 0)], right=(350, 262), left=(142, 262), sweep=6),
        [(148, 212), (158, 280), (154, 360, 'c'), (134, 300), (132, 240)],
        [(320, 212), (332, 280), (338, 360, 'c'), (354, 300), (350, 240)],
    ])
    # The other hand at her chin: patient, thinking up the next trap.
    at, ang = body.arm_and_hand(p, 'f', 'near', 'chin', ('#ece4f6', '#c8bcdc'), h.skin, h.skin_sh, hand='fist')
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Mia, the octopus: purple wavy hair ending in tentacle curls, a master of disguise (a mask in hand).
OCTO_HAIR = ('#a45bcc', '#7c3ca4')
OCTO_HAIR2 = ('#5f2c82', '#431b60')
SUCKER = ('#f6c6e6', '#d89ac8')


def tentacle_curl(p, x, y, s, hair, flip=1, suckers=True):
    """A lock that ends in a tentacle curl with suckers on its underside."""
    pts = [(x - 18 * flip, y), (x - 24 * flip, y + 60 * s), (x - 10 * flip, y + 110 * s), (x + 24 * flip, y + 130 * s),
           (x + 40 * flip, y + 110 * s), (x + 28 * flip, y + 92 * s), (x + 14 * flip, y + 104 * s),
           (x + 12 * flip, y + 88 * s), (x + 10 * flip, y + 60 * s), (x + 16 * flip, y)]
    p.form(spline(pts), *hair, k=6)
    if suckers:
        for t in (0.45, 0.62, 0.78):
            sx = x - 14 * flip + 30 * flip * (t - 0.45) * 2.2
            sy = y + 112 * s * (0.5 + t * 0.5)
            p.form(ellipse_path(sx, sy, 5, 4), *SUCKER, k=1, sw=2.5)


def octopus(second=False):
    p = Pic()
    hair = OCTO_HAIR2 if second else OCTO_HAIR
    h = Head(p, SKIN_LIGHT if not second else ('#f0d0e4', '#d0a8c4'), 'f',
             ('#e070d0', '#b040a8') if not second else ('#e8a8ff', '#b060f0'))
    if second:
        aura(p, '#6a2a90', opacity=0.35, spikes=10)
        # The curls have grown into tentacles that rise around her.
        for base, ctrl in (((110, 520), [(40, 420), (30, 260), (90, 160), (150, 180), (110, 230)]),
                           ((360, 520), [(430, 420), (440, 250), (380, 140), (320, 160), (360, 210)]),
                           ((140, 620), [(30, 640), (10, 560), (40, 500), (70, 530)]),
                           ((330, 620), [(440, 640), (460, 560), (420, 500), (396, 530)])):
            pts = [base] + ctrl
            d_out = spline(pts, closed=False)
            p.line(d_out, sw=40)
            p.line(d_out, sw=30, colour=hair[0])
            for q in ctrl[:-1]:
                p.form(ellipse_path(q[0], q[1], 7, 6), *SUCKER, k=2, sw=3)
    p.form(spline([(128, 380), (118, 260), (140, 150), (214, 104), (290, 108), (344, 150), (362, 260), (354, 380),
                   (300, 330), (232, 280), (160, 330)]), *hair, k=12)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    dress = ('#e887c4', '#c461a2') if not second else ('#8a3a9a', '#66267a')
    g = body.garment(p, 'f', *dress, neck='v')
    for i, (x, y) in enumerate(((170, 520), (280, 560), (200, 640), (300, 690), (160, 740))):
        p.fill(ellipse_path(x, y, 12, 10), dress[1], stroke=False)
    # First form: a hand on the hip, the mask raised beside her face, about to slip into a disguise.
    # Second form: both hands up, fingers spread, reaching.
    mp = {'far': 'up', 'near': 'up'} if second else {'far': 'hold_up', 'near': 'hip'}
    for side in ('far', 'near'):
        body.posed_arm(p, 'f', side, mp[side], (h.skin, h.skin_sh))
        body.puff(p, 'f', side, *dress)
    if not second:
        # Her disguise: a white masquerade mask on a stick.
        hx, hy = body.pose_points('f', 'far', 'hold_up')[3]
        dx, dy = hx - 372, hy - 20 - 560 - 60
        p.form(spline([(hx - 6, hy + 30, 'c'), (hx + 4, hy + 30, 'c'), (372 + dx + 4, 560 + dy, 'c'), (372 + dx - 4, 560 + dy, 'c')]),
               '#7a5030', '#553620', k=2, sw=4)
        mask = spline([(300 + dx, 520 + dy), (340 + dx, 500 + dy), (372 + dx, 512 + dy), (404 + dx, 500 + dy), (444 + dx, 520 + dy),
                       (432 + dx, 560 + dy), (400 + dx, 566 + dy), (372 + dx, 546 + dy), (344 + dx, 566 + dy), (312 + dx, 560 + dy)])
        p.form(mask, '#fbf6ee', '#dcd2c4', k=6)
        p.fill(ellipse_path(338 + dx, 532 + dy, 14, 9), OUTLINE, stroke=False)
        p.fill(ellipse_path(406 + dx, 532 + dy, 14, 9), OUTLINE, stroke=False)
        p.form(spline([(300 + dx, 520 + dy), (282 + dx, 470 + dy), (310 + dx, 510 + dy)]), *GOLD, k=3, sw=4)
    for side in ('far', 'near'):
        at, ang = body.pose_points('f', side, mp[side])[3:]
        body.draw_hand(p, side, at, ang, 'spread' if second else 'fist', h.skin, h.skin_sh, 26 if second else 24)
    h.face()
    if second:
        express(h, 'menace', hair[1], eyes=dict(open_=0.84, tilt=6, pupil=False, glow=('#e8a8ff', '#b060f0')))
    else:
        express(h, 'cheeky', hair[1], eyes=dict(open_=0.86, look=(-7, 0)))
    hair_front(p, h, hair, [
        bangs([(338, 236, 318, 190), (296, 220, 276, 178), (252, 214, 232, 176), (208, 222, 190, 184),
               (164, 244, 0, 0)], right=(350, 256), left=(142, 262), sweep=10),
    ])
    tentacle_curl(p, 146, 240, 1.2, hair, flip=1)
    tentacle_curl(p, 326, 240, 1.25, hair, flip=-1)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Sophia, the tuna: navy-and-silver hair, a fin-shaped hair ornament, a fencer with a rapier.
TUNA_HAIR = ('#34487e', '#22315a')
TUNA_SILVER = ('#cfd8e6', '#a3afc4')
FIN = ('#f2c14e', '#c9953a')


def tuna():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'f', ('#3a9ad0', '#24709e'))
    # A long low ponytail, navy above and silver beneath.
    p.form(spline([(300, 280), (350, 300), (390, 400), (400, 520), (380, 640), (350, 560), (330, 440), (300, 360)]),
           *TUNA_HAIR, k=10)
    p.form(spline([(340, 420), (368, 470), (384, 560), (378, 630), (356, 560), (346, 480)]), *TUNA_SILVER, k=6, sw=4)
    p.form(spline([(134, 320), (122, 220), (150, 140), (220, 104), (292, 108), (342, 150), (358, 240), (348, 320),
                   (300, 300), (232, 250)]), *TUNA_HAIR, k=12)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    # Fencing jacket: silver-white with a navy side panel and a high collar.
    g = body.garment(p, 'f', *TUNA_SILVER, neck='high')
    p.inside(g, spline([(250, 380), (360, 380), (360, 800), (280, 800), (266, 600)]), TUNA_HAIR[0])
    p.line(spline([(250, 400), (266, 600), (280, 800)], closed=False), sw=4)
    # The free fist on the hip, the sword arm bent to hold the rapier upright in salute.
    body.posed_arm(p, 'f', 'far', 'hip', TUNA_SILVER)
    body.posed_arm(p, 'f', 'near', 'salute', TUNA_SILVER)
    p.form(spline([(196, 372, 'c'), (270, 372, 'c'), (278, 420), (232, 436), (188, 420)]), *TUNA_SILVER, k=5)
    at, ang = body.pose_points('f', 'far', 'hip')[3:]
    body.draw_hand(p, 'far', at, ang, 'fist', h.skin, h.skin_sh, 24)
    # The rapier held up in salute: blade, cup guard and grip, leaning outward so the blade clears her
    # face, hair and fin ornament.
    p.group('<g transform="rotate(10 326 626)">')
    p.form(spline([(318, 540, 'c'), (322, 30, 'c'), (330, 30, 'c'), (334, 540, 'c')]), *STEEL, k=2, sw=4)
    p.fill(ellipse_path(322 - 1 * p.m, 300, 1.6, 120), WHITE, stroke=False)
    p.form(spline([(280, 560), (326, 530), (372, 560), (356, 590), (326, 596), (296, 590)]), *GOLD, k=5, sw=5)
    p.form(spline([(316, 590, 'c'), (336, 590, 'c'), (336, 650, 'c'), (316, 650, 'c')]), '#5a3a2a', '#3e271b', k=2, sw=4)
    p.end()
    body.draw_hand(p, 'near', (326, 626), 90, 'fist', h.skin, h.skin_sh, 24)
    h.face()
    express(h, 'earnest', TUNA_HAIR[1])
    hair_front(p, h, TUNA_HAIR, [
        bangs([(338, 240, 320, 196), (298, 226, 280, 186), (256, 224, 238, 184), (212, 228, 196, 190),
               (164, 248, 0, 0)], right=(350, 260), left=(142, 262), sweep=6),
        [(150, 212), (160, 280), (158, 350, 'c'), (136, 300), (134, 240)],
    ])
    # Silver streak through the fringe.
    p.form(spline([(256, 120), (280, 122), (262, 222, 'c'), (250, 170)]), *TUNA_SILVER, k=3, sw=4)
    # The fin ornament on the side of the head.
    p.form(spline([(300, 150, 'c'), (350, 80), (384, 70, 'c'), (372, 120), (340, 176, 'c')]), *FIN, k=6)
    p.line(spline([(320, 150), (356, 96)], closed=False), sw=3)
    p.line(spline([(334, 160), (368, 104)], closed=False), sw=3)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Julia, the shark: grey-blue hair, a shark hood with rounded teeth on the brim, a broad knife.
SHARK_HAIR = ('#8497ad', '#62758c')
HOOD = ('#6f8299', '#52637a')
BELLY = ('#eef2f6', '#c8d0da')


def teeth(p, pts):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        nx, ny = (y1 - y0), -(x1 - x0)
        ln = math.hypot(nx, ny) or 1
        tip = (mx + nx / ln * 18, my + ny / ln * 18)
        p.form(spline([(x0, y0, 'c'), tip, (x1, y1, 'c')]), '#fbfbfb', '#d8dce4', k=2, sw=3.5)


def shark(hurt=False):
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'f', ('#4aa0c0', '#2e7490'))
    if not hurt:
        # Hood: the back dome with its dorsal fin.
        p.form(spline([(330, 120), (372, 30), (400, 20, 'c'), (392, 110), (380, 170)]), *HOOD, k=8)
        p.form(spline([(104, 420), (98, 260), (130, 140), (200, 84), (276, 82), (346, 124), (378, 240), (374, 420),
                       (232, 440)]), *HOOD, k=16)
    else:
        p.form(spline([(132, 360), (118, 250), (140, 150), (214, 104), (290, 106), (346, 150), (366, 260), (360, 380),
                       (320, 400), (232, 320), (170, 390)]), *SHARK_HAIR, k=12)
    body.torso(p, 'f', h.skin, h.skin_sh)
    h.neck()
    g = body.garment(p, 'f', *HOOD, neck='v')
    p.inside(g, spline([(190, 460, 'c'), (276, 460, 'c'), (290, 800, 'c'), (176, 800, 'c')]), BELLY[0])
    p.line(spline([(190, 470), (176, 800)], closed=False), sw=4)
    p.line(spline([(276, 470), (290, 800)], closed=False), sw=4)
    # Proud: the knife on her shoulder, a fist on the hip. Hurt: the far arm hangs, the near hand
    # clutches the far shoulder.
    jp = {'far': 'hang', 'near': 'clutch'} if hurt else {'far': 'shoulder', 'near': 'hip'}
    body.posed_arm(p, 'f', 'far', jp['far'], HOOD)
    if not hurt:
        body.posed_arm(p, 'f', 'near', 'hip', HOOD)
    # Gill slits on the hoodie's sides.
    for x in (146, 156, 166):
        p.line(spline([(x, 520), (x + 4, 560)], closed=False), sw=3.5)
    if hurt:
        # The hood lies down behind the neck, its teeth still on the brim.
        p.form(spline([(150, 420), (170, 392), (232, 380), (300, 392), (320, 420), (290, 436), (232, 428), (176, 436)]),
               *HOOD, k=6)
        teeth(p, [(176, 432), (204, 428), (232, 426), (260, 428), (290, 432)])
        # The near hand clutches the far shoulder where the knife struck.
        body.posed_arm(p, 'f', 'near', 'clutch', HOOD)
        at, ang = body.pose_points('f', 'near', 'clutch')[3:]
        body.draw_hand(p, 'near', at, ang, 'open', h.skin, h.skin_sh, 26, palm_out=False)
        for a in (-60, -20, 20):
            r = math.radians(a)
            p.line(spline([(120 + math.cos(r) * 20, 440 + math.sin(r) * 20), (120 + math.cos(r) * 44, 440 + math.sin(r) * 44)],
                          closed=False), sw=4, colour='#f2c14e')
        body.hand(p, body.pose_points('f', 'far', 'hang')[3], h.skin, h.skin_sh)
    else:
        at, ang = body.pose_points('f', 'near', 'hip')[3:]
        body.draw_hand(p, 'near', at, ang, 'fist', h.skin, h.skin_sh, 24)
        # The broad knife rests on the far shoulder, towards the middle of the screen.
        p.form(spline([(120, 420, 'c'), (40, 150, 'c'), (6, 120), (10, 200), (90, 440, 'c')]), *STEEL, k=8)
        p.line(spline([(104, 400), (30, 170)], closed=False), sw=3, colour=STEEL[1])
        p.form(spline([(130, 420, 'c'), (70, 440, 'c'), (72, 456, 'c'), (132, 436, 'c')]), *GOLD, k=2, sw=4)
        p.form(spline([(110, 444, 'c'), (92, 450, 'c'), (106, 520, 'c'), (124, 514, 'c')]), '#5a3a2a', '#3e271b', k=2, sw=4)
        p.fill(ellipse_path(30 - 8 * p.m, 190, 4, 26), WHITE, stroke=False)
        at, ang = body.pose_points('f', 'far', 'shoulder')[3:]
        body.draw_hand(p, 'far', at, ang, 'fist', h.skin, h.skin_sh, 24)
    h.face()
    if hurt:
        # Pain in the face: brows knotted up in the middle, one eye squeezed shut, the other
        # half open and looking down, teeth clenched in a lopsided grimace, cold sweat.
        h.eye1(face.NEAR_EYE_X, face.EYE_Y + 2, 52, 62, +1, open_=0.56, tilt=-5, look=(-3, 8), lower=0.9)
        h.wince(face.FAR_EYE_X, face.EYE_Y + 2, 44, -1)
        h.nose()
        h.mouth('grimace', y=334)
        h.sweat(330, 200)
        h.sweat(300, 318, size=0.7)
        hair_front(p, h, SHARK_HAIR, [
            bangs([(338, 246, 318, 196), (300, 232, 280, 186), (258, 230, 236, 182), (210, 236, 192, 190),
                   (160, 256, 0, 0)], right=(352, 262), left=(142, 262), sweep=12),
            [(148, 210), (160, 290), (150, 372, 'c'), (130, 300), (132, 240)],
            [(322, 210), (336, 300), (352, 376, 'c'), (360, 290), (350, 230)],
        ])
        # The knotted brows show through the fringe, so the pain reads at a glance.
        h.brows(raise_=4, tilt=-17, arch=1, thick=8, colour='#3c4658')
        p.line(spline([(218, 222), (220, 236)], closed=False), sw=3, colour='#3c4658')
        p.line(spline([(230, 220), (231, 234)], closed=False), sw=3, colour='#3c4658')
        # A comic bump mark on the forehead side.
        for i in range(3):
            a = math.radians(-130 + i * 40)
            p.line(spline([(300 + math.cos(a) * 42, 170 + math.sin(a) * 42), (300 + math.cos(a) * 60, 170 + math.sin(a) * 60)],
                          closed=False), sw=4)
    else:
        express(h, 'proud', SHARK_HAIR[1])
        hair_front(p, h, SHARK_HAIR, [
            bangs([(338, 246, 318, 200), (300, 232, 280, 190), (258, 230, 236, 186), (210, 236, 192, 194),
                   (160, 256, 0, 0)], right=(352, 262), left=(142, 262), sweep=12),
        ])
        # The hood's brim around the face, with its row of rounded teeth.
        p.form(spline([(106, 400, 'c'), (112, 230), (150, 128), (232, 94), (318, 124), (362, 230), (370, 400, 'c'),
                       (346, 330), (340, 220), (300, 150), (232, 132), (166, 154), (134, 230), (132, 340)]), *HOOD, k=8)
        teeth(p, [(140, 250), (146, 210), (164, 176), (192, 150), (232, 140), (272, 146), (304, 164), (326, 196),
                  (338, 236)])
        p.fill(ellipse_path(180 - 10 * p.m, 112, 14, 7), '#b0bfd0', stroke=False)
    return p.svg()


# --------------------------------------------------------------------------------------------------
# Nicole, the blowfish: yellow spiky puffed hair, round cheeks, small and cheerful, a spiked ball.
PUFF = ('#ffd54a', '#e0aa2a')


def spiky_puff(p, cx, cy, rx, ry, n=22, spike=22, colour=PUFF):
    pts = []
    for i in range(n * 2):
        a = math.pi * 2 * i / (n * 2)
        r = 1.0 if i % 2 else 1.0 + spike / rx
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r) + (('c',) if i % 2 == 0 else ()))
    return spline(pts)


def blowfish():
    p = Pic()
    h = Head(p, SKIN_LIGHT, 'child', ('#f08a30', '#c0601a'))
    p.form(spiky_puff(p, 236, 220, 150, 140, n=20, spike=26), *PUFF, k=14)
    body.torso(p, 's', h.skin, h.skin_sh)
    h.neck(width=0.9)
    g = body.garment(p, 's', '#f4a53a', '#d08224', neck='round')
    p.inside(g, spline([(190, 470, 'c'), (276, 470, 'c'), (290, 800, 'c'), (176, 800, 'c')]), '#fbf6ee')
    p.line(spline([(190, 480), (176, 800)], closed=False), sw=4)
    p.line(spline([(276, 480), (290, 800)], closed=False), sw=4)
    for x, y in ((150, 500), (160, 600), (300, 520), (310, 640), (150, 700)):
        p.fill(ellipse_path(x, y, 9, 8), '#a8662a', stroke=False)
    # One arm hugs the spiked ball, the other waves (drawn last, over the puffed hair).
    body.posed_arm(p, 's', 'near', 'hug', (h.skin, h.skin_sh))
    body.puff(p, 's', 'near', '#f4a53a', '#d08224')
    # The spiked ball, hugged in front.
    bx, by = 232, 680
    p.form(spiky_puff(p, bx, by, 92, 92, n=12, spike=26, colour=('#8a6a4a', '#664a30')), '#8a6a4a', '#664a30', k=14)
    p.fill(ellipse_path(bx - 40 * p.m, by - 40, 14, 8), WHITE, stroke=False)
    body.hand(p, (316, 660), h.skin, h.skin_sh, r=24)
    h.face(ear=False)
    express(h, 'cheerful', '#c08a20')
    # Puffed round cheeks.
    for x in (160, 290):
        p.inside(h.face_clip, ellipse_path(x, 312, 30, 20), '#ffb0a8', opacity=0.6)
    hair_front(p, h, PUFF, [
        bangs([(338, 236, 322, 198), (300, 220, 284, 190), (262, 216, 244, 186), (222, 220, 206, 190),
               (172, 240, 0, 0)], right=(352, 262), left=(140, 262), sweep=4),
    ])
    body.arm_and_hand(p, 's', 'far', 'wave', (h.skin, h.skin_sh), h.skin, h.skin_sh, hand='open', r=24)
    body.puff(p, 's', 'far', '#f4a53a', '#d08224')
    return p.svg()


# --------------------------------------------------------------------------------------------------
# The horse: Eva's white mare with a red-and-gold bridle, head and neck.
COAT = ('#f7f5f2', '#d6d2d6')
MANE = ('#e6e4ec', '#bdbccb')


# The head is drawn in these coordinates and scaled up about the ears' corner, so that it fills the
# frame the way the human heads do; outlines keep their width.
HORSE_SCALE = 1.3
HORSE_PIVOT = (60, 110)


def _hs(pts):
    s, (ax, ay) = HORSE_SCALE, HORSE_PIVOT
    return [(ax + (q[0] - ax) * s, ay + (q[1] - ay) * s) + tuple(q[2:]) for q in pts]


def sp(pts, closed=True):
    return spline(_hs(pts), closed=closed)


def ep(cx, cy, rx, ry):
    (x, y), = _hs([(cx, cy)])
    return ellipse_path(x, y, rx * HORSE_SCALE, ry * HORSE_SCALE)


def horse():
    p = Pic()
    # Neck, falling from the head to the lower right of the frame.
    p.form(sp([(180, 330), (250, 240), (330, 230), (420, 360), (460, 560), (470, 800, 'c'), (150, 800, 'c'),
                   (190, 600), (230, 470)]), *COAT, k=18)
    # Mane along the back of the neck.
    p.form(sp([(250, 150), (320, 130), (380, 200), (430, 300), (470, 420), (470, 560), (440, 520), (450, 600),
                   (420, 560), (404, 470), (380, 400), (340, 320), (300, 260)]), *MANE, k=12)
    for pts in ([(330, 180), (390, 280), (430, 400)], [(310, 220), (370, 330), (410, 470)]):
        p.line(sp(pts, closed=False), sw=3.5)
    # Ears.
    for pts in ([(236, 150), (246, 60, 'c'), (286, 140)], [(276, 150), (302, 70, 'c'), (322, 160)]):
        p.form(sp(pts), *COAT, k=6)
    p.fill(sp([(248, 140), (250, 90, 'c'), (272, 140)]), '#f0c0c8', stroke=False)
    # The head: long, tapering to the muzzle at the lower left.
    head = sp([(220, 150), (300, 150), (330, 230), (300, 320), (230, 400), (150, 470), (92, 500), (56, 476),
                   (60, 420), (120, 320), (170, 220)])
    clip = p.form(head, *COAT, k=14)
    p.form(sp([(46, 470), (60, 410), (110, 400), (140, 440), (130, 500), (80, 516)]), '#ece4e8', '#cfc4cc', k=8)
    p.fill(ep(82, 444, 10, 14), '#b8a8b4', sw=4)
    p.line(sp([(60, 490), (90, 500), (116, 490)], closed=False), sw=4)
    # Forelock.
    p.form(sp([(230, 140), (290, 140), (280, 210), (250, 250, 'c'), (240, 200), (210, 230, 'c'), (214, 180)]), *MANE, k=6)
    # A large, kind eye with lashes.
    eye = sp([(186, 262), (214, 246), (240, 262), (214, 282)])
    ec = p.flat(eye, '#3a2a30', sw=5)
    p.inside(ec, ep(216, 272, 14, 10), '#6a4a3a')
    p.fill(ep(206 - 0 * p.m, 258, 6, 5), WHITE, stroke=False)
    for dx in (0, 10, 20):
        p.line(sp([(196 + dx, 254 - dx * 0.3), (190 + dx, 240 - dx * 0.3)], closed=False), sw=3)
    # Bridle: browband, cheek strap, noseband and rein, red with gold rings.
    for pts in ([(200, 196), (300, 170)], [(296, 180), (250, 360)], [(110, 370), (230, 340)], [(250, 360), (300, 500)]):
        d = sp(pts, closed=False)
        p.line(d, sw=18)
        p.line(d, sw=10, colour=RED[0])
    for x, y in ((250, 354), (116, 372)):
        p.form(ep(x, y, 14, 14), *GOLD, k=4, sw=4)
        p.fill(ep(x, y, 6, 6), COAT[1], sw=3)
    p.form(sp([(240, 176, 'c'), (262, 170, 'c'), (262, 196, 'c'), (240, 200, 'c')]), *GOLD, k=2, sw=4)
    return p.svg()
