#!/usr/bin/env python3
"""Writes the backgrounds and a prop of the Part 2 story stages into assets/Img_Story from shapes and the
portraits' cel shading (tools/art/portraits/svgkit.py), so they sit with the other stage pictures.
    tools/art/stages/make_stages.py            write them
    tools/art/stages/make_stages.py --check    only compare; exit 1 if a file differs or is missing
Backgrounds are 720 x 1280: the lowest third (under the dialogue box) stays plain, and the band where the
portraits' faces stand (y 200 to 450 at x 130, 360 and 590) holds sky, wall or water, nothing busy.
"""
import argparse
import math
import pathlib
import random
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / 'portraits'))
from svgkit import Pic, spline, ellipse_path, num, OUTLINE, write_or_check  # noqa: E402

W, H = 720, 1280


def poly(pts):
    return 'M' + 'L'.join(f'{num(x)} {num(y)}' for x, y in pts) + 'Z'


def rect(x, y, w, h):
    return f'M{num(x)} {num(y)}h{num(w)}v{num(h)}h{num(-w)}Z'


def bands(p, colours, y0, y1):
    """A sky of flat bands, top to bottom, as the other stage backgrounds have."""
    step = (y1 - y0) / len(colours)
    for i, c in enumerate(colours):
        p.raw(f'<rect x="-10" y="{num(y0 + i * step)}" width="740" height="{num(step + 1)}" fill="{c}"/>')


def stars(p, rnd, n, box, colour='#fbf6ee', avoid=()):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if any(abs(x - ax) < ar and abs(y - ay) < ar for ax, ay, ar in avoid):
            continue
        r = rnd.choice((1.6, 2, 2.4, 3.2))
        if r > 3:
            p.fill(f'M{num(x)} {num(y - 6)}L{num(x + 1.6)} {num(y - 1.6)}L{num(x + 6)} {num(y)}L{num(x + 1.6)} '
                   f'{num(y + 1.6)}L{num(x)} {num(y + 6)}L{num(x - 1.6)} {num(y + 1.6)}L{num(x - 6)} {num(y)}L'
                   f'{num(x - 1.6)} {num(y - 1.6)}Z', colour, stroke=False)
        else:
            p.fill(ellipse_path(x, y, r, r), colour, stroke=False, opacity=0.85)


def moon(p, x, y, r, crescent=False):
    p.fill(ellipse_path(x, y, r * 1.9, r * 1.9), '#fbf6ee', stroke=False, opacity=0.08)
    p.fill(ellipse_path(x, y, r * 1.4, r * 1.4), '#fbf6ee', stroke=False, opacity=0.12)
    if crescent:
        cid = p.clip_d(ellipse_path(x, y, r, r))
        p.fill(ellipse_path(x, y, r, r), '#fff6d8', sw=3)
        p.inside(cid, ellipse_path(x + r * 0.45, y - r * 0.2, r * 0.9, r * 0.9), '#2a3262')
        p.line(ellipse_path(x, y, r, r), sw=3)
    else:
        p.form(ellipse_path(x, y, r, r), '#fff6d8', '#ead9a8', k=r * 0.16, sw=3)
        p.fill(ellipse_path(x + r * 0.3, y + r * 0.2, r * 0.16, r * 0.13), '#ead9a8', stroke=False)
        p.fill(ellipse_path(x - r * 0.25, y + r * 0.45, r * 0.1, r * 0.09), '#ead9a8', stroke=False)


def cloud(p, x, y, s, colour, shade, sw=3):
    pts = [(x - 90 * s, y + 20 * s), (x - 70 * s, y - 6 * s), (x - 36 * s, y - 16 * s), (x - 14 * s, y - 40 * s),
           (x + 22 * s, y - 44 * s), (x + 46 * s, y - 22 * s), (x + 78 * s, y - 18 * s), (x + 96 * s, y + 6 * s),
           (x + 88 * s, y + 22 * s, 'c'), (x - 84 * s, y + 24 * s, 'c')]
    p.form(spline(pts), colour, shade, k=6, sw=sw)


def tuft(p, x, y, s, colour='#5e8a3a'):
    d = (f'M{num(x - 12 * s)} {num(y)}L{num(x - 8 * s)} {num(y - 16 * s)}L{num(x - 3 * s)} {num(y - 4 * s)}L'
         f'{num(x + 2 * s)} {num(y - 22 * s)}L{num(x + 5 * s)} {num(y - 5 * s)}L{num(x + 12 * s)} {num(y - 14 * s)}L'
         f'{num(x + 12 * s)} {num(y)}Z')
    p.fill(d, colour, sw=2.2)


