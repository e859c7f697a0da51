#!/usr/bin/env python3
"""Backgrounds of the Part 3 story scenes, drawn with the portraits' SVG kit so that outlines and cel
shading match the cast (docs/art-style.md):

  Bg_Harbour  chapter 13: the dockside tavern below Yutana castle at night, the quay rail Karen goes over
  Bg_LisaRoom chapter 14: Lisa's little room in the castle at night, the southern tea on her table
  Prop_Poison chapter 14: her teacup slipping from her fingers, the last drops shining violet (400 x 500)
  Bg_Shop     chapter 15: Jin's crooked shop at the end of the Lantern Quay in Malneri
  Bg_Garden   the Epilogue: the castle garden in spring, the cherry tree and three new stones beneath it

Each is 720 x 1280 and opaque; its lowest third (where the dialogue box sits) stays plain, and the
places where the portraits' faces stand (y 220-400 at x 130, 360 and 590) hold only quiet shapes.
Run from the repository root: python3 tools/art/stages/part3_stages.py
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'portraits'))

from svgkit import Pic, spline, ellipse_path, num  # noqa: E402

OUT = os.path.join(HERE, '..', '..', '..', 'assets', 'Img_Story')
W, H = 720, 1280


def rect(x, y, w, h):
    return f'M{num(x)} {num(y)}h{num(w)}v{num(h)}h{num(-w)}Z'


def rrect(x, y, w, h, r):
    return (f'M{num(x + r)} {num(y)}h{num(w - 2 * r)}a{num(r)} {num(r)} 0 0 1 {num(r)} {num(r)}'
            f'v{num(h - 2 * r)}a{num(r)} {num(r)} 0 0 1 {num(-r)} {num(r)}h{num(-(w - 2 * r))}'
            f'a{num(r)} {num(r)} 0 0 1 {num(-r)} {num(-r)}v{num(-(h - 2 * r))}a{num(r)} {num(r)} 0 0 1 '
            f'{num(r)} {num(-r)}Z')


def poly(pts):
    return 'M' + 'L'.join(f'{num(x)} {num(y)}' for x, y in pts) + 'Z'


def circle(cx, cy, r):
    return ellipse_path(cx, cy, r, r)


def sparkle(p, x, y, s, colour='#fbf6ee', opacity=None):
    d = (f'M{num(x)} {num(y - s)}Q{num(x + s * 0.18)} {num(y - s * 0.18)} {num(x + s)} {num(y)}'
         f'Q{num(x + s * 0.18)} {num(y + s * 0.18)} {num(x)} {num(y + s)}'
         f'Q{num(x - s * 0.18)} {num(y + s * 0.18)} {num(x - s)} {num(y)}'
         f'Q{num(x - s * 0.18)} {num(y - s * 0.18)} {num(x)} {num(y - s)}Z')
    p.fill(d, colour, stroke=False, opacity=opacity)


def glow(p, x, y, r, colour, strength=0.16):
    for k, a in ((1.0, strength * 0.5), (0.66, strength * 0.8), (0.38, strength)):
        p.fill(circle(x, y, r * k), colour, stroke=False, opacity=a)


# --- chapter 13: the harbour at night ------------------------------------------------------------------

def lit_window(p, x, y, w, h):
    p.form(rrect(x, y, w, h, 6), '#ffd67a', '#f0a94a', k=8)
    p.line(f'M{num(x + w / 2)} {num(y + 3)}V{num(y + h - 3)}M{num(x + 3)} {num(y + h * 0.45)}H{num(x + w - 3)}',
           sw=4)
    p.fill(rect(x - 8, y + h, w + 16, 12), '#5a3a2a', sw=4)


def barrel(p, x, y, w, h):
    d = spline([(x, y + 6), (x + w / 2, y - 2), (x + w, y + 6), (x + w + 6, y + h / 2), (x + w, y + h - 6),
                (x + w / 2, y + h + 2), (x, y + h - 6), (x - 6, y + h / 2)])
    p.form(d, '#9a6a44', '#74492f', k=10)
    for f in (0.22, 0.78):
        p.line(f'M{num(x - 4)} {num(y + h * f)}Q{num(x + w / 2)} {num(y + h * f + 8)} {num(x + w + 4)} '
               f'{num(y + h * f)}', sw=6, colour='#3d2a33')
    p.fill(ellipse_path(x + w / 2, y + 6, w / 2 - 4, 9), '#b88558', sw=4)


def harbour():
    p = Pic(W, H)
    rnd = random.Random(13)
    # Sky in bands, darkest at the top.
    p.fill(rect(0, 0, W, 300), '#1a1f3d', stroke=False)
    p.fill(rect(0, 300, W, 160), '#20264b', stroke=False)
    p.fill(rect(0, 460, W, 120), '#29305c', stroke=False)
    for _ in range(46):
        x, y = rnd.uniform(10, 710), rnd.uniform(12, 470)
        if 70 < x < 230 and 70 < y < 230:
            continue
        sparkle(p, x, y, rnd.choice((3, 4, 5, 7)), opacity=rnd.choice((0.5, 0.8, 1)))
    # The crescent moon with its halo.
    glow(p, 150, 150, 120, '#cfd8f0', 0.12)
    moon = p.define(circle(150, 150, 48))
    mc = p.clip_of(moon)
    p.raw(f'<use href="#{moon}" fill="#fff1c1"/>')
    p.raw(f'<g clip-path="url(#{mc})"><path d="{circle(176, 132, 44)}" fill="#1a1f3d"/></g>')
    p.raw(f'<path d="{circle(150, 150, 48)}" class="o" fill="none" style="stroke-width:4" '
          f'clip-path="url(#{mc})"/>')
    # The far shore and Yutana castle on its hill, lights in the windows.
    p.form(spline([(-20, 560), (40, 500), (120, 470), (220, 455), (320, 470), (420, 520), (470, 560),
                   (470, 600), (-20, 600)]), '#2e3566', '#252b55', k=8, sw=4)
    for tx, top, w in ((70, 392, 34), (126, 372, 40), (190, 398, 34)):
        p.form(rect(tx, top + 26, w, 470 - top), '#4b5183', '#3c4270', k=6, sw=4)
        p.form(poly([(tx - 8, top + 28), (tx + w / 2, top - 14), (tx + w + 8, top + 28)]), '#8c2f45',
               '#6e2236', k=6, sw=4)
        p.fill(rrect(tx + w / 2 - 6, top + 44, 12, 16, 5), '#ffd67a', stroke=False)
    p.form(rect(56, 440, 176, 34), '#4b5183', '#3c4270', k=6, sw=4)
    for wx in (76, 116, 166, 206):
        p.fill(rrect(wx, 448, 10, 14, 4), '#ffd67a', stroke=False)
    p.line('M145 372V346', sw=3)
    p.fill(poly([(146, 346), (172, 353), (146, 360)]), '#d8364a', sw=3)
    # The sea, the moon's path on it, two ships at their moorings.
    p.fill(rect(0, 560, W, 160), '#1e3566', stroke=False)
    p.fill(rect(0, 640, W, 80), '#1a2e59', stroke=False)
    p.line('M-10 560H730', sw=3, colour='#141c3a')
    for i, (y, w) in enumerate(((572, 60), (586, 96), (600, 70), (614, 120), (628, 90), (642, 140))):
        p.fill(rrect(150 - w / 2 + (i % 2) * 14, y, w, 5, 2.5), '#cfd8f0', stroke=False, opacity=0.55)
    for sx, mast, s in ((320, 420, 1.0), (416, 452, 0.72)):
        hull = poly([(sx - 70 * s, 566), (sx + 76 * s, 566), (sx + 56 * s, 600), (sx - 52 * s, 600)])
        p.line(f'M{sx} 566V{mast}', sw=5)
        p.line(f'M{num(sx - 46 * s)} {num(mast + 26)}H{num(sx + 46 * s)}', sw=4)
        p.form(rrect(sx - 44 * s, mast + 28, 88 * s, 14, 7), '#dcd2c4', '#b9ad9c', k=3, sw=3)
        p.line(f'M{sx} {mast}L{num(sx + 72 * s)} 566M{sx} {mast}L{num(sx - 66 * s)} 566', sw=2, colour='#3b3e5c')
        p.form(hull, '#5a3a2a', '#46291e', k=6, sw=4)
        p.line(f'M{num(sx - 60 * s)} 578H{num(sx + 66 * s)}', sw=3, colour='#d8364a')
        glow(p, sx - 40 * s, 552, 20, '#ffd67a', 0.3)
        p.line(f'M{num(sx - 40 * s)} 566V556', sw=3)
        p.fill(circle(sx - 40 * s, 552, 5), '#ffd67a', sw=3)
    # The stone quay and its wooden rail: the rail Karen goes over.
    p.form(rect(-10, 708, 500, 40), '#5b5f80', '#474b6a', k=6, sw=5)
    for bx in range(0, 480, 64):
        p.line(f'M{bx + 32} 712V744', sw=3, colour='#3b3e5c')
    for px in range(20, 470, 90):
        p.form(rect(px, 626, 18, 86), '#7a5033', '#5d3b26', k=5, sw=4)
        p.fill(rrect(px - 3, 618, 24, 12, 4), '#8f6040', sw=4)
    p.form(rrect(-10, 636, 484, 14, 6), '#8f6040', '#6e4630', k=4, sw=4)
    p.form(rrect(-10, 670, 484, 10, 5), '#8f6040', '#6e4630', k=3, sw=4)
    # The quay's boards run out under the dialogue box, plain.
    p.fill(rect(-10, 744, 740, 560), '#3a3556', stroke=False)
    p.fill(rect(-10, 744, 740, 12), '#2f2b47', stroke=False)
    for y in (800, 868, 950, 1050, 1170):
        p.line(f'M-10 {y}H730', sw=3, colour='#2f2b47')
    p.fill(ellipse_path(566, 900, 190, 46), '#ffcf6b', stroke=False, opacity=0.12)
    # The tavern on the right: timber frame, warm windows, a sign with a fish and a mug.
    p.form(poly([(470, 420), (730, 420), (730, 900), (470, 900)]), '#d9c39a', '#b9a27a', k=14)
    p.form(poly([(440, 430), (600, 330), (760, 300), (760, 400), (600, 410), (470, 440)]), '#7a2f3e',
           '#5e2230', k=10)
    for y in (430, 598, 900):
        p.fill(rect(466, y - 9, 270, 18), '#5a3a2a', sw=4)
    for x in (470, 612, 720):
        p.fill(rect(x - 9, 430, 18, 470), '#5a3a2a', sw=4)
    p.line('M470 598L612 430M612 598L720 430', sw=10, colour='#5a3a2a')
    lit_window(p, 500, 470, 84, 96)
    lit_window(p, 630, 470, 74, 96)
    glow(p, 540, 520, 110, '#ffd67a', 0.1)
    # The door stands ajar on the laughter inside.
    p.form(rect(520, 680, 92, 212), '#ffcf6b', '#f0a94a', k=8)
    p.form(poly([(520, 680), (556, 690), (556, 886), (520, 892)]), '#7a5033', '#5d3b26', k=5, sw=5)
    p.fill(rect(508, 670, 116, 14), '#5a3a2a', sw=4)
    # The sign on its bracket.
    p.line('M470 612H420', sw=6)
    p.line('M432 612V626M458 612V626', sw=3)
    p.form(rrect(396, 626, 98, 64, 10), '#b88558', '#8f6040', k=6, sw=5)
    p.fill(spline([(414, 660), (432, 646), (452, 658), (464, 648), (462, 672), (452, 664), (432, 676)]),
           '#2f7fc1', sw=3)
    p.form(rrect(470, 644, 16, 26, 4), '#f2c14e', '#c9953a', k=3, sw=3)
    # A lantern by the door.
    glow(p, 660, 720, 70, '#ffd67a', 0.2)
    p.line('M660 640V690', sw=4)
    p.form(rrect(644, 690, 32, 46, 8), '#ffd67a', '#f0a94a', k=5, sw=4)
    p.fill(rect(640, 684, 40, 8), '#3d2a33', sw=3)
    # Barrels and a crate against the tavern wall.
    barrel(p, 416, 808, 60, 86)
    barrel(p, 640, 820, 62, 80)
    p.form(rect(356, 846, 64, 54), '#9a6a44', '#74492f', k=8, sw=5)
    p.line('M356 846L420 900M420 846L356 900', sw=4, colour='#5d3b26')
    return p.svg()


# --- chapter 14: Lisa's room ------------------------------------------------------------------------------

def teacup(p, x, y):
    p.form(spline([(x - 20, y - 22), (x + 20, y - 22), (x + 16, y - 4), (x, y + 2), (x - 16, y - 4)]), '#fbf6ee',
           '#dcd2c4', k=4, sw=4)
    p.line(f'M{x + 18} {y - 16}q12 2 4 12', sw=4)
    p.fill(ellipse_path(x, y + 4, 26, 6), '#dcd2c4', sw=3)
    p.line(f'M{x - 12} {y - 14}H{x + 12}', sw=3, colour='#2f7fc1')


def poisoned_teacup():
    """Chapter 14, line 499: Lisa's teacup slipping from her fingers, the last drops shining violet.

    A 400 x 500 prop on transparency, shown over her room by the story's prop template: the same white
    cup with the blue band as the two on her tea table, tipping over in the air, the Nababa tea (violet,
    sweet as honey) falling from its lip in glowing drops, dark violet wisps curling up from them."""
    p = Pic(400, 500)
    # The poison's soft light, and the wisps rising out of it.
    glow(p, 200, 270, 190, '#b98ae6', 0.4)
    for pts in ([(96, 470), (70, 390), (104, 320), (80, 240), (122, 300), (130, 392), (118, 452)],
                [(318, 460), (340, 380), (304, 300), (332, 214), (356, 290), (356, 382), (338, 450)],
                [(176, 488), (160, 430), (196, 380), (184, 330), (214, 384), (208, 440), (200, 490)]):
        p.fill(spline(pts), '#3d1b52', stroke=False, opacity=0.28)
    for pts in ([(110, 420), (96, 360), (118, 300), (126, 360), (124, 410)],
                [(312, 400), (326, 330), (312, 270), (340, 320), (334, 392)]):
        p.fill(spline(pts), '#6b2f8a', stroke=False, opacity=0.3)
    # The cup, drawn upright about its centre and tipped over as it falls; the shade stays away from the
    # upper-left light because each form's offset is given in the tipped frame.
    p.group('<g transform="translate(240 170) rotate(-48) scale(1.2)">')
    # the handle behind the body on the cup's right
    p.line('M72 -42C128 -52 136 8 78 18', sw=22)
    p.line('M72 -42C128 -52 136 8 78 18', sw=11, colour='#fbf6ee')
    p.form(ellipse_path(0, 58, 40, 9), '#dcd2c4', '#b9ad9c', k=-4, ky=3, sw=4)
    body = spline([(-96, -62, 'c'), (96, -62, 'c'), (90, -10), (64, 38), (0, 56), (-64, 38), (-90, -10)])
    p.form(body, '#fbf6ee', '#dcd2c4', k=-12, ky=6, sw=5)
    p.line('M-86 -30Q0 -6 86 -30', sw=9, colour='#2f7fc1')
    p.line('M-80 -12Q0 10 80 -12', sw=3, colour='#2f7fc1')
    # the mouth: the cup's inside, its gold rim, a violet film of the last tea along the lower lip
    p.fill(ellipse_path(0, -62, 96, 24), '#e8dfd2', sw=5)
    p.fill(spline([(-88, -56), (-40, -46), (40, -46), (88, -56), (40, -40), (-40, -40)]), '#9b5de0', stroke=False)
    p.line(ellipse_path(0, -62, 96, 24), sw=4, colour='#f2c14e')
    p.line(ellipse_path(0, -62, 96, 24), sw=1.5)
    p.end()
    # The last drops, shining as they fall from the lip.
    for x, y, r in ((110, 238, 18), (98, 306, 15), (118, 366, 13), (102, 420, 10), (116, 462, 8)):
        glow(p, x, y, r * 3.2, '#d8b4ff', 0.35)
        drop = spline([(x, y - r * 1.9, 'c'), (x + r * 0.9, y - r * 0.2), (x + r, y + r * 0.5), (x, y + r),
                       (x - r, y + r * 0.5), (x - r * 0.9, y - r * 0.2)])
        p.form(drop, '#b678f0', '#8a4cc9', k=r * 0.3, sw=4)
        p.fill(ellipse_path(x - r * 0.35, y - r * 0.1, r * 0.22, r * 0.34), '#ffffff', stroke=False, opacity=0.9)
    # A few violet sparks, and the quick lines of the fall.
    for x, y, s in ((52, 200, 12), (300, 360, 10), (190, 300, 8), (262, 60, 9), (60, 330, 7)):
        sparkle(p, x, y, s, '#f0e2ff')
    for x0, y0, x1, y1 in ((330, 20, 360, 72), (356, 44, 378, 88), (70, 96, 46, 144)):
        p.line(f'M{x0} {y0}L{x1} {y1}', sw=4, colour='#fbf6ee', opacity=0.8)
    return p.svg()


def lisa_room():
    p = Pic(W, H)
    rnd = random.Random(14)
    # Warm stone walls of the castle's upper floor.
    p.form(rect(-10, -10, 740, 800), '#c9bca8', '#a99b86', k=12, stroke=False)
    for row, y in enumerate(range(0, 560, 56)):
        p.line(f'M-10 {y}H730', sw=3, colour='#9e907b')
        off = 0 if row % 2 else 60
        for x in range(off - 120, 740, 120):
            if 236 < x < 484 and 90 < y < 440:
                continue
            p.line(f'M{x} {y}V{y + 56}', sw=3, colour='#9e907b')
    # The arched window: night over the castle roofs, the old bell tower by the quay far below.
    arch = f'M250 420V200A110 110 0 0 1 470 200V420Z'
    win = p.define(arch)
    wc = p.clip_of(win)
    p.raw(f'<use href="#{win}" fill="#1d2240"/>')
    p.inside(wc, rect(240, 300, 240, 130), '#262c55')
    for _ in range(14):
        sx, sy = rnd.uniform(262, 460), rnd.uniform(110, 300)
        p.inside(wc, circle(sx, sy, rnd.choice((1.5, 2, 2.5))), '#fbf6ee')
    p.inside(wc, circle(420, 170, 26), '#fff1c1')
    p.inside(wc, circle(432, 160, 24), '#1d2240')
    p.inside(wc, poly([(240, 430), (240, 360), (290, 340), (300, 300), (316, 300), (326, 340), (380, 356),
                       (400, 330), (430, 360), (480, 350), (480, 430)]), '#141a36')
    p.inside(wc, rect(300, 314, 8, 10), '#ffd67a')
    p.inside(wc, rect(414, 372, 8, 10), '#ffd67a')
    p.inside(wc, rect(340, 366, 6, 8), '#ffd67a')
    p.raw(f'<use href="#{win}" class="o" fill="none" style="stroke-width:14;stroke:#8f6040"/>')
    p.raw(f'<use href="#{win}" class="o" fill="none"/>')
    p.line('M360 92V420M250 300H470', sw=8, colour='#8f6040')
    p.line('M360 92V420M250 300H470', sw=2)
    p.form(rect(232, 414, 256, 22), '#b88558', '#8f6040', k=4, sw=4)
    # Green curtains, Lisa's colour, tied back.
    for side in (-1, 1):
        x0 = 360 + side * 150
        p.form(spline([(x0 - 30 * side, 70), (x0 + 22 * side, 70), (x0 + 16 * side, 250), (x0 + 30 * side, 470),
                       (x0 - 4 * side, 476), (x0 - 26 * side, 300), (x0 - 40 * side, 160)]), '#5fae5a',
               '#47904a', k=8)
        p.fill(rrect(x0 - 18, 300, 36, 12, 5), '#f2c14e', sw=3)
    p.form(rrect(196, 58, 328, 16, 8), '#f2c14e', '#c9953a', k=3, sw=4)
    # Wood panelling below.
    p.form(rect(-10, 560, 740, 230), '#8f6040', '#6e4630', k=10)
    for x in range(30, 730, 110):
        p.form(rrect(x, 586, 80, 170, 8), '#9a6a44', '#7a5033', k=5, sw=3)
    # Lisa's little bed on the left, her quilt green with a white hem.
    p.form(rrect(-20, 520, 44, 300, 10), '#7a5033', '#5d3b26', k=6)
    p.form(rect(-20, 690, 262, 80), '#7a5033', '#5d3b26', k=8)
    p.form(rect(0, 766, 20, 30), '#5d3b26', '#46291e', k=3, sw=4)
    p.form(rect(210, 766, 20, 30), '#5d3b26', '#46291e', k=3, sw=4)
    p.form(spline([(-20, 640), (120, 630), (214, 644), (226, 700), (214, 750), (-20, 760)]), '#5fae5a',
           '#47904a', k=10)
    p.form(rrect(226, 610, 26, 160, 8), '#7a5033', '#5d3b26', k=5)
    p.fill(circle(239, 606, 12), '#9a6a44', sw=4)
    p.line('M-10 700Q110 690 232 712', sw=4, colour='#fbf6ee')
    p.form(spline([(6, 600), (60, 588), (110, 596), (116, 636), (60, 646), (10, 640)]), '#fbf6ee', '#dcd2c4',
           k=6)
    # The tea table on the right: the teapot from the south, two cups, the violet ribbon, the card.
    glow(p, 700, 590, 130, '#ffd67a', 0.16)
    p.form(ellipse_path(590, 676, 128, 26), '#b88558', '#8f6040', k=6)
    p.form(rect(580, 696, 20, 96), '#7a5033', '#5d3b26', k=4, sw=4)
    p.form(rrect(540, 780, 100, 14, 6), '#7a5033', '#5d3b26', k=3, sw=4)
    p.form(spline([(520, 668), (516, 634), (536, 612), (566, 612), (586, 634), (582, 668)]), '#fbf6ee', '#dcd2c4',
           k=6, sw=4)
    p.line('M582 632Q606 624 612 604', sw=5)
    p.line('M520 630q-20 4 -18 22', sw=5)
    p.fill(rrect(542, 600, 18, 12, 5), '#f2c14e', sw=3)
    p.line('M528 640H574', sw=3, colour='#2f7fc1')
    teacup(p, 630, 668)
    teacup(p, 676, 680)
    p.fill(spline([(470, 676), (500, 666), (520, 680), (500, 690), (486, 700), (476, 690)]), '#8a5cc0', sw=3)
    p.line('M498 680q18 10 34 4', sw=4, colour='#8a5cc0')
    p.form(poly([(600, 690), (640, 684), (644, 700), (604, 706)]), '#fbf6ee', '#dcd2c4', k=2, sw=3)
    # The candle that burns down in the after-battle story.
    p.form(rrect(690, 600, 20, 50, 4), '#fbf6ee', '#dcd2c4', k=3, sw=4)
    p.fill(ellipse_path(700, 654, 22, 6), '#f2c14e', sw=3)
    p.fill(spline([(700, 570), (708, 588), (700, 598), (692, 588)]), '#f2a03c', sw=3)
    # Floorboards, the third of them a little loose; plain under the dialogue box.
    p.fill(rect(-10, 790, 740, 520), '#6e4a38', stroke=False)
    p.line('M-10 790H730', sw=5)
    for x in (90, 200, 310, 420, 530, 640):
        p.line(f'M{x} 790L{x + (x - 360) * 0.35} 940', sw=3, colour='#58392b')
    p.line('M310 856L412 856', sw=3, colour='#58392b')
    p.fill(rect(-10, 940, 740, 370), '#6e4a38', stroke=False)
    p.fill(ellipse_path(360, 890, 200, 34), '#d8364a', stroke=False, opacity=0.35)
    return p.svg()


# --- chapter 15: Jin's shop ------------------------------------------------------------------------------

def paper_lantern(p, x, y, r, colour):
    glow(p, x, y, r * 2.6, '#ffd67a', 0.14)
    p.line(f'M{x} {y - r - 30}V{y - r}', sw=3)
    p.form(ellipse_path(x, y, r * 0.86, r), colour[0], colour[1], k=max(3, r * 0.25), sw=4)
    for f in (-0.45, 0, 0.45):
        p.line(f'M{num(x + f * r)} {num(y - r + 6)}Q{num(x + f * r * 1.5)} {y} {num(x + f * r)} {num(y + r - 6)}',
               sw=2, colour='#7a2f3e')
    p.fill(rrect(x - r * 0.4, y - r - 6, r * 0.8, 9, 3), '#3d2a33', sw=3)
    p.fill(rrect(x - r * 0.4, y + r - 3, r * 0.8, 9, 3), '#3d2a33', sw=3)


def scroll(p, x, y, colour):
    p.form(rrect(x, y, 16, 44, 7), colour[0], colour[1], k=3, sw=3)
    p.fill(ellipse_path(x + 8, y + 3, 8, 4), '#fbf6ee', sw=2)


def book(p, x, y, w, h, colour, lean=0):
    d = poly([(x, y + h), (x + lean, y), (x + lean + w, y), (x + w, y + h)])
    p.form(d, colour[0], colour[1], k=3, sw=3)
    p.line(f'M{num(x + lean * 0.8 + 3)} {num(y + 10)}H{num(x + lean * 0.8 + w - 3)}', sw=2, colour='#f2c14e')


def shop():
    p = Pic(W, H)
    rnd = random.Random(15)
    # A crooked room: teal plank walls that lean, a beam overhead.
    p.fill(rect(0, 0, W, 960), '#2e6a6a', stroke=False)
    for i, x in enumerate(range(-40, 760, 62)):
        lean = 10 if i % 2 else -6
        p.fill(poly([(x, -10), (x + 62, -10), (x + 62 + lean, 960), (x + lean, 960)]),
               '#327373' if i % 2 else '#2b6464', stroke=False)
        p.line(f'M{x} -10L{x + lean} 960', sw=3, colour='#1f4c4f')
    p.form(poly([(-10, 60), (730, 40), (730, 96), (-10, 118)]), '#6e4630', '#553522', k=8)
    # The round window onto the quay at dusk, lanterns strung outside.
    win = p.define(circle(360, 250, 104))
    wc = p.clip_of(win)
    p.raw(f'<use href="#{win}" fill="#3b3f7a"/>')
    p.inside(wc, rect(240, 230, 240, 80), '#6b4f8c')
    p.inside(wc, rect(240, 282, 240, 40), '#c0678a')
    p.inside(wc, rect(240, 300, 240, 70), '#1f3a6b')
    p.inside(wc, poly([(250, 300), (290, 262), (300, 300)]), '#2a2f5c')
    p.inside(wc, spline([(250, 214), (300, 236), (360, 244), (420, 236), (470, 214)], closed=False), 'none')
    p.raw(f'<g clip-path="url(#{wc})"><path d="M250 214Q360 262 470 214" class="l" stroke-width="3"/></g>')
    for lx in (284, 324, 364, 404, 444):
        ly = 214 + 48 * math.sin((lx - 250) / 220 * math.pi) * 0.72
        p.inside(wc, circle(lx, ly + 8, 8), '#ffcf6b')
    for sx, sy in ((300, 176), (380, 168), (424, 196), (270, 206)):
        p.inside(wc, circle(sx, sy, 2.5), '#fbf6ee')
    p.raw(f'<use href="#{win}" class="o" fill="none" style="stroke-width:16;stroke:#6e4630"/>')
    p.raw(f'<use href="#{win}" class="o" fill="none"/>')
    p.line('M360 146V354M256 250H464', sw=8, colour='#6e4630')
    p.line('M360 146V354M256 250H464', sw=2)
    # Crooked shelves left and right, full of scrolls, books, jars and boxes that nobody buys.
    for (x0, x1, y, tilt) in ((-10, 210, 420, 10), (-10, 200, 560, -8), (520, 730, 430, -10),
                              (530, 730, 570, 8)):
        p.form(poly([(x0, y), (x1, y + tilt), (x1, y + tilt + 16), (x0, y + 16)]), '#8f6040', '#6e4630', k=4,
               sw=4)
    cols = [('#d8364a', '#a8243a'), ('#2f7fc1', '#1f5a91'), ('#f2c14e', '#c9953a'), ('#6b4f8c', '#523b6e'),
            ('#fbf6ee', '#dcd2c4')]
    for i, x in enumerate(range(8, 190, 24)):
        book(p, x, 420 - 54 + i * 10 / 8 - rnd.uniform(0, 8), 18, 54, cols[i % 5], lean=rnd.choice((0, 0, 6)))
    for i, x in enumerate((14, 40, 66, 120, 146)):
        scroll(p, x, 560 - 44 - i * 8 / 5, cols[(i + 2) % 5])
    p.form(rrect(168, 560 - 48, 34, 40, 8), '#9ad0c2', '#6fa89a', k=4, sw=4)
    p.form(rrect(176, 560 - 56, 18, 10, 3), '#8f6040', '#6e4630', k=2, sw=3)
    for i, x in enumerate(range(534, 712, 30)):
        book(p, x, 430 - 58 - (x - 520) / 210 * 10, 24, 58, cols[(i + 1) % 5], lean=rnd.choice((0, -5)))
    p.form(rect(548, 570 - 50, 70, 50), '#b88558', '#8f6040', k=6, sw=4)
    p.line('M548 545H618', sw=3)
    scroll(p, 636, 570 - 46, cols[1])
    scroll(p, 660, 570 - 48, cols[3])
    p.form(rrect(684, 570 - 52, 36, 46, 10), '#e0c27a', '#c09b52', k=4, sw=4)
    # A birdcage for the birds that carry his news, and a map pinned to the wall.
    p.line('M610 96V150', sw=3)
    cage = spline([(580, 214), (580, 176), (610, 150), (640, 176), (640, 214)], closed=False)
    p.fill(cage + 'Z', '#265a5a', sw=4)
    for x in (590, 600, 610, 620, 630):
        p.line(f'M{x} {214}V{170 if x in (600, 610, 620) else 182}', sw=2)
    p.fill(rect(574, 212, 72, 10), '#f2c14e', sw=3)
    p.form(spline([(598, 196), (606, 186), (618, 188), (624, 198), (614, 206), (600, 206)]), '#fbf6ee', '#dcd2c4',
           k=3, sw=3)
    p.form(poly([(60, 150), (190, 140), (196, 250), (66, 262)]), '#f2e2bc', '#d9c596', k=6, sw=4)
    p.line('M80 200Q110 170 140 196T186 190M96 236L120 214L150 230', sw=3, colour='#7a5033')
    p.fill(circle(128, 146, 6), '#d8364a', sw=3)
    # Paper lanterns hang from the beam: the quay is named for them.
    paper_lantern(p, 110, 370 - 40, 24, ('#d8364a', '#a8243a'))
    paper_lantern(p, 610, 340, 22, ('#f2a03c', '#d07a24'))
    # The counter, with a ledger, an abacus and the teapot Eva will not touch.
    p.form(poly([(-10, 760), (730, 740), (730, 800), (-10, 820)]), '#8f6040', '#6e4630', k=8)
    p.form(poly([(-10, 816), (730, 796), (730, 960), (-10, 960)]), '#7a5033', '#5d3b26', k=12)
    for x in (120, 360, 600):
        p.line(f'M{x} {816 - x / 36}V950', sw=4, colour='#4a3020')
    p.form(poly([(70, 752), (190, 746), (200, 770), (80, 778)]), '#fbf6ee', '#dcd2c4', k=4, sw=4)
    p.line('M135 750L140 774', sw=3)
    p.form(rrect(470, 712, 120, 44, 6), '#b88558', '#8f6040', k=4, sw=4)
    for r, y in enumerate((722, 734, 746)):
        p.line(f'M476 {y}H584', sw=2)
        for b in range(5):
            p.fill(circle(492 + b * 20 + (r % 2) * 8, y, 5), '#d8364a' if b % 2 else '#2b1d2e', stroke=False)
    p.form(spline([(286, 744), (282, 716), (300, 700), (332, 700), (350, 716), (346, 744)]), '#2f7f7a', '#215e5a',
           k=6, sw=4)
    p.line('M346 716Q368 708 372 690', sw=5)
    p.fill(rrect(308, 690, 16, 10, 4), '#f2c14e', sw=3)
    p.form(rrect(390, 728, 30, 22, 6), '#fbf6ee', '#dcd2c4', k=3, sw=3)
    # The floor, plain under the dialogue box.
    p.fill(rect(-10, 956, 740, 340), '#4a3a3a', stroke=False)
    p.fill(rect(-10, 956, 740, 12), '#3a2c2e', stroke=False)
    for y in (1040, 1150):
        p.line(f'M-10 {y}H730', sw=3, colour='#3a2c2e')
    return p.svg()


# --- the Epilogue: the castle garden in spring -------------------------------------------------------------

def blossom_cloud(p, pts, base, shade):
    p.form(spline(pts), base, shade, k=14)


def garden():
    p = Pic(W, H)
    rnd = random.Random(17)
    p.fill(rect(0, 0, W, 360), '#8fcdf0', stroke=False)
    p.fill(rect(0, 360, W, 220), '#a9daf4', stroke=False)
    for cx, cy, s in ((520, 150, 1.0), (140, 260, 0.8), (620, 330, 0.7)):
        d = spline([(cx - 70 * s, cy + 16 * s), (cx - 50 * s, cy - 10 * s), (cx - 14 * s, cy - 24 * s),
                    (cx + 24 * s, cy - 30 * s), (cx + 60 * s, cy - 8 * s), (cx + 76 * s, cy + 16 * s)])
        p.form(d, '#ffffff', '#dfeaf4', k=6, sw=4)
    # Yutana castle behind the garden wall: white walls, red roofs, the gold sun on the banners.
    towers = ((300, 300, 64), (392, 250, 74), (494, 310, 60))
    p.form(rect(270, 400, 300, 200), '#fbf6ee', '#dcd2c4', k=12)
    for tx, top, w in towers:
        p.form(rect(tx, top + 40, w, 600 - top - 40), '#fbf6ee', '#dcd2c4', k=10)
        p.form(poly([(tx - 12, top + 44), (tx + w / 2, top - 40), (tx + w + 12, top + 44)]), '#d8364a', '#a8243a',
               k=10)
        p.fill(rrect(tx + w / 2 - 9, top + 70, 18, 26, 9), '#2f7fc1', sw=4)
    for x in range(270, 570, 30):
        p.fill(rect(x, 386, 18, 18), '#fbf6ee', sw=4)
    p.fill(rrect(392, 520, 74, 80, 30), '#6e4630', sw=5)
    p.line('M429 250V168', sw=4)
    p.form(poly([(429, 168), (486, 180), (472, 196), (486, 212), (429, 212)]), '#d8364a', '#a8243a', k=4, sw=4)
    p.fill(circle(452, 190, 8), '#f2c14e', sw=3)
    # The garden wall with hedges, then the lawn.
    p.form(rect(-10, 560, 740, 60), '#e6d6b8', '#c9b794', k=8)
    for x in range(-10, 730, 48):
        p.line(f'M{x} 562V618', sw=3, colour='#b9a47c')
    for x0, w in ((-30, 250), (470, 280)):
        p.form(spline([(x0, 640), (x0 + w * 0.1, 600), (x0 + w * 0.3, 590), (x0 + w * 0.5, 596),
                       (x0 + w * 0.7, 588), (x0 + w * 0.9, 600), (x0 + w, 640)]), '#5fae5a', '#47904a', k=10)
    p.form(rect(-10, 630, 740, 680), '#8ccf6a', '#76b95a', k=10, stroke=False)
    p.line('M-10 630H730', sw=5)
    # Flower beds along the hedges.
    for x0, x1 in ((-10, 300), (480, 730)):
        p.form(rrect(x0, 640, x1 - x0, 34, 14), '#6fbf5a', '#5aa54c', k=5, sw=4)
        for i, x in enumerate(range(x0 + 16, x1 - 6, 26)):
            colour = ('#f2c14e', '#fbf6ee', '#d8364a', '#f7c6d4')[i % 4]
            for a in range(5):
                ang = a / 5 * math.tau
                p.fill(circle(x + 5 * math.cos(ang), 652 + 5 * math.sin(ang), 4), colour, stroke=False)
            p.fill(circle(x, 652, 2.5), '#c9953a', stroke=False)
    # A pale path to the castle door.
    p.fill(poly([(396, 630), (462, 630), (600, 1300), (250, 1300)]), '#e9dcc0', stroke=False)
    p.line('M396 630L250 1300M462 630L600 1300', sw=4)
    # The cherry tree on the left, in full bloom.
    trunk = spline([(96, 880), (112, 780), (116, 690), (96, 600), (76, 540), (100, 532), (124, 580),
                    (146, 640), (184, 560), (222, 520), (236, 540), (196, 600), (168, 690), (170, 790),
                    (186, 880)])
    p.form(trunk, '#7a5033', '#5d3b26', k=10)
    p.line('M120 760Q132 730 128 700M160 820Q166 790 160 760', sw=3, colour='#5d3b26')
    blossom_cloud(p, [(-40, 560), (-30, 470), (10, 410), (80, 370), (160, 350), (240, 372), (300, 420),
                      (322, 490), (300, 560), (240, 600), (170, 590), (120, 620), (50, 606), (-10, 620)],
                  '#f7c6d4', '#e59ab2')
    for cx, cy, r in ((60, 430, 40), (170, 398, 46), (262, 468, 34), (112, 524, 38), (222, 548, 28)):
        p.fill(spline([(cx - r, cy + r * 0.3), (cx - r * 0.6, cy - r * 0.6), (cx + r * 0.2, cy - r),
                       (cx + r * 0.9, cy - r * 0.4), (cx + r * 0.5, cy + r * 0.1), (cx - r * 0.2, cy + r * 0.2)]),
               '#fde4ec', stroke=False)
        p.line(f'M{num(cx - r * 0.5)} {num(cy + r * 0.75)}Q{num(cx + r * 0.2)} {num(cy + r * 0.95)} '
               f'{num(cx + r * 0.8)} {num(cy + r * 0.55)}', sw=3, colour='#d98aa4')
    # Three new stones beneath the tree, white flowers at their feet.
    for sx, h in ((150, 58), (212, 66), (276, 56)):
        p.form(spline([(sx - 24, 900), (sx - 24, 900 - h + 16), (sx, 900 - h), (sx + 24, 900 - h + 16),
                       (sx + 24, 900)]), '#c6ccd6', '#9aa3b2', k=6, sw=5)
        for fx in (-20, 0, 20):
            for a in range(5):
                ang = a / 5 * math.tau
                p.fill(circle(sx + fx + 6 * math.cos(ang), 908 + 6 * math.sin(ang), 4.5), '#ffffff', sw=2)
            p.fill(circle(sx + fx, 908, 3), '#f2c14e', stroke=False)
    # Petals on the wind across the garden.
    for _ in range(22):
        x, y = rnd.uniform(240, 710), rnd.uniform(420, 900)
        if 300 < x < 420 and y < 640:
            continue
        r = rnd.uniform(5, 8)
        a = rnd.uniform(0, 180)
        p.raw(f'<path d="{ellipse_path(x, y, r, r * 0.6)}" fill="#f7c6d4" transform="rotate({num(a)} {num(x)} '
              f'{num(y)})" class="o" style="stroke-width:2"/>')
    # The lawn, plain under the dialogue box.
    return p.svg()


def main():
    for name, make in (('Bg_Harbour', harbour), ('Bg_LisaRoom', lisa_room), ('Prop_Poison', poisoned_teacup),
                       ('Bg_Shop', shop), ('Bg_Garden', garden)):
        with open(os.path.join(OUT, name + '.svg'), 'w', encoding='utf-8') as f:
            f.write(make())


if __name__ == '__main__':
    main()
