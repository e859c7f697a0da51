"""Story illustrations of Part 2 drawn with the portraits' own heads and parts (see scenes.py): the
Octopus seized in her cell (ch. 11) and the cheers in the wrecked camp (ch. 12)."""
import math

from svgkit import spline, ellipse_path, OUTLINE, num
from face import Head, SKIN_LIGHT, express
import body
import fish
import people
from palette import RED, GOLD, ROYAL_WHITE, STEEL
from scenes import Card, Place, arm, rr_d, _v, _add, _unit, _perp

VIOLET = ('#b060e0', '#7a3aa8')
STEEL_DARK = ('#8793a3', '#5e6878')


def mia_head(p, mood='shock'):
    """Mia's head in the portrait frame, herself (not the poisoned form): purple hair ending in
    tentacle curls."""
    hair = fish.OCTO_HAIR
    h = Head(p, SKIN_LIGHT, 'f', ('#e070d0', '#b040a8'))
    p.form(spline([(128, 380), (118, 260), (140, 150), (214, 104), (290, 108), (344, 150), (362, 260), (354, 380),
                   (300, 330), (232, 280), (160, 330)]), *hair, k=12)
    h.neck(bottom=440)
    h.face()
    if mood == 'shock':
        express(h, 'surprised', hair[1], eyes=dict(open_=1.14, iris=0.66, lower=1.05, look=(6, -2)))
        h.sweat(330, 200)
    people.hair_front(p, h, hair, [
        people.bangs([(338, 236, 318, 190), (296, 220, 276, 178), (252, 214, 232, 176), (208, 222, 190, 184),
                      (164, 244, 0, 0)], right=(350, 256), left=(142, 262), sweep=10),
    ])
    fish.tentacle_curl(p, 146, 240, 1.2, hair, flip=1)
    fish.tentacle_curl(p, 326, 240, 1.25, hair, flip=-1)
    return h


def gauntlet(p, at, ang, r, flip=1):
    """An armoured hand gripping: the back plate, four jointed fingers folded over, a glint."""
    a = math.radians(ang)
    u = (math.sin(-a), math.cos(a))  # along the fingers
    n = (u[1] * flip, -u[0] * flip)
    c = _add(at, u, r * 0.6)
    plate = [_add(_add(at, n, r * 0.7), u, -r * 0.2), _add(_add(at, n, -r * 0.7), u, -r * 0.2),
             _add(_add(c, n, -r * 0.8), u, r * 0.3), _add(_add(c, n, r * 0.8), u, r * 0.3)]
    p.form(spline(plate), *STEEL, k=4, sw=4.5)
    for i, x in enumerate((-0.6, -0.2, 0.2, 0.6)):
        base = _add(_add(c, n, x * r), u, r * 0.3)
        tip = _add(base, u, r * 0.62)
        p.form(body.limb_d(base, tip, r * 0.38, r * 0.34), *STEEL_DARK, k=2, sw=4)
        p.line(spline([_add(_add(base, u, r * 0.3), n, -r * 0.17), _add(_add(base, u, r * 0.3), n, r * 0.17)],
                      closed=False), sw=2.5)
    g = _add(_add(at, n, r * 0.3), u, r * 0.1)
    p.fill(ellipse_path(g[0], g[1], r * 0.14, r * 0.09), '#ffffff', stroke=False)


def sleeve_arm(p, s, e, w, widths, cloth, cuff=None):
    """A sleeved arm: the cloth from shoulder to wrist, a cuff at the wrist."""
    ws, we, ww = widths
    p.form(body.limb_d(s, e, ws, we), *cloth, k=6, sw=5)
    p.form(body.limb_d(e, w, we, ww), *cloth, k=5, sw=5)
    if cuff:
        p.form(body.limb_d(_add(e, _v(e, w), 0.8), w, ww + 6, ww + 6), *cuff, k=3, sw=4.5)