def blocks(p, clip, x0, y0, x1, y1, bw, bh, colour, sw=2.5, rnd=None, jitter=0):
    """Mortar lines of a block wall, inside a clip."""
    p.group(f'<g clip-path="url(#{clip})">')
    row = 0
    y = y0
    while y < y1:
        p.line(f'M{num(x0)} {num(y)}H{num(x1)}', sw=sw, colour=colour)
        off = (bw / 2) if row % 2 else 0
        x = x0 - off
        while x < x1:
            j = rnd.uniform(-jitter, jitter) if rnd else 0
            p.line(f'M{num(x + j)} {num(y)}v{num(bh)}', sw=sw, colour=colour)
            x += bw
        y += bh
        row += 1
    p.end()


def glow(p, x, y, r, colour, opacity=0.18, rings=3):
    for i in range(rings):
        rr = r * (1 - i / (rings + 0.5))
        p.fill(ellipse_path(x, y, rr, rr), colour, stroke=False, opacity=opacity)


def flame(p, x, y, s=1.0):
    p.form(spline([(x, y - 26 * s), (x + 10 * s, y - 6 * s), (x + 8 * s, y + 8 * s), (x, y + 12 * s),
                   (x - 8 * s, y + 8 * s), (x - 10 * s, y - 6 * s)]), '#ffd36b', '#f29a3a', k=2, sw=2.5)
    p.fill(spline([(x, y - 8 * s), (x + 4 * s, y + 2 * s), (x, y + 8 * s), (x - 4 * s, y + 2 * s)]), '#fff3c8',
           stroke=False)


# --------------------------------------------------------------------------------------------------
def fort():
    """Ch. 8: dusk at the old fort on the western edge of the Zidan plain; broken walls, a silent
    courtyard, rain on the way. The gate's shadow in the middle is where Charlotte steps out."""
    p = Pic(W, H)
    rnd = random.Random(8)
    bands(p, ['#3e3562', '#4d3d6c', '#5f4674', '#7a5078', '#9a5c76', '#bd6c6c', '#d88464', '#e8a068'], 0, 600)
    # The last of the sun, low in the west, and the rain coming in over it.
    glow(p, 120, 596, 150, '#ffd08a', 0.16)
    p.form(ellipse_path(120, 600, 54, 54), '#ffd98a', '#f2b060', k=6, sw=3)
    for x, y, s in ((140, 70, 1.5), (430, 40, 1.8), (640, 120, 1.3), (300, 150, 1.1)):
        cloud(p, x, y, s, '#7a6e96', '#5e5478')
    for i in range(18):
        x = 380 + i * 22
        p.line(f'M{x} 150L{x - 40} 420', sw=2, colour='#8a7ea4', opacity=0.35)
    # The plain beyond the walls.
    p.form(spline([(-20, 600), (160, 584), (360, 592), (560, 580), (740, 590), (740, 660, 'c'), (-20, 660, 'c')]),
           '#6e6e4c', '#595a3c', k=4, sw=3)
    stone, stone_sh, mortar = '#8c8494', '#6c6676', '#5a5464'
    # The broken tower at the far left, and the two stretches of wall with their fallen crenels.
    tower = poly([(-20, 250), (20, 250), (20, 226), (40, 226), (40, 250), (70, 250), (76, 300), (86, 760), (-20, 760)])
    cid = p.form(tower, stone, stone_sh, k=8, sw=3.5)
    blocks(p, cid, -20, 262, 90, 760, 44, 30, mortar, rnd=rnd, jitter=4)
    p.fill(rr_slit(30, 330, 14, 50), '#2a2234', sw=2.5)
    left = poly([(-20, 430), (40, 430), (40, 400), (76, 400), (76, 430), (120, 430), (120, 404), (150, 404), (158, 432),
                 (196, 446), (214, 420), (248, 420), (250, 780), (-20, 780)])
    cid = p.form(left, stone, stone_sh, k=8, sw=3.5)
    blocks(p, cid, -20, 446, 260, 780, 52, 34, mortar, rnd=rnd, jitter=5)
    right = poly([(470, 420), (504, 420), (510, 446), (548, 436), (560, 404), (596, 404), (596, 430), (640, 430),
                  (650, 452), (690, 440), (700, 410), (740, 410), (740, 780), (470, 780)])
    cid = p.form(right, stone, stone_sh, k=8, sw=3.5)
    blocks(p, cid, 460, 446, 740, 780, 52, 34, mortar, rnd=rnd, jitter=5)
    # Ivy on the right wall.
    for x, y in ((700, 470), (680, 520), (712, 560), (690, 610), (720, 650)):
        p.form(ellipse_path(x, y, 18, 13), '#5a7a44', '#46603a', k=3, sw=2.2)
    # The gate: an arch of big voussoirs over its shadow, the portcullis rusted up in its slot.
    arch = 'M250 780V560A110 110 0 0 1 470 560V780Z'
    p.form('M228 780V556A132 132 0 0 1 492 556V780Z', '#9a92a0', '#76707e', k=8, sw=3.5)
    inner = p.flat(arch, '#2a2234', sw=3.5)
    p.inside(inner, 'M250 560A110 110 0 0 1 470 560V580A110 100 0 0 0 250 580Z', '#3a3044')
    for i in range(9):
        a = math.radians(180 - i * 22.5)
        x0, y0 = 360 + math.cos(a) * 110, 560 - math.sin(a) * 110
        x1, y1 = 360 + math.cos(a) * 132, 556 - math.sin(a) * 132
        p.line(f'M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}', sw=2.5)
    p.group(f'<g clip-path="url(#{inner})">')
    for x in range(270, 460, 30):
        p.fill(rect(x, 450, 8, 150), '#5a4a44', sw=2)
        p.fill(poly([(x - 2, 600), (x + 10, 600), (x + 4, 620)]), '#5a4a44', sw=2)
    p.fill(rect(250, 540, 220, 8), '#5a4a44', sw=2)
    p.end()
    # The courtyard: worn flagstones, a fallen crenel, puddles that hold the last of the light.
    p.fill('M-20 772H740V1300H-20Z', '#7c7078', stroke=False)
    p.form(spline([(-20, 772), (240, 778), (480, 774), (740, 772), (740, 850, 'c'), (-20, 850, 'c')]), '#857982',
           '#6e626c', k=4, sw=3)
    for y, off in ((850, 0), (930, 60)):
        for x in range(-40 + off, 760, 120):
            p.line(spline([(x, y), (x + 60, y - 4), (x + 112, y + 2)], closed=False), sw=2.2, colour='#5e545c')
    for x, y, rx, ry in ((160, 880, 70, 14), (560, 900, 90, 16), (380, 960, 60, 11)):
        p.form(ellipse_path(x, y, rx, ry), '#b48aa0', '#8a6a84', k=3, sw=2.5)
        p.line(f'M{num(x - rx * 0.5)} {num(y - 2)}h{num(rx * 0.5)}', sw=2, colour='#e6c4c8')
    p.form(poly([(566, 800), (630, 792), (646, 830), (580, 844)]), stone, stone_sh, k=5, sw=3)
    p.form(poly([(90, 814), (132, 806), (140, 834), (98, 842)]), stone, stone_sh, k=4, sw=3)
    for x, y, s in ((30, 790, 1), (200, 800, 0.8), (520, 790, 0.9), (690, 800, 1.1), (300, 836, 0.7)):
        tuft(p, x, y, s, '#6a7a46')
    return p.svg()


