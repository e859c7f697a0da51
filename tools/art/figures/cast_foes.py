"""Charlotte's blood form, Maya in her iron mask, Karen the laughing woman and the poisoned Lisa."""
import math

from svg import (OUTLINE, Path, f, smooth, poly, capsule, ellipse_path, pts_mirror, mirror_x, add, sub,
                 mul, norm, perp, rot, lerp, angle_of)
import body
import face
import fx
import weapons
from cast import (base_char, belt, pauldron, sleeve_puff, CHARLOTTE, charlotte_hair_back, charlotte_hair_front,
                  charlotte_torso, SKIN, GOLD, WHITE, STEEL, NAVY, HI)


# ================================================================ 07 Charlotte's blood form

CRIMSON = ("#c21d35", "#8f1426")
BLACK_PLATE = ("#3d3444", "#29222f")


def blood_aura(cv, ch, ctx):
    strong = ctx["pose"]["name"] == "09.skill"
    fx.aura(cv, "#ff2a3d", "#a3142a", cx=300, cy=372, rx=208 if strong else 196, ry=292 if strong else 276,
            opacity=0.6 if strong else 0.32, spikes=16 if strong else 12, seed=3)


BLOOD = dict(CHARLOTTE)
BLOOD.pop("fx_mid")   # her charged straight is the teacher's; the blood form flexes instead
BLOOD.update(
    key="blood", name="Charlotte (blood form)",
    iris="#e0243a", iris_sh="#a3142a", brow="#5a1a26",
    streak="#9a1b2e",
    streaks=[poly([(246, 60), (266, 56), (250, 160), (232, 166)]),
             poly([(322, 56), (338, 60), (330, 160), (314, 162)]),
             poly([(364, 80), (380, 90), (392, 200), (378, 240), (368, 196)])],
    tunic=CRIMSON, plate=BLACK_PLATE, trim="#e8374c",
    upper=BLACK_PLATE, fore=BLACK_PLATE,
    hand=dict(kind="glove", base=CRIMSON[0], shade=CRIMSON[1], cuff=BLACK_PLATE[0], cuff_sh=BLACK_PLATE[1]),
    aura_c=("#ff2a3d", "#a3142a"), behind=blood_aura, aura=lambda cv, ch, ctx: None,
    shoulder_cap=lambda cv, ch, side, lean: pauldron(cv, ch, side, lean, BLACK_PLATE, "#e8374c", spikes=True),
    ex={"idle": dict(eyes="fierce", brows="angry", mouth="grin"),
        "ready": dict(mouth="biggrin"),
        "skill": dict(eyes="fierce", brows="angry", mouth="yell")},
    arms={"brawl_low": dict(elbow=(132, 456), hand=(170, 404)),
          "brawl_high": dict(elbow=(146, 398), hand=(196, 272)),
          "crab": dict(elbow=(138, 420), hand=(240, 474))},
    # not the teacher's tidy guard any more: a brawler's crouch, elbows wide, one fist low and one high
    poses={"00.idle": dict(L="brawl_low", R="brawl_high"),
           "01.readyR": dict(L="brawl_low", R="windup", lean=4),
           "02.readyL": dict(L="windup", R="brawl_high", lean=-4),
           "03.attackR": dict(L="brawl_low", R="strike", lean=-2),
           "04.attackL": dict(L="strike", R="brawl_high", lean=2),
           "09.skill": dict(L="crab", R="crab", aura=True, hand_aura="#ff3045")},
)
BLOOD["bang_shadow"] = CHARLOTTE["bang_shadow"]


def blood_skill_fx(cv, ch, ctx):
    for x, y in ((262, 192), (338, 192)):
        fx.glow_blob(cv, x, y, 36, color="#ff3045", alpha=0.7)
    for k, (x, y, h) in enumerate(((130, 600, 160), (200, 640, 200), (400, 640, 210), (470, 600, 170))):
        fx.wisp(cv, x, y, h, (-1) ** k * 24, "#ff2a3d", 0.55, 30)
    # the roar shakes the air: jagged marks either side of her head
    for side in (-1, 1):
        for k in range(3):
            x = 300 + side * (118 + k * 16)
            cv.stroke(poly([(x, 120 + k * 8), (x + side * 14, 150 + k * 8), (x, 176 + k * 8)], closed=False), OUTLINE, 5)


BLOOD["skill_fx"] = blood_skill_fx


# ================================================================ 08 Maya, the iron mask