def octopus_seized():
    """Ch. 11, lines 297-298: hands reach out of the dark and seize the Octopus in Eva's cell: two
    mailed hands in the chief guard's blue grip her shoulders from behind, a third holds up the violet
    vial of Nababa; she is still herself, eyes wide."""
    c = Card()
    p = c.p
    # The cell wall, the barred window, and the dark the hands come out of.
    p.fill('M0 0H600V600H0Z', '#4e5264', stroke=False)
    for y in range(20, 600, 56):
        off = 0 if (y // 56) % 2 else 48
        for x in range(-96 + off, 640, 96):
            p.line(f'M{x} {y}h92v52h-92Z', sw=2.5, colour='#3e4252')
    p.form(rr_d(420, 50, 560, 170, 6), '#6a6e80', '#50546a', k=5, sw=4)
    p.fill(rr_d(432, 62, 548, 158, 4), '#1c2450', sw=3)
    p.fill(ellipse_path(516, 92, 14, 14), '#fff6d8', stroke=False)
    for x in (458, 490, 522):
        p.form(f'M{x - 5} 60h10v100h-10Z', '#8793a3', '#5e6878', k=2, sw=2.5)
    p.raw('<radialGradient id="dark" cx="0.5" cy="0.45" r="0.62"><stop offset="0.45" stop-color="#0e0c18" '
          'stop-opacity="0"/><stop offset="1" stop-color="#0e0c18" stop-opacity="0.92"/></radialGradient>')
    p.raw('<path d="M0 0H600V600H0Z" fill="url(#dark)"/>')

    skin, skin_sh = SKIN_LIGHT
    M = Place(300, 236, s=0.64)
    neck = M.at(232, 440)
    far_sh, near_sh = (222, 372), (378, 372)
    dress = ('#e887c4', '#c461a2')
    # Her pink dress, shoulders hunched, and her arms pinned at her sides.
    top = spline([(neck[0] - 30, neck[1] - 6), far_sh, (196, 430), (200, 610, 'c'), (400, 610, 'c'), (404, 430),
                  near_sh, (neck[0] + 30, neck[1] - 6)])
    tclip = p.form(top, *dress, k=12, sw=5)
    p.inside(tclip, spline([(neck[0] - 30, neck[1] - 8), (neck[0], neck[1] + 56, 'c'), (neck[0] + 30, neck[1] - 8)]),
             skin)
    p.line(spline([(neck[0] - 30, neck[1] - 6), (neck[0], neck[1] + 56), (neck[0] + 30, neck[1] - 6)], closed=False),
           sw=4)
    arm(p, far_sh, (188, 480), (200, 600), (40, 34, 28), SKIN_LIGHT)
    arm(p, near_sh, (412, 480), (400, 600), (40, 34, 28), SKIN_LIGHT)
    M.open(p)
    mia_head(p, 'shock')
    M.close(p)
    # The grips from behind: dark blue sleeves out of the dark, steel hands on her shoulders.
    blue = ('#2a4a8a', '#1c3464')
    sleeve_arm(p, (-20, 300), (80, 300), (176, 352), (70, 60, 52), blue, cuff=STEEL)
    gauntlet(p, (196, 356), -120, 44, flip=-1)
    sleeve_arm(p, (620, 290), (520, 300), (424, 350), (70, 60, 52), blue, cuff=STEEL)
    gauntlet(p, (404, 354), 120, 44, flip=1)
    # The third hand holds the vial up to her, glowing violet.
    sleeve_arm(p, (620, 620), (560, 560), (500, 500), (66, 56, 48), blue, cuff=STEEL)
    p.fill(ellipse_path(468, 440, 70, 70), VIOLET[0], stroke=False, opacity=0.18)
    p.fill(ellipse_path(468, 440, 44, 44), VIOLET[0], stroke=False, opacity=0.22)
    p.form(spline([(456, 404, 'c'), (480, 404, 'c'), (480, 420), (494, 446), (488, 478, 'c'), (448, 478, 'c'),
                   (442, 446), (456, 420)]), '#c88ff0', '#9a5ac8', k=4, sw=4)
    p.fill(spline([(450, 448), (486, 448), (484, 474, 'c'), (452, 474, 'c')]), VIOLET[0], stroke=False)
    p.form(rr_d(454, 392, 482, 408, 3), '#8a5a3a', '#6a4028', k=2, sw=3)
    p.fill(ellipse_path(460, 430, 4, 7), '#ffffff', stroke=False, opacity=0.8)
    gauntlet(p, (492, 492), 140, 40, flip=1)
    for x, y, a in ((430, 390, 0), (500, 380, 30), (520, 420, -20)):
        p.line(spline([(x, y), (x - 6, y - 16), (x + 4, y - 30), (x - 2, y - 44)], closed=False), sw=3,
               colour=VIOLET[0], opacity=0.7)
    # Impact marks of the grab.
    for x, y, a in ((150, 290, -30), (456, 286, 30)):
        p.group(f'<g transform="rotate({a} {x} {y})">')
        for dx in (-14, 0, 14):
            p.line(f'M{x + dx} {y - 16}v-18', sw=4)
        p.end()
    return c.finish()


# --------------------------------------------------------------------------------------------------
def mug(p, cx, cy, ang, s=1.0):
    """A wooden cup of cider with its foam, tilted by ang degrees about its middle."""
    p.group(f'<g transform="rotate({num(ang)} {num(cx)} {num(cy)})">')
    w, h = 54 * s, 64 * s
    p.form(rr_d(cx + w / 2 - 4 * s, cy - 18 * s, cx + w / 2 + 22 * s, cy + 22 * s, 12 * s), '#b07a44', '#8a5a30',
           k=3, sw=4)
    p.fill(rr_d(cx + w / 2 + 2 * s, cy - 8 * s, cx + w / 2 + 12 * s, cy + 12 * s, 5 * s), '#fbe4aa', stroke=False)
    p.form(rr_d(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 8 * s), '#c48a52', '#9a6636', k=4, sw=4)
    for y in (cy - h * 0.22, cy + h * 0.26):
        p.line(f'M{num(cx - w / 2)} {num(y)}H{num(cx + w / 2)}', sw=4, colour='#6a6e80')
    foam = [(cx - w / 2 - 4 * s, cy - h / 2 + 4 * s), (cx - w / 3, cy - h / 2 - 12 * s), (cx - 4 * s, cy - h / 2 - 16 * s),
            (cx + w / 4, cy - h / 2 - 12 * s), (cx + w / 2 + 4 * s, cy - h / 2 + 2 * s),
            (cx + w / 2, cy - h / 2 + 10 * s, 'c'), (cx - w / 2, cy - h / 2 + 10 * s, 'c')]
    p.form(spline(foam), '#fffaf0', '#e8dcc4', k=3, sw=4)
    p.end()


def cheers():
    """Ch. 12, lines 374-376: "Cheers!" in the wrecked red camp at dawn. Six cups meet over the camp,
    raised by the six who are there: Eva (bare arm, wrap and red glove), Lisa (green sleeve, white cuff),
    Lucy (coral), Marsha (lavender), Sophia (navy and silver) and Nicole (yellow); the sun comes up
    behind them. Mia and Julia have not come yet."""
    c = Card()
    p = c.p
    for i, col in enumerate(['#8486c0', '#a08ec0', '#c898b4', '#e8a8a4', '#f4bc92', '#f8d296', '#fbe4aa']):
        p.fill(f'M0 {i * 60}H600V{i * 60 + 61}H0Z', col, stroke=False)
    p.fill(ellipse_path(300, 410, 240, 240), '#fff0b8', stroke=False, opacity=0.25)
    p.form(ellipse_path(300, 430, 86, 86), '#fff0b0', '#f8d27a', k=8, sw=4)
    p.form(spline([(-20, 420), (200, 404), (420, 414), (620, 400), (620, 620, 'c'), (-20, 620, 'c')]), '#9aa868',
           '#808e52', k=5, sw=4)
    # A red tent of the camp at the left edge, its flap torn; a wagon's cover at the right.
    p.form('M-30 600L90 330L210 600Z', '#d8364a', '#a8243a', k=8, sw=4)
    p.fill('M90 330L70 600H120Z', '#5a1a2a', sw=3.5)
    p.form(spline([(470, 420), (500, 360), (600, 350), (620, 420)]), '#efe2c8', '#d6c6a8', k=5, sw=4)
    # Rays of the "Cheers!" behind the cups.
    for i in range(12):
        a = math.radians(i * 30 + 15)
        x0, y0 = 300 + math.cos(a) * 110, 210 + math.sin(a) * 110
        x1, y1 = 300 + math.cos(a) * 190, 210 + math.sin(a) * 190
        p.line(f'M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}', sw=6, colour='#fffaf0', opacity=0.7)
    skin = SKIN_LIGHT
    centre = (300, 200)
    # (shoulder, off the card; how far the elbow bends out; cloth or None for Eva's bare arm; cuff)
    arms = [
        ((-60, 380), 40, ('#f9e2cf', '#dcbda6'), ('#ff8a62', '#e0603e')),  # Lucy
        ((90, 660), -30, people.DRESS, ROYAL_WHITE),  # Lisa
        ((300, 680), 0, None, None),  # Eva
        ((510, 660), 30, ('#34487e', '#22315a'), ('#cfd8e6', '#a3afc4')),  # Sophia
        ((660, 380), -40, ('#c8b0e8', '#a088c8'), ('#f6f0ff', '#d8cce8')),  # Marsha
        ((640, 90), 30, ('#ffd23a', '#e0a820'), ('#ffe88a', '#e8c060')),  # Nicole
    ]
    placed = []
    for sh, bend, cloth, cuff in arms:
        u = _unit(_v(sh, centre))
        cup = _add(centre, u, -84)
        wrist = _add(cup, u, -70)
        mid = _add(sh, _v(sh, wrist), 0.5)
        elbow = _add(mid, _perp(u), bend)
        placed.append((sh, elbow, wrist, cup, u, cloth, cuff))
    for sh, elbow, wrist, cup, u, cloth, cuff in placed:
        if cloth:
            sleeve_arm(p, sh, elbow, wrist, (66, 56, 46), cloth, cuff=cuff)
        else:
            arm(p, sh, elbow, wrist, (66, 56, 46), skin, wrap=ROYAL_WHITE)
    for sh, elbow, wrist, cup, u, cloth, cuff in placed:
        tilt = math.degrees(math.atan2(u[0], -u[1])) * 0.5
        mug(p, cup[0], cup[1], tilt, 1.25)
    # The hands round the cups' feet (Eva's gloved), drawn over them.
    for sh, elbow, wrist, cup, u, cloth, cuff in placed:
        grip = _add(cup, u, -52)
        n = _perp(u)
        if cloth is None:
            p.form(ellipse_path(grip[0], grip[1] + 4, 38, 32), *RED, k=5, sw=4.5)
            band = _add(grip, u, -30)
            p.form(body.limb_d(_add(band, u, 6), _add(band, u, -10), 52, 52), *GOLD, k=3, sw=4)
            p.fill(ellipse_path(grip[0] - 12, grip[1] - 8, 7, 5), '#ffffff', stroke=False)
        else:
            p.form(body.limb_d(_add(grip, u, -16), _add(grip, u, 10), 44, 48), *skin, k=3, sw=4)
            for t in (-0.45, -0.15, 0.15, 0.45):
                q = _add(grip, n, t * 46)
                p.line(spline([_add(q, u, -2), _add(q, u, 14)], closed=False), sw=2.5)
    # Splashes of cider and sparkles.
    for x, y, r in ((270, 120, 8), (310, 104, 10), (350, 126, 7), (240, 150, 6), (372, 150, 6)):
        p.form(ellipse_path(x, y, r, r * 1.2), '#fbe4aa', '#f2c14e', k=2, sw=3)
    for x, y, s in ((120, 120, 1), (480, 110, 1.2), (300, 60, 0.8)):
        p.fill(f'M{x} {y - 22 * s}L{x + 6 * s} {y - 6 * s}L{x + 22 * s} {y}L{x + 6 * s} {y + 6 * s}L{x} '
               f'{y + 22 * s}L{x - 6 * s} {y + 6 * s}L{x - 22 * s} {y}L{x - 6 * s} {y - 6 * s}Z', '#fffaf0', sw=3)
    return c.finish()