def rr_slit(x, y, w, h):
    r = w / 2
    return f'M{num(x)} {num(y + r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}V{num(y + h)}H{num(x)}Z'


# --------------------------------------------------------------------------------------------------
def bridge():
    """Ch. 9: night; a stone bridge over a black river on the road to the border, seen along its deck,
    the moon in the river. The masked figure stands in the middle of the bridge."""
    p = Pic(W, H)
    rnd = random.Random(9)
    bands(p, ['#121733', '#171d3c', '#1c2346', '#222a50', '#29315a', '#303864'], 0, 540)
    stars(p, rnd, 90, (0, 0, 720, 470), avoid=((360, 150, 90), (560, 40, 150)))
    moon(p, 360, 150, 44)
    # Far hills and the trees of the far bank.
    p.form(spline([(-20, 500), (120, 452), (260, 476), (400, 440), (560, 470), (740, 446), (740, 560, 'c'),
                   (-20, 560, 'c')]), '#1e2540', '#161c32', k=5, sw=3)
    for x in range(-10, 740, 34):
        hgt = 30 + (x * 7 % 23)
        p.fill(poly([(x, 548), (x + 17, 548 - hgt), (x + 34, 548)]), '#18203a', sw=2.2)
    # The black river, the moon's path on it.
    p.fill('M-20 540H740V1300H-20Z', '#0f1428', stroke=False)
    for i in range(14):
        y = 560 + i * 26
        w = 30 + i * 9
        p.fill(rr_pill(360 - w / 2 + rnd.uniform(-10, 10), y, w, 4), '#d8d2b0', stroke=False, opacity=0.5 - i * 0.025)
    for i in range(22):
        x, y = rnd.uniform(0, 720), rnd.uniform(570, 760)
        p.line(f'M{num(x)} {num(y)}h{num(rnd.uniform(14, 30))}', sw=2, colour='#2a3560')
    # The deck running away to the far bank, its parapets closing in.
    deck = poly([(-20, 1300), (740, 1300), (430, 560), (290, 560)])
    cid = p.form(deck, '#5a6080', '#484d6a', k=0, sw=3.5)
    p.group(f'<g clip-path="url(#{cid})">')
    for i in range(1, 26):
        t = (i / 26) ** 1.9
        y = 560 + (1300 - 560) * t
        p.line(f'M-20 {num(y)}H740', sw=1.4 + 2 * t, colour='#3e4360')
    for k in range(-4, 5):
        p.line(f'M{num(360 + k * 18)} 560L{num(360 + k * 200)} 1300', sw=2.2, colour='#3e4360')
    p.end()
    p.fill('M180 1300L300 600L312 600L240 1300Z', '#8a90b0', stroke=False, opacity=0.12)
    for side in (-1, 1):
        # A parapet: its inner face rising from the deck's edge, its coping a thin band on top, both
        # running to the far end of the bridge.
        deck_near, deck_far = 360 + side * 380, 360 + side * 70
        top_near, top_far = 360 + side * 600, 360 + side * 72
        face = [(deck_near, 1300), (deck_far, 560), (top_far, 534), (top_near, 960)]
        fid = p.form(poly(face), '#646a8a', '#50556f', k=0, sw=3.5)
        p.group(f'<g clip-path="url(#{fid})">')
        for i in range(1, 18):
            t = (i / 18) ** 1.7
            x0 = top_far + (top_near - top_far) * t
            x1 = deck_far + (deck_near - deck_far) * t
            y0 = 534 + (960 - 534) * t
            y1 = 560 + (1300 - 560) * t
            p.line(f'M{num(x0)} {num(y0)}L{num(x1)} {num(y1)}', sw=1.5 + 2.5 * t, colour='#4a4f68')
        for i in range(1, 4):
            f = i / 4
            p.line(f'M{num(top_far)} {num(534 + 26 * f)}L{num(top_near)} {num(960 + 340 * f)}', sw=2.5,
                   colour='#4a4f68')
        p.end()
        coping = [(top_near, 960), (top_far, 534), (top_far + side * 6, 530), (top_near + side * 40, 930)]
        p.form(poly(coping), '#8a90ae', '#6a7090', k=0, sw=3.5)
        # Square posts along the coping, coming nearer.
        for i in range(5):
            t = (i / 4) ** 1.6
            x = top_far + (top_near - top_far) * t
            y = 532 + (946 - 532) * t
            s = 0.25 + 1.1 * t
            if -30 < x < 750:
                p.form(rect(x - 12 * s, y - 30 * s, 24 * s, 32 * s), '#8a90ae', '#6a7090', k=2 * s, sw=2 + s)
                p.form(rect(x - 16 * s, y - 38 * s, 32 * s, 10 * s), '#9aa0bc', '#7a809e', k=2 * s, sw=2 + s)
    # The far bank: the road going on into the dark.
    p.form(poly([(300, 560), (420, 560), (412, 548), (308, 548)]), '#444a66', '#363b54', k=0, sw=2.5)
    return p.svg()