CLOAK = ("#3b344a", "#28233a")
MASK = STEEL


def maya_hood_back(cv, ch, ex):
    hood = smooth([(192, 300), (186, 190), (200, 104), (248, 58), (300, 46), (352, 58), (400, 104),
                   (414, 190), (408, 300)], t=0.9)
    cv.cel(hood, CLOAK[0], CLOAK[1], off=(10, 7))
    cv.fill(smooth([(210, 280), (206, 180), (226, 112), (300, 84), (374, 112), (394, 180), (390, 280)]), "#17131f")


def maya_mask(cv, ch, ex):
    """A full steel mask; only the narrow visor shows anything of her, as two points of light."""
    d = smooth([(300, 90), (350, 96), (376, 130), (382, 176), (376, 214), (356, 246), (326, 268), (300, 274),
                (274, 268), (244, 246), (224, 214), (218, 176), (224, 130), (250, 96)])
    cv.cel(d, MASK[0], MASK[1], off=(12, 6))
    cv.stroke(poly([(300, 94), (300, 172)], closed=False), MASK[1], 5)
    cv.stroke(poly([(300, 210), (300, 268)], closed=False), MASK[1], 5)
    eyes = ex["eyes"]
    angry = eyes in ("fierce",)
    slit = smooth([(234, 178), (300, 186 if angry else 182), (366, 178), (364, 196), (300, 204 if angry else 200),
                   (236, 196)], t=0.4)
    cv.fill(slit, "#120e18", stroke=OUTLINE, sw=5)
    glow = ch.get("visor", "#ffe8a3")
    if eyes == "pain":
        for side in ("L", "R"):
            ps = [(252, 183), (274, 190), (252, 197)]
            if side == "R":
                ps = pts_mirror(ps)
            cv.stroke(poly(ps, closed=False), "#ffffff", 4)
    else:
        h = {"open": 5, "fierce": 4, "narrow": 2.5, "wide": 6}.get(eyes, 4.5)
        for cx in (264, 336):
            fx.glow_blob(cv, cx, 190, 22, color=glow, alpha=0.7)
            if angry:
                tilt = 1 if cx < 300 else -1
                cv.fill(poly([(cx - 14, 186 - 3 * tilt), (cx + 14, 186 + 3 * tilt), (cx + 12, 194 + 3 * tilt),
                              (cx - 12, 194 - 3 * tilt)]), glow)
            else:
                cv.fill(ellipse_path(cx, 190, 13, h), glow)
    # breathing holes and rivets
    for r_ in range(2):
        for k in range(4):
            x = 282 + k * 12
            cv.fill(ellipse_path(x, 236 + r_ * 12, 3, 3), OUTLINE)
    for x, y in ((234, 150), (366, 150), (240, 222), (360, 222)):
        cv.fill(ellipse_path(x, y, 5, 5), MASK[1], stroke=OUTLINE, sw=2.5)
    cv.fill(ellipse_path(254, 128, 13, 7), HI)
    if ex.get("crack"):
        cv.stroke(poly([(340, 104), (330, 130), (344, 146), (336, 168)], closed=False), OUTLINE, 3)


def maya_hood_front(cv, ch, ex):
    rim = Path((196, 250)).curve([(200, 150), (236, 92), (300, 70), (364, 92), (400, 150), (404, 250)])
    rim.L((388, 250)).curve([(382, 160), (352, 110), (300, 96), (248, 110), (218, 160), (212, 250)]).Z()
    cv.cel(rim.d(), CLOAK[0], CLOAK[1], off=(6, 5))


def maya_torso(cv, ch, ctx):
    t = body.torso_path(1.12)
    cv.cel(t, "#4d4150", "#3a303d", off=(12, 8))
    plate = smooth([(244, 320), (300, 334), (356, 320), (372, 400), (352, 470), (300, 484), (248, 470), (228, 400)], t=0.8)
    cv.cel(plate, STEEL[0], STEEL[1], off=(12, 8))
    cv.stroke(poly([(300, 336), (300, 482)], closed=False), STEEL[1], 4)
    cv.fill(ellipse_path(262, 352, 12, 6), HI)
    belt(cv, 528, ("#2f2a3a", "#1f1b28"), buckle=STEEL)
    # the cloak falls from her shoulders, open at the front
    for side in (-1, 1):
        c = [(300 + side * 40, 286), (300 + side * 120, 300), (300 + side * 156, 350), (300 + side * 170, 730),
             (300 + side * 96, 730), (300 + side * 108, 520), (300 + side * 92, 380), (300 + side * 56, 310)]
        cv.cel(smooth(c, t=0.7), CLOAK[0], CLOAK[1], off=(8, 6))
    cv.cel(ellipse_path(300, 296, 16, 14), GOLD[0], GOLD[1], off=(3, 3))
    cv.stroke(poly([(250, 292), (350, 292)], closed=False), GOLD[1], 4)


