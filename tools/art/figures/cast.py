"""The eleven opponents: colours, hair, outfits, weapons and the poses that differ from the generic set.

Colours follow docs/art-style.md (the shared palette and each character's look). Every colour has one
shade tone, about 20 % darker and a little cooler.
"""
import math

from svg import (OUTLINE, Path, f, smooth, poly, capsule, ellipse_path, pts_mirror, pts_xform, mirror_x,
                 add, sub, mul, norm, perp, rot, lerp, angle_of)
import body
import face
import fx

SKIN = ("#ffd9c2", "#f0b49a")
SKIN_TAN = ("#e8b48f", "#c98e6c")
RED = ("#d8364a", "#a8243a")
GOLD = ("#f2c14e", "#c9953a")
WHITE = ("#fbf6ee", "#dcd2c4")
STEEL = ("#b9c3cf", "#8793a3")
NAVY = ("#2e3d72", "#212c56")
HI = "#ffffff"


def base_char(**kw):
    ch = dict(skin=SKIN[0], skin_sh=SKIN[1], iris="#3a7bd5", iris_sh="#25559e", brow=OUTLINE)
    ch.update(kw)
    return ch


def lean_tf(ctx):
    lean = ctx["pose"].get("lean", 0.0)
    return f"rotate({f(lean)} 300 700)" if lean else None


# ================================================================ shared outfit pieces

def belt(cv, y, color, buckle=GOLD, w=1.0):
    d = smooth([(214, y - 14), (300, y - 8), (386, y - 14), (388, y + 14), (300, y + 20), (212, y + 14)], t=0.5)
    cv.cel(d, color[0], color[1], off=(6, 4))
    b = smooth([(284, y - 14), (316, y - 14), (318, y + 18), (282, y + 18)], t=0.3)
    cv.cel(b, buckle[0], buckle[1], off=(3, 3))


def pauldron(cv, ch, side, lean, colors=STEEL, trim=None, spikes=False):
    sh = body.SHOULDER["L"]
    ps = [(-46, 22), (-50, -8), (-34, -34), (-2, -44), (26, -32), (32, -2), (14, 20), (-16, 28)]
    ps = [(sh[0] + x, sh[1] + y) for x, y in ps]
    if side == "R":
        ps = pts_mirror(ps)
    ps = [rot(p, lean, body.HIP_PIVOT) for p in ps]
    if spikes:
        tipbase = [lerp(ps[1], ps[2], 0.5), ps[2], lerp(ps[2], ps[3], 0.5)]
        out = -1 if side == "L" else 1
        spike = [tipbase[0], (tipbase[1][0] + out * 26, tipbase[1][1] - 30), tipbase[2]]
        cv.cel(poly(spike), colors[0], colors[1], off=(4, 4))
    d = smooth(ps)
    cv.cel(d, colors[0], colors[1], off=(7, 6))
    band = [lerp(ps[0], ps[1], 0.3), lerp(ps[7], ps[2], 0.5), lerp(ps[6], ps[4], 0.4)]
    cv.stroke(smooth(band, closed=False), trim or OUTLINE, 4)
    hl = lerp(ps[2], ps[3], 0.5)
    cv.fill(ellipse_path(hl[0] + 4, hl[1] + 8, 7, 4), HI)


def sleeve_puff(colors):
    def cap(cv, ch, side, lean):
        sh = body.SHOULDER[side]
        sh = rot(sh, lean, body.HIP_PIVOT)
        sx = -1 if side == "L" else 1
        ps = [(sh[0] + sx * x, sh[1] + y) for x, y in ((-22, -28), (14, -30), (34, -8), (30, 22), (4, 34), (-22, 20))]
        cv.cel(smooth(ps), colors[0], colors[1], off=(6, 5))
    return cap


# ================================================================ 01 Charlotte, royal knight

def _charlotte_hair_paths(ch):
    back = smooth([(222, 238), (205, 190), (203, 132), (224, 88), (262, 62), (300, 56), (338, 62),
                   (376, 88), (397, 132), (395, 190), (378, 238)])
    front = (Path((224, 244)).curve([(208, 192), (209, 130), (232, 86), (270, 62), (306, 58), (348, 66),
                                     (382, 94), (396, 138), (393, 192), (380, 240)])
             .fringe([(370, 196), (366, 150), (356, 120), (350, 162), (332, 116), (312, 160), (298, 112),
                      (276, 156), (264, 112), (246, 152), (238, 124), (232, 168), (236, 206), (224, 244)], 0.12)
             .Z())
    return back, front