def rr_pill(x, y, w, h):
    r = h / 2
    return (f'M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}'
            f'H{num(x + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z')


# --------------------------------------------------------------------------------------------------
def chamber():
    """Ch. 10: the princess's chambers in Yutana castle, late at night: the tall window full of stars
    over the towers, red curtains, her bed, the desk where the letter was found, a candle Lisa left lit."""
    p = Pic(W, H)
    rnd = random.Random(10)
    wall, wall_sh = '#3c4272', '#30355e'
    p.fill('M-20 -20H740V900H-20Z', wall, stroke=False)
    # Wall panels and the wainscot.
    for x in (-30, 560):
        p.line(rect(x + 40, 120, 150, 380), sw=2.5, colour=wall_sh)
    p.form('M-20 640H740V900H-20Z', '#4a3a5a', '#3a2e4a', k=6, sw=3.5)
    for x in range(10, 720, 120):
        p.line(rect(x, 670, 100, 180), sw=2.5, colour='#3a2e4a')
    p.line('M-20 650H740', sw=4, colour='#6a5470')
    # The window: an arch of night sky, the towers of Yutana, the moon.
    p.form('M220 640V250A140 140 0 0 1 500 250V640Z', '#e9d8b6', '#c4b08e', k=8, sw=4)
    sky = p.flat('M244 624V254A116 116 0 0 1 476 254V624Z', '#1e2550', sw=3.5)
    p.group(f'<g clip-path="url(#{sky})">')
    for i, c in enumerate(['#1a2048', '#1e2550', '#232b58', '#2a3262', '#30396a']):
        p.fill(rect(230, 130 + i * 100, 260, 101), c, stroke=False)
    stars(p, rnd, 40, (244, 140, 476, 500), avoid=((420, 250, 40),))
    moon(p, 420, 250, 28, crescent=True)
    for x, w, h in ((270, 40, 170), (330, 54, 240), (410, 44, 150), (455, 30, 110)):
        p.form(rect(x, 624 - h, w, h), '#262c52', '#1c2144', k=0, sw=3)
        p.fill(poly([(x - 6, 624 - h), (x + w / 2, 624 - h - 50), (x + w + 6, 624 - h)]), '#2e2a5a', sw=3)
        p.fill(rect(x + w / 2 - 5, 624 - h + 30, 10, 16), '#f2c14e', stroke=False)
    p.end()
    p.line('M360 136V624M244 430H476', sw=5)
    p.fill('M232 636H488V652H232Z', '#d6c6a8', sw=3.5)
    # Curtains, tied back.
    for side in (-1, 1):
        x0 = 360 + side * 150
        pts = [(x0 - side * 10, 110), (x0 + side * 70, 110), (x0 + side * 76, 420), (x0 + side * 90, 700),
               (x0 + side * 20, 700), (x0 + side * 30, 470), (x0 - side * 16, 430)]
        p.form(spline(pts), '#c8344a', '#9a2438', k=8, sw=4)
        p.fill(rr_pill(x0 + side * 10 - 24, 448, 48, 14), '#f2c14e', sw=3)
    p.form('M180 96H540V118H180Z', '#c9953a', '#a37a2e', k=3, sw=3.5)
    # Moonlight across the floor.
    p.fill('M250 652L470 652L640 1300L80 1300Z', '#b8c4ff', stroke=False, opacity=0.08)
    # The floor, then the bed on the left and the desk on the right.
    p.fill('M-20 900H740V1300H-20Z', '#5a3e3a', stroke=False)
    for y in (940, 1000, 1080, 1180):
        p.line(f'M-20 {y}H740', sw=2.5, colour='#48302e')
    p.form(spline([(60, 1010), (360, 990), (660, 1010), (690, 1120), (360, 1150), (30, 1120)]), '#8a2a3a', '#6a1e2c',
           k=6, sw=3.5)
    p.line(spline([(100, 1030), (360, 1012), (620, 1030), (646, 1100), (360, 1126), (74, 1100)]), sw=3,
           colour='#c9953a')
    # The bed against the left wall: its carved headboard, the mattress, the blanket turned down.
    p.form(spline([(-20, 600), (60, 590), (110, 612, 'c'), (110, 930, 'c'), (-20, 930, 'c')]), '#7a4a2e', '#5a3420',
           k=6, sw=3.5)
    p.fill(ellipse_path(56, 640, 16, 16), '#f2c14e', sw=2.5)
    p.form(rect(-20, 780, 250, 110), '#fbf6ee', '#dcd2c4', k=8, sw=3.5)
    p.form(spline([(60, 772), (230, 772), (248, 800), (246, 890, 'c'), (60, 890, 'c')]), '#c8344a', '#9a2438', k=8,
           sw=3.5)
    p.form(spline([(60, 772), (230, 772), (244, 790), (60, 800)]), '#fbf6ee', '#dcd2c4', k=3, sw=3)
    p.form(spline([(0, 740), (80, 732), (100, 770), (10, 782)]), '#fbf6ee', '#dcd2c4', k=4, sw=3)
    p.form(rect(222, 880, 20, 40), '#6e4428', '#52301a', k=2, sw=3)
    # The desk, its papers, and the candle.
    p.form(rect(520, 760, 220, 24), '#7a4a2e', '#5a3420', k=4, sw=3.5)
    p.form(rect(540, 784, 20, 130), '#6e4428', '#52301a', k=3, sw=3)
    p.form(rect(700, 784, 20, 130), '#6e4428', '#52301a', k=3, sw=3)
    p.group('<g transform="rotate(-8 620 752)">')
    p.form(rect(580, 740, 80, 16), '#fbf6ee', '#dcd2c4', k=3, sw=2.5)
    p.end()
    p.form(rect(664, 700, 16, 60), '#fbf6ee', '#dcd2c4', k=3, sw=3)
    p.form(rr_pill(650, 754, 44, 10), '#f2c14e', '#c9953a', k=2, sw=2.5)
    glow(p, 672, 690, 90, '#ffd27a', 0.12)
    flame(p, 672, 686, 0.9)
    # Sconces high on the walls, burnt down for the night.
    for x in (110, 610):
        p.form(rr_pill(x - 16, 168, 32, 10), '#c9953a', '#a37a2e', k=2, sw=2.5)
        p.form(rect(x - 5, 146, 10, 24), '#fbf6ee', '#dcd2c4', k=2, sw=2.5)
    return p.svg()