MAYA = base_char(
    key="maya", name="Maya",
    upper=CLOAK, fore=("#2f2a3a", "#1f1b28"), arm_r=26,
    hand=dict(kind="gauntlet", base=STEEL[0], shade=STEEL[1], rivet=GOLD[0]),
    hand_s=1.08, glow_hands=True, glow_weapon=True,
    aura_c=("#ffd27a", "#8793a3"),
    hair_back=maya_hood_back, face=maya_mask, hair_front=maya_hood_front,
    torso=maya_torso,
    arms={"clash": dict(elbow=(176, 448), hand=(266, 392)),
          "guard_high": dict(elbow=(196, 446), hand=(258, 304)),
          "guard_mid": dict(elbow=(190, 510), hand=(262, 430)),
          "windup": dict(elbow=(104, 286), hand=(134, 160))},
    ex={"hurt": dict(sweat=False), "hurtU": dict(sweat=False, crack=True), "skill": dict(eyes="fierce")},
    # the hood already reaches the top of the frame: an uppercut snaps her head back, not up
    # a heavy, silent stance: one gauntlet up at her chin, the other held low across her middle
    poses={"00.idle": dict(L="guard_high", R="guard_mid"),
           "01.readyR": dict(L="guard_high", R="windup", lean=3),
           "02.readyL": dict(L="windup", R="guard_mid", lean=-3),
           "03.attackR": dict(L="guard_high", R="strike", lean=-2),
           "04.attackL": dict(L="strike", R="guard_mid", lean=2),
           "08.damageU": dict(shift=(0, -2)),
           "09.skill": dict(L="clash", R="clash", aura=True)},
)


def maya_skill_fx(cv, ch, ctx):
    # the gauntlets meet: a shock flash between them and rings of force rolling out
    for k, (rx, ry) in enumerate(((150, 66), (196, 92))):
        cv.stroke(ellipse_path(300, 400, rx, ry), "#fff4c2", 8 - k * 2, opacity=0.9 - k * 0.25)
        cv.outline(ellipse_path(300, 400, rx + 5, ry + 5), 3)
    fx.burst(cv, 300, 392, 74, 10, "#fff4c2", 0.5, 0)
    fx.speed_lines(cv, 300, 392, 150, 230, range(-170, 0, 20), sw=6, box=(70, 46, 530, 900))


MAYA["skill_fx"] = maya_skill_fx


# ================================================================ 10 Karen, the laughing woman

KAREN_HAIR = ("#4cb572", "#358a55")
COAT = ("#2f5e40", "#1f4430")


def _karen_front():
    return (Path((222, 236)).curve([(208, 188), (210, 128), (236, 84), (276, 62), (300, 60), (324, 62),
                                    (364, 84), (390, 128), (392, 188), (378, 236)])
            .fringe([(368, 196), (364, 150), (352, 120), (340, 152), (326, 112), (306, 150), (300, 104),
                     (294, 150), (274, 112), (260, 152), (248, 120), (236, 150), (232, 196), (222, 236)], 0.12)
            .Z())


def karen_hair_back(cv, ch, ex):
    cv.cel(smooth([(218, 244), (204, 190), (204, 128), (228, 84), (266, 60), (300, 54), (334, 60),
                   (372, 84), (396, 128), (396, 190), (382, 244)]), ch["hair"], ch["hair_sh"])