def charlotte_hair_back(cv, ch, ex):
    back, _ = _charlotte_hair_paths(ch)
    cv.cel(back, ch["hair"], ch["hair_sh"], off=(8, 6))


def charlotte_hair_front(cv, ch, ex):
    _, front = _charlotte_hair_paths(ch)
    cv.cel(front.d(), ch["hair"], ch["hair_sh"], off=(9, 7))
    for a, b in (((292, 70), (278, 104)), ((330, 72), (344, 106)), ((250, 84), (240, 110))):
        cv.stroke(poly([a, b], closed=False), ch["hair_sh"], 4)
    if ch.get("streaks"):
        # dark red streaks through the silver
        cv.inside(front.d(), lambda: [cv.fill(s, ch["streak"]) for s in ch["streaks"]])
        cv.outline(front.d())


def charlotte_torso(cv, ch, ctx):
    tun, tun_sh = ch["tunic"]
    cv.cel(body.torso_path(1.1), tun, tun_sh, off=(12, 8))
    # breastplate
    bp = smooth([(238, 294), (300, 312), (362, 294), (394, 340), (386, 424), (356, 484), (300, 500),
                 (244, 484), (214, 424), (206, 340)], t=0.85)
    cv.cel(bp, ch["plate"][0], ch["plate"][1], off=(14, 10))
    inner = smooth([(246, 306), (300, 322), (354, 306), (380, 344), (374, 420), (348, 472), (300, 486),
                    (252, 472), (226, 420), (220, 344)], t=0.85)
    cv.stroke(inner, ch["trim"], 4)
    cv.stroke(poly([(300, 322), (300, 486)], closed=False), ch["plate"][1], 5)
    cv.fill(ellipse_path(254, 350, 14, 7), HI)
    if ch.get("plate_mark"):
        ch["plate_mark"](cv)
    # gorget
    g = smooth([(262, 272), (300, 282), (338, 272), (346, 296), (300, 312), (254, 296)], t=0.6)
    cv.cel(g, ch["plate"][0], ch["plate"][1], off=(5, 5))
    belt(cv, 512, ("#5a3b2e", "#42291f"), buckle=(ch["trim"], GOLD[1]))
    # tunic skirt panels
    cv.stroke(poly([(300, 532), (300, 700)], closed=False), tun_sh, 5)


CHARLOTTE = base_char(
    key="charlotte", name="Charlotte",
    hair="#e3e7ef", hair_sh="#aab3c6", brow="#6f7890", iris="#3f86dc", iris_sh="#245aa3",
    tunic=NAVY, plate=STEEL, trim=GOLD[0],
    upper=NAVY, fore=NAVY,
    hand=dict(kind="glove", base="#5f8cc0", shade="#42679a", cuff=STEEL[0], cuff_sh=STEEL[1]),
    aura_c=("#7fc4ff", "#2f7fc1"),
    hair_back=charlotte_hair_back, hair_front=charlotte_hair_front,
    torso=charlotte_torso,
    shoulder_cap=lambda cv, ch, side, lean: pauldron(cv, ch, side, lean, ch["plate"], ch["trim"]),
    ex={"idle": dict(mouth="flat"), "skill": dict(mouth="yell")},
    arms={"strike_centre": dict(elbow=(262, 420), hand=(300, 432), facing="front", scale=2.1)},
    # the teacher's textbook guard is the common one; her skill is the straight she taught, charged:
    # dead centre, in a blue flame
    poses={"09.skill": dict(L="hip", R="strike_centre", strike="R", strike_at=(300, 432), aura=True,
                            hand_aura="#7fc4ff", no_strike_fx=True)},
)
CHARLOTTE["bang_shadow"] = _charlotte_hair_paths(CHARLOTTE)[1].moved(4, 12).d()


def charlotte_flame(cv, ch, ctx):
    # blue flame licking up round the charged fist, and the air rushing in behind it
    fx.aura(cv, "#7fc4ff", "#2f7fc1", cx=300, cy=420, rx=170, ry=170, spikes=12, opacity=0.7, seed=2)
    fx.speed_lines(cv, 300, 432, 170, 236, [a for a in range(0, 360, 24) if not 200 < a < 340], sw=6,
                   box=(66, 44, 534, 900))


CHARLOTTE["fx_mid"] = {"09.skill": charlotte_flame}