# --------------------------------------------------------------------------------------------------
def cell():
    """Ch. 11: a cell of the Valdorra, Yutana's prison on the sea cliff: stone walls, a barred window
    high up over the moonlit sea, the stone stair the lantern comes down, a cot with straw."""
    p = Pic(W, H)
    rnd = random.Random(11)
    p.fill('M-20 -20H740V900H-20Z', '#565a6c', stroke=False)
    wid = p.clip_d('M-20 -20H740V900H-20Z')
    blocks(p, wid, -20, 10, 740, 900, 90, 52, '#44485a', sw=3, rnd=rnd, jitter=8)
    for _ in range(26):
        x, y = rnd.uniform(0, 720), rnd.uniform(20, 860)
        p.fill(ellipse_path(x, y, rnd.uniform(10, 26), rnd.uniform(6, 12)), '#4c5062', stroke=False, opacity=0.6)
    # The window: the sea at night behind four bars, the moon on the water.
    p.form(rect(270, 96, 180, 150), '#6a6e80', '#50546a', k=6, sw=4)
    win = p.flat(rect(286, 112, 148, 118), '#1c2450', sw=3.5)
    p.group(f'<g clip-path="url(#{win})">')
    p.fill(rect(280, 112, 160, 60), '#232c5c', stroke=False)
    stars(p, rnd, 10, (290, 116, 430, 160))
    moon(p, 400, 146, 16)
    p.fill(rect(280, 176, 160, 60), '#1a3a6a', stroke=False)
    for i in range(5):
        y = 184 + i * 9
        p.line(spline([(286, y), (320, y - 4), (360, y + 2), (400, y - 3), (436, y)], closed=False), sw=2,
               colour='#4a7ab0')
    p.fill(rr_pill(384, 190, 30, 4), '#e8e2c0', stroke=False, opacity=0.6)
    p.end()
    for x in (314, 346, 378, 410):
        p.form(rect(x - 5, 108, 10, 126), '#8793a3', '#5e6878', k=2, sw=2.5)
    # Moonlight falling through it to the floor.
    p.fill('M286 230L434 230L560 1000L180 1000Z', '#c8d4ff', stroke=False, opacity=0.08)
    # The stair coming down along the left wall, a lantern hung at its foot.
    for i in range(9):
        y = 420 + i * 56
        x1 = 40 + i * 18
        p.form(poly([(-20, y), (x1, y), (x1 + 16, y + 56), (-20, y + 56)]), '#6c7084', '#545868', k=4, sw=3)
    p.line('M60 400L230 880', sw=6, colour='#3c3e4e')
    p.form(rect(222, 500, 30, 10), '#5a4a3a', '#3e3228', k=2, sw=2.5)
    glow(p, 238, 560, 110, '#ffc870', 0.1)
    p.form(spline([(224, 530, 'c'), (252, 530, 'c'), (258, 580, 'c'), (218, 580, 'c')]), '#3a3a46', '#2a2a34', k=2,
           sw=3)
    p.fill(rect(228, 540, 20, 32), '#ffd88a', sw=2)
    flame(p, 238, 560, 0.5)
    p.line('M238 510V530', sw=3)
    # The cell door's bars at the right edge, the cot with its straw.
    for x in (672, 708):
        p.form(rect(x - 7, -20, 14, 940), '#5e6878', '#46505e', k=2, sw=3)
    p.form(rect(640, 120, 100, 16), '#5e6878', '#46505e', k=2, sw=3)
    p.form(rect(640, 700, 100, 16), '#5e6878', '#46505e', k=2, sw=3)
    p.form(rect(430, 800, 230, 34), '#7a5a3e', '#5a402c', k=4, sw=3.5)
    p.form(rect(440, 834, 18, 70), '#6a4c34', '#4a3424', k=2, sw=3)
    p.form(rect(632, 834, 18, 70), '#6a4c34', '#4a3424', k=2, sw=3)
    p.form(spline([(430, 800), (470, 776), (540, 782), (610, 772), (664, 790), (660, 806, 'c'), (430, 806, 'c')]),
           '#e0c070', '#b89a50', k=4, sw=3)
    # The floor of big flagstones, straw strewn on it; plain under the dialogue box.
    p.fill('M-20 900H740V1300H-20Z', '#4a4e5e', stroke=False)
    p.form(spline([(-20, 896), (360, 904), (740, 896), (740, 960, 'c'), (-20, 960, 'c')]), '#545868', '#464a5a', k=4,
           sw=3)
    for x in range(-20, 760, 160):
        p.line(f'M{x} 960L{x - 30} 1300', sw=2.5, colour='#3e4252')
    for _ in range(18):
        x, y = rnd.uniform(360, 700), rnd.uniform(900, 960)
        a = rnd.uniform(-0.6, 0.6)
        p.line(f'M{num(x)} {num(y)}l{num(24 * math.cos(a))} {num(24 * math.sin(a))}', sw=2.5, colour='#c8a860')
    return p.svg()