def braid(cv, ch, top, bottom, sway):
    n = 8
    for i in range(n):
        t = i / (n - 1)
        c = lerp(top, bottom, t)
        c = (c[0] + math.sin(t * math.pi) * sway, c[1])
        w = 26 - 8 * t
        d = smooth([(c[0], c[1] - 26), (c[0] + w, c[1] - 6), (c[0] + w * 0.7, c[1] + 20), (c[0], c[1] + 26),
                    (c[0] - w * 0.7, c[1] + 20), (c[0] - w, c[1] - 6)], t=0.9)
        cv.cel(d, ch["hair"], ch["hair_sh"], off=(5, 4))
        cv.stroke(Path((c[0] - w * 0.6, c[1] - 2)).Q((c[0], c[1] + 10), (c[0] + w * 0.6, c[1] - 2)).d(), ch["hair_sh"], 3)
    end = (bottom[0], bottom[1] + 30)
    cv.cel(smooth([(end[0] - 16, end[1] - 8), (end[0] + 16, end[1] - 8), (end[0] + 10, end[1] + 8),
                   (end[0] - 10, end[1] + 8)], t=0.5), "#d8364a", "#a8243a", off=(3, 3))
    tassel = smooth([(end[0] - 12, end[1] + 6), (end[0] + 12, end[1] + 6), (end[0] + 16, end[1] + 46, 0) if False else (end[0] + 16, end[1] + 46),
                     (end[0], end[1] + 38), (end[0] - 16, end[1] + 46)], t=0.5)
    cv.cel(tassel, ch["hair"], ch["hair_sh"], off=(3, 3))


def karen_braids(cv, ch, ctx):
    braid(cv, ch, (228, 236), (214, 520), -16)
    braid(cv, ch, (372, 236), (386, 520), 16)


def karen_hair_front(cv, ch, ex):
    cv.cel(_karen_front().d(), ch["hair"], ch["hair_sh"], off=(9, 7))


def karen_torso(cv, ch, ctx):
    t = body.torso_path(1.08)
    cv.cel(t, COAT[0], COAT[1], off=(12, 8))
    cv.stroke(poly([(300, 300), (300, 730)], closed=False), COAT[1], 5)
    for y in (350, 410, 470):
        for x in (272, 328):
            cv.cel(ellipse_path(x, y, 7, 7), GOLD[0], GOLD[1], off=(2, 2))
    # bandolier of knives across the chest
    strap = poly([(214, 330), (236, 316), (400, 480), (386, 500)])
    cv.cel(strap, "#5a3b2e", "#42291f", off=(3, 3))
    for k in range(4):
        c = lerp((250, 346), (370, 466), k / 3)
        cv.cel(poly([(c[0] - 6, c[1] - 22), (c[0] + 6, c[1] - 22), (c[0] + 6, c[1] + 4), (c[0] - 6, c[1] + 4)]),
               weapons.STEEL[0], weapons.STEEL[1], off=(2, 2))
        cv.cel(ellipse_path(c[0], c[1] - 26, 6, 6), "#2b5e3f", "#1d4430", off=(2, 2))
    belt(cv, 530, ("#1f2a22", "#141c17"), buckle=GOLD)
    # high collar lined in bright green
    for side in (-1, 1):
        col = [(300 + side * 22, 300), (300 + side * 30, 250), (300 + side * 70, 240), (300 + side * 84, 300),
               (300 + side * 56, 316)]
        cv.cel(smooth(col, t=0.5), "#3f8a5a", "#2f6a45", off=(4, 4))


KAREN = base_char(
    key="karen", name="Karen",
    hair=KAREN_HAIR[0], hair_sh=KAREN_HAIR[1], brow="#245c38", iris="#e2c23a", iris_sh="#b09020",
    upper=COAT, fore=COAT, arm_r=24, cuff=("#3f8a5a", "#2f6a45"),
    hand=dict(kind="fist", base="#2b2b36", shade="#1d1d26"),
    aura_c=("#9cf0b8", "#358a55"),
    hair_back=karen_hair_back, hair_front=karen_hair_front, head_extra=karen_braids,
    torso=karen_torso,
    weapon={"L": weapons.knife_fan, "R": weapons.knife_fan},
    arms={"cards": dict(elbow=(166, 446), hand=(206, 306)),
          "draw_low": dict(elbow=(164, 466), hand=(170, 556)),
          "windup": dict(elbow=(108, 286), hand=(138, 166)),
          "ta_da": dict(elbow=(156, 420), hand=(146, 462))},
    ex={"idle": dict(eyes="narrow", brows="calm", mouth="biggrin"),
        "ready": dict(eyes="fierce", brows="angry", mouth="biggrin"),
        "shield": dict(mouth="biggrin"),
        "skill": dict(eyes="laugh", brows="angry", mouth="biggrin")},
    # a trickster's stance: one fan of knives held up by her grin like a winning hand of cards, the
    # other hanging loose at her hip, ready to be drawn
    poses={"00.idle": dict(L="cards", R="draw_low", blade_turn=-20),
           "01.readyR": dict(L="cards", R="windup", blade_turn=-20, lean=3),
           "02.readyL": dict(L="windup", R="draw_low", blade_turn=-20, lean=-3),
           "03.attackR": dict(L="cards", blade_turn=-20),
           "04.attackL": dict(R="draw_low"),
           "05.shield": dict(blade_turn=60),
           "06.damageR": dict(fan_turn={"L": 15, "R": 40}), "07.damageL": dict(fan_turn={"L": -40, "R": -15}),
           "08.damageU": dict(fan_turn={"L": -44, "R": 44}),
           "09.skill": dict(L="ta_da", R="ta_da", aura=True, fan_turn={"L": 122, "R": -122})},
)
KAREN["bang_shadow"] = _karen_front().moved(4, 12).d()