# --------------------------------------------------------------------------------------------------
def camp_dawn():
    """Ch. 12: dawn on the Zidan plain at the wrecked red camp: a tent still standing, another slashed
    and fallen, the banner with Tyrian's star trampled, dead fires, the wagons behind, the sun coming up."""
    p = Pic(W, H)
    rnd = random.Random(12)
    bands(p, ['#6e7cba', '#8486c0', '#a08ec0', '#c898b4', '#e8a8a4', '#f4bc92', '#f8d296', '#fbe4aa'], 0, 580)
    glow(p, 470, 578, 200, '#fff0b8', 0.16)
    p.form(ellipse_path(470, 580, 70, 70), '#fff0b0', '#f8d27a', k=8, sw=3)
    for x, y, s in ((150, 110, 1.2), (560, 70, 1.4), (360, 200, 0.8), (660, 240, 0.9)):
        cloud(p, x, y, s, '#f8c6c6', '#e4a0ac')
    for x, y in ((250, 150), (268, 140), (520, 180)):
        p.line(f'M{x} {y}q8 -8 16 0q8 -8 16 0', sw=2.5)
    # The plain, far and near.
    p.form(spline([(-20, 580), (200, 566), (420, 574), (740, 562), (740, 640, 'c'), (-20, 640, 'c')]), '#9aa868',
           '#808e52', k=4, sw=3)
    p.fill('M-20 620H740V1300H-20Z', '#a8b46c', stroke=False)
    # The wagons behind the camp.
    for x in (520, 630):
        p.form(rect(x, 556, 100, 54), '#8a5e3a', '#6a4428', k=4, sw=3)
        p.form(spline([(x - 6, 560), (x + 10, 500), (x + 90, 500), (x + 106, 560)]), '#efe2c8', '#d6c6a8', k=6, sw=3)
        for wx in (x + 20, x + 80):
            p.form(ellipse_path(wx, 614, 18, 18), '#6e4428', '#52301a', k=3, sw=3)
            p.fill(ellipse_path(wx, 614, 5, 5), '#c9953a', sw=2)
    # The tent still standing, on the left, its flap torn.
    tent = poly([(-40, 780), (110, 420), (260, 780)])
    p.form(tent, '#d8364a', '#a8243a', k=10, sw=3.5)
    p.fill(poly([(110, 420), (80, 780), (150, 780)]), '#5a1a2a', sw=3)
    p.fill(poly([(150, 780), (110, 500), (190, 700)]), '#b82a3e', sw=3)
    p.line('M110 420V396', sw=4)
    p.fill(poly([(110, 396), (146, 404), (110, 414)]), '#f2c14e', sw=2.5)
    # The slashed tent, fallen in on the right.
    p.form(spline([(440, 790), (470, 690), (540, 650, 'c'), (600, 700), (700, 660), (760, 700), (760, 790, 'c')]),
           '#c83246', '#9a2438', k=8, sw=3.5)
    p.line('M540 650L520 790M600 700L620 790', sw=3, colour='#8a1e30')
    p.fill(poly([(590, 704), (612, 724), (600, 760), (578, 738)]), '#5a1a2a', sw=2.5)
    p.fill(rect(536, 604, 8, 60), '#6e4428', sw=2.5)
    # The banner with Tyrian's star, thrown down across the ground.
    p.group('<g transform="rotate(14 300 770)">')
    p.form(rect(160, 766, 300, 10), '#6e4428', '#52301a', k=2, sw=3)
    p.form(poly([(330, 776), (430, 776), (430, 840), (380, 826), (330, 840)]), '#b82a3e', '#8a1e30', k=4, sw=3)
    star = [(380 + 18 * math.cos(math.radians(-90 + i * 36)) * (1 if i % 2 == 0 else 0.45),
             800 + 18 * math.sin(math.radians(-90 + i * 36)) * (1 if i % 2 == 0 else 0.45)) for i in range(10)]
    p.fill(poly(star), '#f2c14e', sw=2.5)
    p.end()
    # A dead fire ring, a thin smoke, a cider barrel with its tap open.
    for i in range(9):
        a = math.radians(i * 40)
        p.form(ellipse_path(360 + 50 * math.cos(a), 880 + 16 * math.sin(a), 14, 9), '#9a9488', '#7a746a', k=2, sw=2.5)
    for x0, x1 in ((344, 380), (352, 372)):
        p.form(poly([(x0, 884), (x1, 872), (x1 + 4, 880), (x0 + 4, 892)]), '#4a3428', '#3a2820', k=2, sw=2.5)
    p.line(spline([(362, 868), (352, 830), (370, 800), (356, 760), (372, 730)], closed=False), sw=5, colour='#dcd6e4',
           opacity=0.6)
    p.form(rect(200, 830, 60, 74), '#a06a3a', '#7a4e2a', k=4, sw=3)
    for y in (846, 888):
        p.line(f'M200 {y}H260', sw=4, colour='#5e6878')
    p.form(rect(254, 858, 16, 8), '#8793a3', '#5e6878', k=1, sw=2)
    # Trampled grass: a few tufts, all low, and the plain left quiet under the dialogue box.
    for _ in range(16):
        x, y = rnd.uniform(0, 720), rnd.uniform(800, 960)
        tuft(p, x, y, rnd.uniform(0.7, 1.1), '#7e8c4c')
    return p.svg()


# --------------------------------------------------------------------------------------------------
def note():
    """Ch. 10, lines 254-255 (and the note Eva reads in her cell in ch. 11): a scrap torn from the tent's
    canvas, its hem and an eyelet still on it, with Lisa's few lines in charcoal and a small drawn
    smile; the stub of charcoal beside it. The words are on screen; the writing here is a scrawl."""
    p = Pic(500, 600)
    rnd = random.Random(254)
    p.group('<g transform="rotate(-5 250 300)">')
    edge = [(70, 86), (160, 78), (250, 90), (340, 80), (432, 92)]
    right = [(424, 200), (440, 300), (420, 400), (436, 500)]
    bottom = [(400, 512), (352, 530), (300, 508), (250, 528), (196, 506), (150, 526), (104, 508), (62, 520)]
    left = [(76, 420), (56, 320), (74, 220)]
    pts = edge + right + bottom + left
    cid = p.form(poly(pts), '#efe6d2', '#d6c8ae', k=8, sw=4)
    # The canvas weave, and the hem sewn along the top with its eyelet.
    p.group(f'<g clip-path="url(#{cid})">')
    for y in range(100, 540, 14):
        p.line(f'M40 {y}H460', sw=1.2, colour='#ded2ba')
    for x in range(50, 460, 14):
        p.line(f'M{x} 70V540', sw=1.2, colour='#e4d9c2')
    p.fill('M40 70H460V128H40Z', '#e4d8c0', stroke=False)
    p.line(spline([(60, 128), (250, 132), (450, 130)], closed=False), sw=2.5, colour='#b8a888')
    for x in range(86, 440, 18):
        p.line(f'M{x} 118h10', sw=2.5, colour='#9a8a6a')
    p.end()
    p.line(poly(pts), sw=4)
    p.form(ellipse_path(104, 102, 16, 16), '#c9953a', '#a37a2e', k=2, sw=3)
    p.fill(ellipse_path(104, 102, 7, 7), '#5a4a3a', sw=2)
    # Three lines of charcoal scrawl, a dash and her name, a little smile.
    ink = '#3a3438'
    for row, (x0, x1) in enumerate(((100, 400), (100, 380), (100, 300))):
        y = 196 + row * 70
        x = x0
        while x < x1:
            w = rnd.uniform(30, 70)
            pts = []
            for i in range(7):
                t = i / 6
                pts.append((x + w * t, y + rnd.uniform(-10, 10) * (1 if i % 2 else -1)))
            p.line(spline(pts, closed=False), sw=5, colour=ink)
            x += w + rnd.uniform(14, 24)
    p.line('M230 420h40', sw=5, colour=ink)
    p.line(spline([(290, 432), (300, 396), (310, 430), (322, 410), (332, 432), (346, 404), (356, 430), (380, 418)],
                  closed=False), sw=5, colour=ink)
    p.line(ellipse_path(400, 470, 24, 24), sw=4, colour=ink)
    p.fill(ellipse_path(392, 464, 3, 4), ink, stroke=False)
    p.fill(ellipse_path(408, 464, 3, 4), ink, stroke=False)
    p.line(spline([(388, 476), (400, 484), (412, 476)], closed=False), sw=3.5, colour=ink)
    # Smudges where her hand rested.
    for x, y in ((150, 300), (330, 250), (200, 460)):
        p.fill(ellipse_path(x, y, 26, 10), '#8a8080', stroke=False, opacity=0.18)
    p.end()
    # The stub of charcoal.
    p.group('<g transform="rotate(28 380 560)">')
    p.form('M330 548h100a10 10 0 0 1 0 22h-100Z', '#3a3438', '#242024', k=3, sw=4)
    p.end()
    return p.svg()


PICTURES = {
    'Bg_Fort': ('the old fort at dusk, ch. 8', fort),
    'Bg_Bridge': ('the stone bridge at night, ch. 9', bridge),
    'Bg_Chamber': ("the princess's chambers at night, ch. 10", chamber),
    'Bg_Cell': ('a cell of the Valdorra, ch. 11', cell),
    'Bg_CampDawn': ('the wrecked red camp at dawn, ch. 12', camp_dawn),
    'Prop_Note': ("Lisa's note on tent canvas, ch. 10", note),
}
MAX_BYTES = 200_000


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--check', action='store_true', help='compare with the files on disk, write nothing')
    ap.add_argument('--out', type=pathlib.Path, default=HERE.parents[2] / 'assets' / 'Img_Story')
    args = ap.parse_args()
    bad = 0
    for name, (what, draw) in PICTURES.items():
        bad += write_or_check('make_stages', args.out / f'{name}.svg', draw(), args.check, MAX_BYTES, what)
    if not args.check:
        print(f'make_stages: wrote {len(PICTURES)} pictures to {args.out}')
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