def karen_skill_fx(cv, ch, ctx):
    # "ta-da!": both fans flung open low and wide, and every knife she had flying out round her
    for x, y, a in ((150, 90, -20), (450, 90, 20), (96, 250, -50), (504, 250, 50), (120, 380, -80), (480, 380, 80),
                    (220, 40 + 30, -5), (380, 70, 5)):
        d = Path((x, y)).L(*(rot(p, a, (x, y)) for p in ((x + 12, y + 20), (x, y + 56), (x - 12, y + 20)))).Z()
        cv.fill(d.d(), weapons.STEEL[0], stroke=OUTLINE, sw=4)
        fx.sparkle(cv, x, y, 12)


KAREN["skill_fx"] = karen_skill_fx


# ================================================================ 11 Lisa, poisoned

LISA_SKIN = ("#e9d3ee", "#c9a9d6")
LISA_HAIR = ("#8a5a3a", "#6b4229")
DRESS = ("#4f9a5a", "#3a7a45")
WISP = "#3d1f5c"


def _lisa_front():
    return (Path((214, 256)).curve([(204, 196), (208, 130), (236, 86), (276, 64), (300, 62), (324, 64),
                                    (364, 86), (392, 130), (396, 196), (386, 256)])
            .fringe([(370, 246)], 0.1)
            .curve([(374, 196), (366, 150)])
            .fringe([(350, 146), (336, 150), (320, 146), (304, 150), (288, 146), (272, 150), (256, 146),
                     (240, 150), (234, 150)], 0.25)
            .curve([(226, 196), (230, 246)])
            .fringe([(214, 256)], 0.1)
            .Z())


def lisa_hair_back(cv, ch, ex):
    cv.cel(smooth([(212, 262), (198, 200), (202, 128), (228, 84), (266, 60), (300, 54), (334, 60),
                   (372, 84), (398, 128), (402, 200), (388, 262), (300, 250)]), ch["hair"], ch["hair_sh"])


def lisa_hair_front(cv, ch, ex):
    cv.cel(_lisa_front().d(), ch["hair"], ch["hair_sh"], off=(8, 6))
    band = Path((208, 150)).curve([(232, 96), (300, 76), (368, 96), (392, 150)])
    band.L((384, 162)).curve([(362, 112), (300, 94), (238, 112), (216, 162)]).Z()
    cv.cel(band.d(), WHITE[0], WHITE[1], off=(3, 4))
    # a small bow on the headband
    for side in (-1, 1):
        cv.cel(smooth([(350, 100), (350 + side * 24, 84), (350 + side * 26, 112)], t=0.5), WHITE[0], WHITE[1], off=(2, 2))
    cv.cel(ellipse_path(350, 100, 7, 7), WHITE[0], WHITE[1], off=(2, 2))


def lisa_behind(cv, ch, ctx):
    strong = ctx["pose"]["name"] == "09.skill"
    g = cv.radial([(0, "#9b4de0", 0.45 if strong else 0.25), (0.7, "#6b2fa8", 0.18 if strong else 0.1), (1, "#6b2fa8", 0)])
    cv.fill(ellipse_path(300, 370, 236, 300), g)
    for k, (x, y, h, sw) in enumerate(((126, 540, 300, 24), (176, 430, 240, -22), (424, 430, 250, 22),
                                       (474, 550, 300, -24), (122, 330, 170, 14), (478, 330, 180, -14))):
        if not strong and k >= 4:
            continue
        fx.wisp(cv, x, y, h * (1.2 if strong else 1.0), sw, WISP, 0.55, 34)
        fx.wisp(cv, x + 10, y - 20, h * 0.7, -sw, "#6b2fa8", 0.35, 20)


def lisa_torso(cv, ch, ctx):
    t = body.torso_path(1.02)
    cv.cel(t, DRESS[0], DRESS[1], off=(12, 8))
    apron = smooth([(250, 330), (350, 330), (362, 450), (372, 540), (392, 730), (208, 730), (228, 540), (238, 450)], t=0.6)
    cv.cel(apron, WHITE[0], WHITE[1], off=(10, 6))
    for side in (-1, 1):
        cv.stroke(poly([(300 + side * 46, 334), (300 + side * 70, 296)], closed=False), OUTLINE, 14)
        cv.stroke(poly([(300 + side * 46, 334), (300 + side * 70, 296)], closed=False), WHITE[0], 7)
    cv.stroke(poly([(226, 520), (374, 520)], closed=False), WHITE[1], 4)
    collar = smooth([(258, 282), (300, 300), (342, 282), (352, 304), (300, 320), (248, 304)], t=0.6)
    cv.cel(collar, WHITE[0], WHITE[1], off=(4, 4))
    fx.wisp(cv, 246, 700, 120, 16, WISP, 0.4, 26)
    fx.wisp(cv, 360, 700, 140, -18, WISP, 0.4, 26)


LISA = base_char(
    key="lisa", name="Lisa (poisoned)",
    skin=LISA_SKIN[0], skin_sh=LISA_SKIN[1],
    hair=LISA_HAIR[0], hair_sh=LISA_HAIR[1], brow="#5a3822", iris="#9a55d0", iris_sh="#6b2fa8",
    eye_glow="#e4c2ff", freckles=True,
    upper=LISA_SKIN, fore=LISA_SKIN, arm_r=22,
    hand=dict(kind="fist", base=LISA_SKIN[0], shade=LISA_SKIN[1]),
    hand_aura="#9b4de0",
    shoulder_cap=lambda cv, ch, side, lean: sleeve_puff(DRESS)(cv, ch, side, lean),
    aura_c=("#b36cff", "#3d1f5c"), aura=lambda cv, ch, ctx: None,
    hair_back=lisa_hair_back, hair_front=lisa_hair_front, behind=lisa_behind,
    torso=lisa_torso,
    ex={"idle": dict(eyes="sad", brows="worried", mouth="sadopen"),
        "ready": dict(eyes="sad", brows="worried", mouth="grit"),
        "attack": dict(eyes="fierce", brows="worried", mouth="shout"),
        "shield": dict(eyes="narrow", brows="worried", mouth="sad"),
        "skill": dict(eyes="sad", brows="worried", mouth="sadopen", tears=True)},
    arms={"clasp": dict(elbow=(196, 470), hand=(270, 352)),
          "windup": dict(elbow=(108, 290), hand=(146, 170)),
          "push": dict(elbow=(196, 420), hand=(230, 372), facing="front", scale=1.25)},
    # not a fighter: her hands held together at her chest, the poison's light round them
    poses={"00.idle": dict(L="clasp", R="clasp"),
           "01.readyR": dict(L="clasp", R="windup", lean=3),
           "02.readyL": dict(L="windup", R="clasp", lean=-3),
           "03.attackR": dict(L="clasp", hands=dict(R=dict(kind="palm"))),
           "04.attackL": dict(R="clasp", hands=dict(L=dict(kind="palm"))),
           # both open palms pushed at the princess, a wave of poison rolling off them
           "09.skill": dict(L="push", R="push", aura=True, hands=dict(L=dict(kind="palm"), R=dict(kind="palm")))},
)
LISA["bang_shadow"] = _lisa_front().moved(3, 10).d()


def lisa_wave(cv, ch, ctx):
    """The poison pushed from her palms: violet rings rolling out toward the princess, open at the top
    where her face is."""
    for k, (rx, ry, a) in enumerate(((120, 92, 0.85), (168, 128, 0.6), (210, 160, 0.4))):
        pts = [(300 + math.cos(math.radians(t)) * rx, 392 + math.sin(math.radians(t)) * ry) for t in range(-30, 215, 15)]
        d = smooth(pts, closed=False)
        cv.stroke(d, "#b36cff", 14 - k * 3, opacity=a)
        cv.stroke(d, "#f0dcff", 5 - k, opacity=a)


LISA["fx_front"] = {"09.skill": lisa_wave}
